#pragma once
// Walking steps through the navmesh: to a station's standing point or a fixed
// point, and to an item lying on the floor.
#include "bots/BotAction.h"
#include "engine/core/Math.h"

class Item;
class Station;

class ActionMove : public BotAction {
    SS_BOT_ACTION(ActionMove)
  public:
    Station* location = nullptr;
    engine::Vector3 target{0};

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;
    // With a station: one of its standing points for the robot's kind; without, `target` as given.
    virtual void CheckTarget(BotController* bot);
};

class ActionMoveToItem : public ActionMove {
    SS_BOT_ACTION(ActionMoveToItem)
  public:
    Item* itemTarget = nullptr;

    void CheckFinished(BotController* bot) override;
    void CheckTarget(BotController* bot) override;

    // The item still lies loose on the floor.
    static bool IsLoose(const Item* item);
};
