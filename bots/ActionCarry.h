#pragma once
// Carrying steps: taking goods from the current station (or harvesting them,
// or collecting litter), picking an item off the floor, handing goods to the
// station, dropping them on the floor. One item flies at a time.
#include "bots/BotAction.h"
#include "bots/ItemCountList.h"
#include "data/GameEnums.h"

class Item;

class ActionPickUp : public BotAction {
    SS_BOT_ACTION(ActionPickUp)
  public:
    float waitTime = 3;
    bool skipWeight = false;
    bool skipWaitTime = false;
    ItemCountList listPickUp;
    ItemCountList listItemBotCarry;  // how many of each kind the robot carried at the start
    bool pickUpComplete = false;
    int countStart = 0;

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;
};

class ActionWaitPickUp : public ActionPickUp {
    SS_BOT_ACTION(ActionWaitPickUp)
  public:
    // Animator trigger fired before each harvest: a literal, or text that outlives the task.
    const char* animation = "";
    float animationDelay = 0;
    bool isAnimation = false;

    void DoAction(BotController* bot) override;
};

class ActionItemPickUp : public BotAction {
    SS_BOT_ACTION(ActionItemPickUp)
  public:
    Item* itemToPickUp = nullptr;

    void CheckFinished(BotController* bot) override;
    void DoAction(BotController* bot) override;
};

class ActionPutDown : public BotAction {
    SS_BOT_ACTION(ActionPutDown)
  public:
    float waitTime = 2;
    EItemId idOfNeedItem = EItemId::None;  // None: any carried kind

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void DoAction(BotController* bot) override;
};

class ActionItemPutDown : public BotAction {
    SS_BOT_ACTION(ActionItemPutDown)
  public:
    void DoAction(BotController* bot) override;
};

class ActionClean : public BotAction {
    SS_BOT_ACTION(ActionClean)
  public:
    float waitTime = 3;
    bool skipWeight = false;
    bool skipWaitTime = false;

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void DoAction(BotController* bot) override;
};
