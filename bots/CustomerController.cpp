/*
 * Drives a customer: it asks the spawner for a task when it has none, runs that task's steps, and
 * keeps the order display, tray and chat bubble in line with them. StartOrder draws the dishes and
 * works out totalAmount, and CompleteOrder later pays that sum at the customer's location, so the
 * two belong in that order.
 */
#include "bots/CustomerController.h"

#include <algorithm>

#include "bots/CustomerSpawner.h"
#include "data/MapOrderItemData.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "stations/Item.h"
#include "stations/Station.h"

void CustomerController::Fields(engine::FieldVisitor& v) {
    BotController::Fields(v);
    v("orderTray", orderTray);
    v("order3D", order3D);
    v("chat3D", chat3D);
}

void CustomerController::HandleTask() {
    if (!CurTask) {
        CustomerSpawner* gc = Find<CustomerSpawner>();
        BotTask* task = gc ? gc->GetTaskCustomer(this) : nullptr;
        if (!task) return;  // nothing free now: ask again next frame
        CurTask = task;
        CurAction = nullptr;
        botStart = false;
        // Each task type is noted once, however often the customer is given it.
        if (std::find(taskTypes.begin(), taskTypes.end(), task->taskType) == taskTypes.end())
            taskTypes.push_back(task->taskType);
    }
    if (StepCurrentTask(false)) DropTask();
}

void CustomerController::ActiveFXPickUp() {
    CustomerSpawner* gc = Find<CustomerSpawner>();
    if (orderTray && gc && gc->typeTheme == ETheme::FastFood) orderTray->SetActive(true);
    SetBoolCarry(true);
}

void CustomerController::FXPickUpItem(Item* item) {
    if (!item || !order3D) return;
    const int carried = CountCarry(item->itemId);
    // The display gets the total now carried of this kind, not just the one item picked up.
    if (carried > 0) order3D->PickUpItem(item->itemId, carried);
}

void CustomerController::StartWorking() {
    BotController::StartWorking();
    if (orderTray) orderTray->SetActive(false);
    SetBoolCarry(false);
}

const char* CustomerController::ReasonText(EReasonCantMove reason) {
    switch (reason) {
        case EReasonCantMove::FullSlot:
            return "customer.noSpace";
        case EReasonCantMove::NeedClean:
            return "customer.cleanTable";
        case EReasonCantMove::FloorDirty:
            return "customer.floorDirty";
        default:
            return "";
    }
}

void CustomerController::ActiveUIChat3D() {
    const char* reason = ReasonText(reasonCantMove);
    // A reason without a text leaves the message empty, but the bubble still opens with the
    // emotion.
    messageChat = *reason ? StringTable::Text(*world(), reason) : std::string();
    if (!chat3D) return;
    chat3D->gameObject()->SetActive(true);
    chat3D->SetInfo(messageChat, emotionType, timeDurationEmote);
}

void CustomerController::DisableUIChat3D() {
    reasonCantMove = EReasonCantMove::None;
    if (chat3D) chat3D->gameObject()->SetActive(false);
}

void CustomerController::ShowOrder(bool on) {
    if (order3D) order3D->ActiveOrderUI(on);
}

void CustomerController::StartOrder() {
    listOrder.Clear();
    ShowOrder(false);
    if (!location) return;
    CustomerSpawner* gc = Find<CustomerSpawner>();
    StationRegistry* area = gc ? gc->Area(idArea) : AreaManager();
    CustomerSpawner::OrderCandidates(*this, area, location, candidates_);
    float sum = 0;
    for (const OrderItemCfgStr* c : candidates_) sum += c->RandomRate;
    // The draw below needs a positive total to pick from; with none, the order stays empty and
    // hidden.
    if (candidates_.empty() || sum <= 0) return;

    const std::array<int, 2> range = CustomerSpawner::OrderCountRange(*this);
    // Three candidates and a drawn count of 2 make 6 portions. Each is drawn separately, so a dish
    // may come up several times or not at all.
    const int portions = static_cast<int>(candidates_.size()) * world()->random().Range(range[0], range[1]);
    for (int p = 0; p < portions; ++p) {
        const OrderItemCfgStr* chosen = nullptr;
        // A weighted draw: with rates 1 and 3, the first dish wins on r up to 1 out of 4, about a
        // quarter of the time. Otherwise 3 remains, and the second dish takes it. Should rounding
        // leave no winner, the pass starts again.
        while (!chosen) {
            float remaining = sum;
            for (const OrderItemCfgStr* c : candidates_) {
                const float r = world()->random().Range(0.0f, remaining);
                if (r <= c->RandomRate) {
                    chosen = c;
                    break;
                }
                remaining -= c->RandomRate;
            }
        }
        listOrder.Add(chosen->ItemId, 1);
    }
    totalAmount = 0;
    for (const auto& [dish, quantity] : listOrder) {
        // Two portions at 5 and one at 8 come to 18; without a wallet the total stays 0.
        if (Find<Wallet>()) totalAmount += quantity * Find<Wallet>()->GetPrice(static_cast<int>(dish));
        AddOrderUI3D(dish, quantity);
    }
    ShowOrder(true);
}

void CustomerController::CompleteOrder() {
    ShowOrder(false);
    listOrder.Clear();
    if (location) location->PayMoney(totalAmount, nullptr);
    paid = true;
    if (CustomerSpawner* game = Find<CustomerSpawner>()) ++game->customersServed;
}
