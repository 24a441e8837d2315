#pragma once
// Activity steps: staying at a station while it times the work (eating,
// cooking, resting), swimming about, dancing.
#include "bots/BotAction.h"
#include "data/GameEnums.h"
#include "engine/core/Math.h"

class ActionWorking : public BotAction {
    SS_BOT_ACTION(ActionWorking)
  public:
    AnimBot animBot = AnimBot::None;  // None: the station's own animation

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;
};

class ActionSwim : public BotAction {
    SS_BOT_ACTION(ActionSwim)
  public:
    float swimTurnsLeft = 2;  // turns left
    float MaxTimeRotate = 2;
    float TimeInterval = 0;
    bool isRotate = false;

    void OnActionComplete(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;

    static constexpr float kTurnSeconds = 1.0f;

  private:
    void StartTurn(BotController* bot);
    void StepTurn(BotController* bot);
    // A turn is stepped here each frame (not tweened), so it cannot outlive the step.
    engine::Quaternion turnFrom_{1, 0, 0, 0};
    engine::Quaternion turnTo_{1, 0, 0, 0};
    float turnTime_ = 0;
};

class ActionDancing : public BotAction {
    SS_BOT_ACTION(ActionDancing)
  public:
    int CountDance = 1;
    float TimeDance = 1;

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;
};
