#pragma once
// Stand-in: the services subsystem fills this in; only what the foundation calls is here.
#include "ui/BLBasePopUp.h"

// The shop popup.
class PopUpShop : public BLBasePopUp {
    SS_COMPONENT(PopUpShop)
  public:
    int initMoneyPackCalls = 0;
    void InitMoneyPack() { ++initMoneyPackCalls; }
};
