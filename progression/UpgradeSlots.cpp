/*
 * Passes the map controller's requests on to each station's own upgrade control and keeps no state
 * of its own. A station without a control ignores the requests, and the two queries answer -1 or
 * null for it. HideBlockersAgain goes by the station's type instead of its control.
 */
#include "progression/UpgradeSlots.h"

#include "engine/core/Object.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/Station.h"
#include "stations/UnlockOnlyStation.h"
#include "stations/UpgradeLocationSlot.h"

namespace {

// The stations' own upgrade controls; a station without one has nothing to offer.
class StationUpgradeSlots final : public UpgradeSlots {
  public:
    void ApplyLevel(Station& l) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->ApplyLevel();
    }
    void PrepareUpgradeSpot(Station& l, int group, int node, int index, bool free) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->PrepareUpgradeSpot(group, node, index, free);
    }
    void PrepareExpandingZone(Station& l, int zone, bool free) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->PrepareExpandingZone(zone, free);
    }
    void PrepareUnlockMapZone(Station& l, bool free) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->PrepareUnlockMapZone(free);
    }
    void MoveCamera(Station& l) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->MoveCamera();
    }
    void PreviewVariant(Station& l, int variant) override {
        if (LocationUpgradeControl* c = l.upgradeControl) c->PreviewVariant(variant);
    }
    bool HideBlockersAgain(Station& l) override {
        // The cast gives null for other station types, which is how they come to answer false.
        auto* only = dynamic_cast<UnlockOnlyStation*>(&l);
        if (!only) return false;
        only->HideBlockersAgain();
        return true;
    }
    int CurrentPrice(Station& l) override {
        const LocationUpgradeControl* c = l.upgradeControl;
        // Both the control and its section must exist; -1 keeps "no price" apart from a price of
        // 0.
        return c && c->upgradeSection ? c->upgradeSection->Price : -1;
    }
    engine::Transform* SlotTransform(Station& l) override {
        const LocationUpgradeControl* c = l.upgradeControl;
        return c && c->upgradeSection ? &c->upgradeSection->transform() : nullptr;
    }
};

}  // namespace

// The caller owns the result. The class is local to these functions, so other code gets it only
// through the interface.
std::unique_ptr<UpgradeSlots> UpgradeSlots::ForStations() {
    return std::make_unique<StationUpgradeSlots>();
}
