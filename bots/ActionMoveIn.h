#pragma once
// Steps that walk a robot onto a station and off it without path-finding: a
// seat, a lounge chair, the water. The collider and the agent are off from
// ActionMoveIn (or ActionMoveInputLocation) until the following ActionMoveOut.
#include "bots/BotAction.h"
#include "data/GameEnums.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class ActionMoveIn : public BotAction {
    SS_BOT_ACTION(ActionMoveIn)
  public:
    float MaxRange = 0;
    AnimBot animBot = AnimBot::Move;
    engine::Transform* target = nullptr;
    engine::Vector3 destination{0};

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void CheckTarget(BotController* bot);
};

class ActionMoveOut : public BotAction {
    SS_BOT_ACTION(ActionMoveOut)
  public:
    engine::Transform* target = nullptr;
    AnimBot animBot = AnimBot::Move;

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
};

class ActionMoveInputLocation : public BotAction {
    SS_BOT_ACTION(ActionMoveInputLocation)
  public:
    float MaxRange = 0;
    AnimBot animBot = AnimBot::Move;
    engine::Transform* target = nullptr;

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;

  private:
    void Landed(BotController* bot);
    // The glide is stepped here each frame rather than tweened, so nothing
    // calls back into a step that was finished or recycled meanwhile.
    engine::Vector3 goal_{0};
};
