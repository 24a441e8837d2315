/*
 * Steps that move goods between a robot, its station and the floor. Each DoAction asks the robot
 * for one transfer at a time, and the pick-up steps hold back while isGetItem is set. Completion
 * comes from reaching the wanted counts, from the item being gone or too heavy, or from the
 * robot's WaitTime running past the step's limit.
 */
#include "bots/ActionCarry.h"

#include <cfloat>

#include "bots/ActionMove.h"
#include "bots/BotController.h"
#include "engine/anim/Animator.h"
#include "stations/Item.h"

namespace {

// Without progress for `waitTime` seconds: keep what was taken, or give the task up.
void TimeOut(BotAction* step, BotController* bot, float waitTime) {
    // Any load counts as success here, even if it is less than the step asked for; only an
    // empty-handed robot loses its task.
    if (bot->WaitTime <= waitTime) return;
    if (bot->CurrentWeightCarry > FLT_MIN)
        step->OnActionComplete(bot);
    else
        bot->CancelTask();
}

}  // namespace

// --- ActionPickUp

void ActionPickUp::StartAction(BotController* bot) {
    bot->StartPickUp();
    listItemBotCarry.Clear();
    // The starting counts are the baseline: DoAction wants `quantity` more than these, not that
    // many in total.
    for (const auto& [kind, quantity] : listPickUp) listItemBotCarry.Set(kind, bot->CountCarry(kind));
}

void ActionPickUp::DoAction(BotController* bot) {
    if (bot->isGetItem) return;
    pickUpComplete = true;
    for (const auto& [kind, quantity] : listPickUp) {
        const int carried = bot->CountCarry(kind);
        // Carrying 2 at the start with a quantity of 3, the kind is done at 5. The first test
        // keeps a kind open while none of it is carried, even for a quantity of 0.
        if (carried > 0 && carried >= listItemBotCarry.Get(kind) + quantity) continue;
        pickUpComplete = false;
        bot->HandlePickUp(kind, skipWeight);
        // The pick-up may have finished this step or given up the task: stop here either way.
        if (bot->isGetItem || bot->CurAction != this || ActionComplete) return;
    }
}

void ActionPickUp::CheckFinished(BotController* bot) {
    if (ActionComplete) return;
    if (pickUpComplete) {
        OnActionComplete(bot);
        return;
    }
    if (!skipWaitTime) TimeOut(this, bot, waitTime);
}

void ActionPickUp::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->CompletePickUp();
}

// --- ActionWaitPickUp

void ActionWaitPickUp::DoAction(BotController* bot) {
    // isAnimation stays set from the trigger until an item is seen in flight, so one harvest
    // cannot be started twice.
    if (bot->isGetItem) {
        isAnimation = false;  // the next harvest starts after this landing
        return;
    }
    if (isAnimation || bot->IsDelayGetItemPending()) return;
    isAnimation = true;
    bot->HandleDelayGetItem(animationDelay, animation);
}

// --- ActionItemPickUp

void ActionItemPickUp::DoAction(BotController* bot) {
    if (!bot->isGetItem) bot->HandlePickUpItem(itemToPickUp);
}

void ActionItemPickUp::CheckFinished(BotController* bot) {
    if (ActionComplete) return;
    // A load that exactly reaches MaximumCarry is still allowed: with 4 carried and a limit of 5,
    // an item of weight 1 is taken and one of weight 2 ends the step.
    if (!itemToPickUp || !ActionMoveToItem::IsLoose(itemToPickUp) ||
        bot->CurrentWeightCarry + static_cast<float>(itemToPickUp->weight) > bot->MaximumCarry)
        OnActionComplete(bot);
}

// --- ActionPutDown

void ActionPutDown::DoAction(BotController* bot) {
    bot->HandlePutDown(idOfNeedItem);
}

void ActionPutDown::CheckFinished(BotController* bot) {
    // Unlike TimeOut, this cancels the task whatever the robot still carries.
    if (!ActionComplete && bot->WaitTime > waitTime) bot->CancelTask();
}

void ActionPutDown::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->LocationCallBack(ActionType::Putdown);
}

// --- ActionItemPutDown

void ActionItemPutDown::DoAction(BotController* bot) {
    bot->HandlePutDown();
}

// --- ActionClean

void ActionClean::DoAction(BotController* bot) {
    bot->HandleClean(skipWeight);
}

void ActionClean::CheckFinished(BotController* bot) {
    if (!ActionComplete && !skipWaitTime) TimeOut(this, bot, waitTime);
}

void ActionClean::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->SetAnimBool(engine::Animator::StringToHash("isCleaning"), false);
}
