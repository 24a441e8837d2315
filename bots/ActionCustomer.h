#pragma once
// A customer's own steps: ordering and collecting at the counter, paying at
// the current station, and the end of its visit.
#include "bots/BotAction.h"

class ActionOrder : public BotAction {
    SS_BOT_ACTION(ActionOrder)
  public:
    bool pickUpComplete = false;

    void OnActionComplete(BotController* bot) override;
    void CheckFinished(BotController* bot) override;
    void StartAction(BotController* bot) override;
    void DoAction(BotController* bot) override;
};

class ActionPayMoney : public BotAction {
    SS_BOT_ACTION(ActionPayMoney)
  public:
    int moneyToPay = 0;

    void StartAction(BotController* bot) override;
};

class ActionComplete : public BotAction {
    SS_BOT_ACTION(ActionComplete)
  public:
    void OnActionComplete(BotController* bot) override;
    void StartAction(BotController* bot) override;
};
