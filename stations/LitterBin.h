#pragma once
// The litter bin: takes any item into its one pool and, once the item has
// landed, returns it to the object pool (one per frame).
#include "stations/Station.h"

class LitterBin : public Station {
    SS_COMPONENT(LitterBin)
  public:
    void Fields(engine::FieldVisitor& v) override { Station::Fields(v); }

    bool IsRefillable(EItemId) override { return true; }
    void AddItem(Item* item) override;
    engine::Vector3 GetInputItemLocation(Item* item) override;

  protected:
    void Update() override;
};
