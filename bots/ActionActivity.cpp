/*
 * Steps in which a robot stays in one place or area: working at its station, swimming in random
 * directions, and dancing. StartAction switches an animation on and sets the counters, and
 * DoAction advances them by the frame's deltaTime. Working ends when the robot reports its work
 * complete, and dancing when its count runs out. Swimming finishes from inside DoAction.
 */
#include "bots/ActionActivity.h"

#include <algorithm>

#include "bots/BotController.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "foundation/GlobalStat.h"
#include "stations/Station.h"

// --- ActionWorking

void ActionWorking::StartAction(BotController* bot) {
    bot->StartWorking();
    // The station's animation is stored in animBot, so OnActionComplete switches off the same one
    // that was switched on here.
    if (animBot == AnimBot::None && bot->location) animBot = bot->location->GetAnimBot();
    bot->HandleAnimBot(animBot, true);
}

void ActionWorking::DoAction(BotController* bot) {
    if (bot->location) bot->location->HandleWorking(*bot);
}

void ActionWorking::CheckFinished(BotController* bot) {
    if (!ActionComplete && bot->IsWorkingComplete) OnActionComplete(bot);
}

void ActionWorking::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->CompleteWorking();
    bot->HandleAnimBot(animBot, false);
}

// --- ActionSwim

void ActionSwim::StartAction(BotController* bot) {
    isRotate = false;
    swimTurnsLeft = static_cast<float>(GlobalStat::GetCountSwim(bot->world()->random()));
    bot->HandleAnimBot(AnimBot::Swim, true);
    StartTurn(bot);
}

// The heading is absolute, not relative to the current one, so a turn can be anything from almost
// nothing to a half circle.
void ActionSwim::StartTurn(BotController* bot) {
    isRotate = true;
    turnTime_ = 0;
    turnFrom_ = bot->transform().rotation();
    const float heading = bot->world()->random().Range(0.0f, 360.0f);
    turnTo_ = engine::math::Euler(engine::Vector3(0, heading, 0));
}

void ActionSwim::StepTurn(BotController* bot) {
    if (!isRotate) return;
    turnTime_ += bot->world()->time().deltaTime;
    const float t = std::min(1.0f, turnTime_ / kTurnSeconds);
    bot->transform().SetRotation(glm::slerp(turnFrom_, turnTo_, t));
    if (t >= 1.0f) isRotate = false;
}

void ActionSwim::DoAction(BotController* bot) {
    StepTurn(bot);
    TimeInterval -= bot->world()->time().deltaTime;
    // A new turn waits for both the interval and the turn in progress. With 2 turns left, an
    // interval of 2 s and 1 s turns, new turns start at about 1, 3 and 5 s. The count is then -1,
    // and the step ends near 6 s, when the last turn is done.
    if (TimeInterval < 0 && !isRotate) {
        TimeInterval = MaxTimeRotate;
        StartTurn(bot);
        swimTurnsLeft -= 1;
    }
    engine::Transform& t = bot->transform();
    t.SetPosition(t.position() + t.forward() * (GlobalStat::SpeedSwim * bot->world()->time().deltaTime));
    if (swimTurnsLeft < 0 && !isRotate) OnActionComplete(bot);
}

void ActionSwim::OnActionComplete(BotController* bot) {
    isRotate = false;
    BotAction::OnActionComplete(bot);  // the following step switches the swim animation off
}

// --- ActionDancing

void ActionDancing::StartAction(BotController* bot) {
    TimeDance = GlobalStat::MaxTimeDance;
    CountDance = GlobalStat::GetCountDance(bot->world()->random());
    bot->HandleAnimBot(AnimBot::Dancing, true);
}

void ActionDancing::DoAction(BotController* bot) {
    TimeDance -= bot->world()->time().deltaTime;
    if (TimeDance >= 0) return;
    // A count of 2 restarts the dance once; the second expiry brings it to 0, and CheckFinished
    // ends the step.
    CountDance -= 1;
    TimeDance = GlobalStat::MaxTimeDance;
    if (CountDance > 0) bot->HandleAnimBot(AnimBot::Dancing, true);  // a new random dance
}

void ActionDancing::CheckFinished(BotController* bot) {
    if (!ActionComplete && CountDance <= 0) OnActionComplete(bot);
}

void ActionDancing::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->HandleAnimBot(AnimBot::Dancing, false);
}
