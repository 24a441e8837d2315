/*
 * Moves a robot on and off a station by writing its position directly instead of using
 * path-finding. Moving in switches the collider and agent off, and ActionMoveOut switches them on
 * again when it completes, so the steps belong in pairs. Target points come from the robot's
 * current station, with separate ones for customers and staff. The movement itself happens in
 * CheckFinished.
 */
#include "bots/ActionMoveIn.h"

#include "bots/BotController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/GlobalStat.h"
#include "stations/Station.h"

namespace {

constexpr float kTurnTime = 0.2f;
constexpr float kCloseEnough = 0.1f;

bool IsCustomer(const BotController* bot) {
    return bot->unitType == UnitType::Customer;
}

// Offsets x and z independently, so the points fill a square of side 2 * range; the height is
// kept.
engine::Vector3 Scatter(engine::Random& r, const engine::Vector3& at, float range) {
    return at + engine::Vector3(r.Range(-range, range), 0, r.Range(-range, range));
}

// Straight toward `to` at `speed`, facing it; true on arrival.
bool StepToward(BotController* bot, const engine::Vector3& to, float speed) {
    engine::Transform& t = bot->transform();
    t.SetPosition(engine::math::MoveTowards(t.position(), to, speed * bot->world()->time().deltaTime));
    bot->HandleRotate(to);
    // Arrival is within 0.1 of the point and the robot is not snapped onto it.
    return glm::length(to - t.position()) < kCloseEnough;
}

}  // namespace

// --- ActionMoveIn

void ActionMoveIn::StartAction(BotController* bot) {
    // The agent goes off before the first direct position write, so path-finding does not steer
    // the robot at the same time.
    bot->ActiveCollider(false);
    bot->ActiveAgent(false);
    bot->HandleAnimBot(animBot, true);
    CheckTarget(bot);
}

void ActionMoveIn::CheckTarget(BotController* bot) {
    Station* station = bot->location;
    if (!station) return;
    target = IsCustomer(bot) ? station->GetPositionMoveInCustomer(bot) : station->GetPositionMoveInStaff(bot);
    // The scattered destination is drawn once, when a target is found; drawing it again each frame
    // would make the robot jitter.
    if (target) destination = Scatter(bot->world()->random(), target->position(), MaxRange);
}

void ActionMoveIn::CheckFinished(BotController* bot) {
    if (ActionComplete) return;
    // The station may have no place to give yet, so it is asked again on each check and the robot
    // stays where it is until then.
    if (!target) {
        CheckTarget(bot);
        return;
    }
    if (StepToward(bot, destination, GlobalStat::SpeedMoveIn)) OnActionComplete(bot);
}

void ActionMoveIn::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->HandleAnimBot(animBot, false);
    if (target) bot->RotateTo(target->rotation(), kTurnTime);
}

// --- ActionMoveOut

void ActionMoveOut::StartAction(BotController* bot) {
    bot->HandleAnimBot(animBot, true);
    if (Station* station = bot->location)
        target = IsCustomer(bot) ? station->GetPositionMoveOutCustomer(bot)
                                 : station->GetPositionMoveOutStaff(bot);
}

void ActionMoveOut::CheckFinished(BotController* bot) {
    if (ActionComplete) return;
    if (!target) {
        if (Station* station = bot->location)
            target = IsCustomer(bot) ? station->GetPositionMoveOutCustomer(bot)
                                     : station->GetPositionMoveOutStaff(bot);
        return;
    }
    // The exit is read afresh each time, without scatter, so a moving target is followed.
    if (StepToward(bot, target->position(), GlobalStat::SpeedMoveOut)) OnActionComplete(bot);
}

void ActionMoveOut::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    // Collider and agent return only at the exit point, once the robot no longer has to cross the
    // station by hand.
    bot->ActiveCollider(true);
    bot->ActiveAgent(true);
    bot->HandleAnimBot(animBot, false);
}

// --- ActionMoveInputLocation

void ActionMoveInputLocation::StartAction(BotController* bot) {
    bot->ActiveCollider(false);
    bot->ActiveAgent(false);
    bot->HandleAnimBot(animBot, true);
    Station* station = bot->location;
    target = !station          ? nullptr
             : IsCustomer(bot) ? station->GetTransformInputLocationCustomer(bot)
                               : station->GetTransformInputLocationStaff(bot);
    // Without a target the goal is the robot's own position, so the first check ends the step;
    // unlike ActionMoveIn, it does not wait for a place.
    goal_ =
        target ? Scatter(bot->world()->random(), target->position(), MaxRange) : bot->transform().position();
    bot->HandleRotate(goal_);
}

void ActionMoveInputLocation::CheckFinished(BotController* bot) {
    if (ActionComplete) return;
    engine::Transform& t = bot->transform();
    // Linear, at SpeedMoveIn: the same as a linear glide over distance / SpeedMoveIn seconds.
    t.SetPosition(engine::math::MoveTowards(t.position(), goal_,
                                            GlobalStat::SpeedMoveIn * bot->world()->time().deltaTime));
    // MoveTowards does not overshoot and lands on the goal itself, so this tolerance can be far
    // tighter than kCloseEnough.
    if (glm::length(goal_ - t.position()) < 1e-4f) Landed(bot);
}

void ActionMoveInputLocation::Landed(BotController* bot) {
    if (target) bot->RotateTo(target->rotation(), kTurnTime);
    OnActionComplete(bot);
    bot->SetBoolRun(false);
}

void ActionMoveInputLocation::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->HandleAnimBot(animBot, false);
}
