#pragma once
// Queueing at a station's standing points: walk to the place the station gives
// for the robot's rank, move up as the queue advances, finish when first in
// line. ActionQueueUpNearest picks the nearest station of the type instead;
// ActionWaitToMove waits for a station with room and does not wait its turn.
#include "bots/BotAction.h"
#include "data/GameEnums.h"
#include "engine/core/Math.h"

class InputLocation;
class Station;

class ActionQueueUp : public BotAction {
    SS_BOT_ACTION(ActionQueueUp)
  public:
    StationType typeLocation = StationType::None;
    Station* location = nullptr;
    engine::Vector3 destination{0};
    InputLocation* inputLocation = nullptr;
    float TimeCheckDestination = 0;
    float TimeActiveEmote = 0;
    bool isQueued = false;
    int moveInput = 0;

    void BackTask() override;
    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;
    // Asks the station for the robot's place in its queue (registering it there).
    virtual void CheckTarget(BotController* bot);
    // Without a preset station, one of the type that lets the robot come.
    virtual void CheckLocation(BotController* bot);

    // The mood draw: r in [0, 100) makes a waiting robot angry when 0 < r <= RateEmoteAngry.
    static bool IsAngryDraw(int r);

  protected:
    bool Arrived(BotController* bot) const;
    void UpdateMood(BotController* bot);
};

class ActionQueueUpNearest : public ActionQueueUp {
    SS_BOT_ACTION(ActionQueueUpNearest)
  public:
    void CheckLocation(BotController* bot) override;
};

class ActionWaitToMove : public BotAction {
    SS_BOT_ACTION(ActionWaitToMove)
  public:
    StationType typeLocation = StationType::None;
    Station* location = nullptr;
    InputLocation* inputLocation = nullptr;
    engine::Vector3 destination{0};
    float TimeInterval = 0;
    int moveInput = 0;

    void BackTask() override;
    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;
};
