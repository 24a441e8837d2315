#include "progression/UpgradeSlots.h"

#include "engine/core/Object.h"
#include "stations/Location.h"
#include "stations/LocationUnlockOnly.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/UpgradeLocationSlot.h"

namespace {

// The stations' own upgrade controls; a station without one has nothing to offer.
class StationUpgradeSlots final : public UpgradeSlots {
  public:
    void GetLocationBuff(Location& l) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->GetLocationBuff();
    }
    void PrepareUpgradeSpot(Location& l, int group, int node, int index, bool free) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->PrepareUpgradeSpot(group, node, index, free);
    }
    void PrepareExpandingZone(Location& l, int zone, bool free) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->PrepareExpandingZone(zone, free);
    }
    void PrepareUnlockMapZone(Location& l, bool free) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->PrepareUnlockMapZone(free);
    }
    void MoveCamera(Location& l) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->MoveCamera();
    }
    void VirtualPreview(Location& l, int variant) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->VirtualPreview(variant);
    }
    bool DeactAgain(Location& l) override {
        auto* only = dynamic_cast<LocationUnlockOnly*>(&l);
        if (!only) return false;
        only->DeactAgain();
        return true;
    }
    int CurrentPrice(Location& l) override {
        const LocationUpgradeControl* c = l.upgradeControl;
        return c && c->upgradeSection ? c->upgradeSection->Price : -1;
    }
    engine::Transform* SlotTransform(Location& l) override {
        const LocationUpgradeControl* c = l.upgradeControl;
        return c && c->upgradeSection ? &c->upgradeSection->transform() : nullptr;
    }
    int UpgradeIndex(Location& l) override { return l.upgradeControl ? l.upgradeControl->upgradeIndex : 0; }
};

std::shared_ptr<UpgradeSlots>& Slot() {
    static std::shared_ptr<UpgradeSlots> s;
    return s;
}

}  // namespace

UpgradeSlots& UpgradeSlots::Current() {
    static StationUpgradeSlots stations;
    return Slot() ? *Slot() : static_cast<UpgradeSlots&>(stations);
}

void UpgradeSlots::SetCurrent(std::shared_ptr<UpgradeSlots> slots) {
    Slot() = std::move(slots);
}
