/*
 * Steps of a customer's visit: collecting the ordered goods, paying the station and leaving.
 * Ordering runs over several frames, asking for one missing item at a time, while paying and
 * leaving complete inside StartAction. The last two also report to the CustomerSpawner, which
 * counts served customers and is told when a visit ends.
 */
#include "bots/ActionCustomer.h"

#include "bots/BotController.h"
#include "bots/CustomerController.h"
#include "bots/CustomerSpawner.h"
#include "stations/Station.h"

// --- ActionOrder

void ActionOrder::StartAction(BotController* bot) {
    bot->StartOrder();
}

void ActionOrder::DoAction(BotController* bot) {
    if (bot->isGetItem) return;
    pickUpComplete = true;
    for (const auto& [kind, quantity] : bot->listOrder) {
        // The total carried is compared with the order, with no starting baseline, so goods
        // already in hand count: an order of 3 with 2 carried needs one more.
        if (bot->CountCarry(kind) >= quantity) continue;
        pickUpComplete = false;
        bot->HandlePickUp(kind, true);
        if (bot->isGetItem || bot->CurAction != this) return;
    }
}

void ActionOrder::CheckFinished(BotController* bot) {
    if (!ActionComplete && pickUpComplete) OnActionComplete(bot);
}

void ActionOrder::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->CompleteOrder();
}

// --- ActionPayMoney

void ActionPayMoney::StartAction(BotController* bot) {
    if (bot->unitType == UnitType::Customer && bot->location) {
        bot->location->PayMoney(moneyToPay, &bot->transform());
        // A beach customer who paid for something counts as served, once.
        auto* customer = dynamic_cast<CustomerController*>(bot);
        // The paid flag keeps a customer with several payments from being counted twice, and a
        // payment of 0 does not count.
        if (customer && moneyToPay > 0 && !customer->paid) {
            customer->paid = true;
            if (CustomerSpawner* game = customer->Find<CustomerSpawner>()) ++game->customersServed;
        }
    }
    OnActionComplete(bot);
}

// --- ActionComplete

void ActionComplete::StartAction(BotController* bot) {
    OnActionComplete(bot);
}

void ActionComplete::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    auto* customer = dynamic_cast<CustomerController*>(bot);
    if (auto* spawner = customer ? customer->Find<CustomerSpawner>() : nullptr)
        spawner->CustomerComplete(customer);
}
