#pragma once
// The player as the machinery of a map below player/ sees it: where a map puts
// it, the build slot it pays into, and the bubble the expansion zones fill
// while it stands in one. The player provides it in the context.
class ExpandZoneBubble;
class UpgradeLocationSlot;

namespace engine {
class Transform;
}

class MapPlayer {
  public:
    // The map starts: stand at `spawnPoint` (null: stay).
    virtual void SetPlayerSpawn(engine::Transform* spawnPoint) = 0;
    // The build slot it pays into now; null when none.
    virtual UpgradeLocationSlot* CurrentUpgradeSlot() const = 0;
    virtual void SetCurrentUpgradeSlot(UpgradeLocationSlot* slot) = 0;
    // The bubble an expansion zone fills; null when it has none.
    virtual ExpandZoneBubble* ZoneBubble() const = 0;

  protected:
    ~MapPlayer() = default;
};
