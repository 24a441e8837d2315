/*
 * Walks a robot to a station and, for the queueing steps, holds it in line there. Each frame
 * DoAction finds a station, asks it for a place and steers toward it; CheckFinished then tests for
 * arrival, and a queueing step also asks the station whether the robot is first. The chosen
 * station stays in the step and is handed to the robot only on completion, so until then the
 * robot's own location still names the station it came from.
 */
#include "bots/ActionQueueUp.h"

#include "bots/BotController.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "foundation/GlobalStat.h"
#include "stations/InputLocation.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"

namespace {

constexpr float kQueueTurnTime = 0.2f;

bool QueuesAsCustomer(const BotController* bot) {
    return bot->unitType == UnitType::Customer;
}

InputLocation* AskPlace(Station* station, BotController* bot, int moveInput, engine::Vector3& destination) {
    return QueuesAsCustomer(bot) ? station->GetInputLocationCustomer(bot, destination)
                                 : station->GetInputLocationStaff(bot, moveInput, destination);
}

// Leaves the queues of the station the robot last arrived at, unless that is
// the station it is about to queue at (it would only lose its own place, and
// the station may be walking that very queue).
void LeavePreviousStation(BotController* bot, Station* next) {
    if (bot->location != next) bot->LocationCallBack(ActionType::Move);
}

bool ArrivedAt(BotController* bot, InputLocation* point) {
    if (!point) return false;
    // The agent's own report is enough. The trigger flag counts only while the robot still aims at
    // this same point, so touching another place does not pass.
    if (bot->aIPath && bot->aIPath->reachedDestination()) return true;
    return bot->inputLocation == point && bot->IsReachedDestination;
}

}  // namespace

// --- ActionQueueUp

bool ActionQueueUp::IsAngryDraw(int r) {
    // A draw of 0 is excluded, so a rate of 0 makes no robot angry. With a rate of 5, draws 1 to 5
    // pass.
    return r > 0 && static_cast<float>(r) <= GlobalStat::RateEmoteAngry;
}

// RetakePlace also runs this while the robot waits. Dropping the place makes the next DoAction ask
// for a new one whatever the timer says, while a station already chosen is kept.
void ActionQueueUp::StartAction(BotController* bot) {
    inputLocation = nullptr;
    isQueued = false;
    if (location) LeavePreviousStation(bot, location);
    TimeActiveEmote = GlobalStat::GetTimeActiveEmote(bot->world()->random());
    bot->inputLocation = nullptr;
    // An arrival at the old place must not count for the next one.
    bot->IsReachedDestination = false;
}

void ActionQueueUp::CheckLocation(BotController* bot) {
    if (location) return;
    StationRegistry* area = bot->AreaManager();
    if (!area) return;
    location = area->GetLocationCanMove(typeLocation, bot);
    if (location) LeavePreviousStation(bot, location);
}

void ActionQueueUp::CheckTarget(BotController* bot) {
    inputLocation = AskPlace(location, bot, moveInput, destination);
}

void ActionQueueUp::DoAction(BotController* bot) {
    TimeCheckDestination -= bot->world()->time().deltaTime;
    CheckLocation(bot);
    if (!location) return;  // stand and ask again next frame
    // Asking again at each interval lets the robot move up, since the station may now give another
    // place. Clearing isQueued allows one new test there.
    if (!inputLocation || TimeCheckDestination <= 0) {
        isQueued = false;
        TimeCheckDestination = GlobalStat::MaxTimeCalculatePath;
        CheckTarget(bot);
    }
    if (!inputLocation) return;
    // The robot's trigger handlers compare against this pointer, so it has to name the place being
    // walked to.
    bot->inputLocation = inputLocation;
    bot->HandleMove(destination);
}

bool ActionQueueUp::Arrived(BotController* bot) const {
    return ArrivedAt(bot, inputLocation);
}

// Alternates between a countdown and an emote. There is one draw when the countdown runs out;
// after a failed draw the next call without an emote starts a new countdown, and after a
// successful one that waits until the emote has ended.
void ActionQueueUp::UpdateMood(BotController* bot) {
    if (bot->timeDurationEmote <= 0 && TimeActiveEmote <= 0)
        TimeActiveEmote = GlobalStat::GetTimeActiveEmote(bot->world()->random());
    if (TimeActiveEmote <= 0) return;
    TimeActiveEmote -= bot->world()->time().deltaTime;
    if (TimeActiveEmote > 0) return;
    if (!IsAngryDraw(bot->world()->random().Range(0, 100))) return;
    bot->emotionType = EEmotionType::Angry;
    bot->timeDurationEmote = GlobalStat::TimeDurationEmote;
    bot->ActiveUIChat3D();
}

void ActionQueueUp::CheckFinished(BotController* bot) {
    if (ActionComplete || !Arrived(bot)) return;
    bot->StopMove();
    bot->RotateTo(inputLocation->transform().rotation(), kQueueTurnTime);
    // Comes before the isQueued test so that the mood keeps running while the robot waits.
    UpdateMood(bot);
    if (isQueued) return;
    isQueued = true;  // one test per arrival at a place
    const bool first = QueuesAsCustomer(bot) ? location->CheckReachedInputLocationCustomer(bot)
                                             : location->CheckReachedInputLocationStaff(bot);
    if (first) OnActionComplete(bot);
}

void ActionQueueUp::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    bot->location = location;
    bot->StopMove();
    // A step can be completed from outside before it was given a place.
    if (inputLocation) bot->RotateTo(inputLocation->transform().rotation(), kQueueTurnTime);
    bot->DisableUIChat3D();
}

void ActionQueueUp::BackTask() {
    BotAction::BackTask();
    inputLocation = nullptr;
    isQueued = false;
}

// --- ActionQueueUpNearest

void ActionQueueUpNearest::CheckLocation(BotController* bot) {
    if (location) return;
    StationRegistry* area = bot->AreaManager();
    if (!area) return;
    location = area->GetLocationNearest(typeLocation, &bot->transform());
    if (location) LeavePreviousStation(bot, location);
}

// --- ActionWaitToMove

void ActionWaitToMove::StartAction(BotController* bot) {
    inputLocation = nullptr;
    if (location) LeavePreviousStation(bot, location);
    bot->inputLocation = nullptr;
    bot->IsReachedDestination = false;
}

void ActionWaitToMove::DoAction(BotController* bot) {
    TimeInterval -= bot->world()->time().deltaTime;
    if (!location) {
        if (StationRegistry* area = bot->AreaManager())
            location = area->GetLocationCanMove(typeLocation, bot);
        if (location) LeavePreviousStation(bot, location);
    }
    if (!location) {
        bot->ActiveUIChat3D();  // a customer shows the reason the stations gave
        return;
    }
    if (!inputLocation || TimeInterval <= 0) {
        TimeInterval = GlobalStat::MaxTimeCalculatePath;
        inputLocation = AskPlace(location, bot, moveInput, destination);
        // Called before the result is tested: if a place was given, the chat is disabled again
        // below in the same frame.
        bot->ActiveUIChat3D();
    }
    if (!inputLocation) return;
    bot->inputLocation = inputLocation;
    bot->DisableUIChat3D();
    bot->reasonCantMove = EReasonCantMove::None;
    bot->HandleMove(destination);
}

void ActionWaitToMove::CheckFinished(BotController* bot) {
    if (ActionComplete || !ArrivedAt(bot, inputLocation)) return;
    bot->StopMove();
    OnActionComplete(bot);
}

void ActionWaitToMove::OnActionComplete(BotController* bot) {
    BotAction::OnActionComplete(bot);
    // Station callbacks and the carrying code work through the robot's location, so it changes
    // hands here.
    bot->location = location;
    bot->StopMove();
    if (inputLocation) bot->RotateTo(inputLocation->transform().rotation(), kQueueTurnTime);
}

void ActionWaitToMove::BackTask() {
    BotAction::BackTask();
    inputLocation = nullptr;
}
