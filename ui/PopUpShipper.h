#pragma once
// The shipper counter's popup: the player zones ask for it (PopupId::Shipper)
// while the player stands at the counter. It keeps the order's reward; the
// order itself arrives with the shipper feature.
#include "ui/BLBasePopUp.h"

class PopUpShipper : public BLBasePopUp {
    SS_COMPONENT(PopUpShipper)
  public:
    int amount = 0;
    bool MoneyClaimable = false;
    void UpdateState(int reward) { amount = reward; }
};
