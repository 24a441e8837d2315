#pragma once
// A store room: an endless source. Every pick-up makes a fresh item of the
// asked kind, so it never runs out and keeps no stock of its own.
#include "stations/Station.h"

class StoreRoom : public Station {
    SS_COMPONENT(StoreRoom)
  public:
    // A new item of `idOfItem` just above the store room; null without a template for it.
    Item* GetItemOutput(UnitType unitType, EItemId idOfItem) override;
};
