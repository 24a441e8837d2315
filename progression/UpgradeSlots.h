#pragma once
// What the map controller asks of a station's build/upgrade slot. The slots
// themselves belong to the stations; this is the one place the controller
// reaches them, so a test can stand in for every slot at once.
#include <memory>

class Location;

namespace engine {
class Transform;
}

class UpgradeSlots {
  public:
    virtual ~UpgradeSlots() = default;

    // Re-applies one upgrade level the station already owns (start-up rebuild) or just bought.
    virtual void GetLocationBuff(Location& location) = 0;
    // Puts the station's slot on offer: step `node` of `group`, the station's `index` in that step.
    virtual void PrepareUpgradeSpot(Location& location, int group, int node, int index, bool free) = 0;
    virtual void PrepareExpandingZone(Location& location, int zone, bool free) = 0;
    virtual void PrepareUnlockMapZone(Location& location, bool free) = 0;
    // Queues a camera visit to the station's slot.
    virtual void MoveCamera(Location& location) = 0;
    // Shows level L + 1 of the station in `variant` (0 normal, 2 special).
    virtual void VirtualPreview(Location& location, int variant) = 0;
    // Unlock-only stations hide their slot again; false for any other station.
    virtual bool DeactAgain(Location& location) = 0;
    // What the slot asks now; a negative value when the station shows no price.
    virtual int CurrentPrice(Location& location) = 0;
    // The slot's place, where the focus arrow points; null when unknown.
    virtual engine::Transform* SlotTransform(Location& location) = 0;
    // The index of the slot's build tutorial step.
    virtual int UpgradeIndex(Location& location) = 0;

    // The slots every controller uses; the stations' own upgrade controls unless replaced.
    static UpgradeSlots& Current();
    // nullptr restores the stations' own.
    static void SetCurrent(std::shared_ptr<UpgradeSlots> slots);
};
