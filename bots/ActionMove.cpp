/*
 * Walks a robot to a station, a fixed point or a loose item through its path-finding agent.
 * StartAction picks the target once, DoAction passes it to HandleMove each time, and arrival is
 * read from the agent. Completion makes the destination the robot's current station.
 */
#include "bots/ActionMove.h"

#include "bots/BotController.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "stations/Item.h"
#include "stations/PrefabRegistry.h"
#include "stations/Station.h"

void ActionMove::StartAction(BotController* bot) {
    // The robot's location is still the one from before this walk, as this step replaces it only
    // on completion.
    bot->LocationCallBack(ActionType::Move);
    CheckTarget(bot);
}

void ActionMove::CheckTarget(BotController* bot) {
    if (!location) return;
    std::vector<InputLocation*>& points = bot->unitType == UnitType::Customer
                                              ? location->inputLocationsCustomer
                                              : location->inputLocationsStaff;
    if (points.empty()) {
        target = location->transform().position();
        return;
    }
    // One standing point is drawn at random; a null entry falls back to the station's own
    // position.
    InputLocation* p =
        points[static_cast<size_t>(bot->world()->random().Range(0, static_cast<int>(points.size())))];
    target = p ? p->transform().position() : location->transform().position();
}

void ActionMove::DoAction(BotController* bot) {
    bot->HandleMove(target);
}

void ActionMove::CheckFinished(BotController* bot) {
    if (ActionComplete) return;
    if (bot->aIPath && bot->aIPath->reachedDestination()) OnActionComplete(bot);
}

void ActionMove::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    // A walk without a station clears the robot's location.
    bot->location = location;
    bot->StopMove();
    if (location) bot->HandleRotate(location->transform().position());
}

bool ActionMoveToItem::IsLoose(const Item* item) {
    // Loose means parented directly to the PrefabRegistry's transform, or having no parent when
    // there is no registry.
    PrefabRegistry* t = item ? item->Find<PrefabRegistry>() : nullptr;
    return item && item->transform().parent() == (t ? &t->transform() : nullptr);
}

void ActionMoveToItem::CheckTarget(BotController* bot) {
    ActionMove::CheckTarget(bot);
    if (!itemTarget) return;
    engine::Random& r = bot->world()->random();
    target =
        itemTarget->transform().position() + engine::Vector3(r.Range(-0.8f, 0.8f), 0, r.Range(-0.8f, 0.8f));
}

void ActionMoveToItem::CheckFinished(BotController* bot) {
    if (ActionComplete) return;
    // An item that is gone, taken or too heavy ends the walk early as completed, not cancelled, so
    // the task can go on to its next step.
    if (!itemTarget || !IsLoose(itemTarget) ||
        bot->CurrentWeightCarry + static_cast<float>(itemTarget->weight) > bot->MaximumCarry) {
        OnActionComplete(bot);
        return;
    }
    ActionMove::CheckFinished(bot);
}
