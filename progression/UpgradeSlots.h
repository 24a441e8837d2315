#pragma once
// What the map controller asks of a station's build/upgrade slot. The slots
// themselves belong to the stations; this is the one place the controller
// reaches them, so a test can stand in for every slot at once.
#include <memory>

class Station;

namespace engine {
class Transform;
}

class UpgradeSlots {
  public:
    virtual ~UpgradeSlots() = default;

    // Re-applies one upgrade level the station already owns (start-up rebuild) or just bought.
    virtual void ApplyLevel(Station& location) = 0;
    // Puts the station's slot on offer: step `node` of `group`, the station's `index` in that step.
    virtual void PrepareUpgradeSpot(Station& location, int group, int node, int index, bool free) = 0;
    virtual void PrepareExpandingZone(Station& location, int zone, bool free) = 0;
    virtual void PrepareUnlockMapZone(Station& location, bool free) = 0;
    // Queues a camera visit to the station's slot.
    virtual void MoveCamera(Station& location) = 0;
    // Shows level L + 1 of the station in `variant` (0 normal, 2 special).
    virtual void PreviewVariant(Station& location, int variant) = 0;
    // Unlock-only stations hide their slot again; false for any other station.
    virtual bool HideBlockersAgain(Station& location) = 0;
    // What the slot asks now; a negative value when the station shows no price.
    virtual int CurrentPrice(Station& location) = 0;
    // The slot's place, where the focus arrow points; null when unknown.
    virtual engine::Transform* SlotTransform(Station& location) = 0;

    // The stations' own upgrade controls. A session may provide other slots
    // through its context (a test standing in for every slot); the map
    // controller uses those when they are there.
    static std::unique_ptr<UpgradeSlots> ForStations();
};
