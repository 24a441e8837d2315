#pragma once
// Minimal; the station-upgrade work fills this in. Only what the station base
// needs: the pool anchors per level and the collider re-check after unlocking.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "stations/LocationItemPool.h"

class Location;

class LocationUpgradeControl : public engine::Component {
    SS_COMPONENT(LocationUpgradeControl)
  public:
    Location* myLocation = nullptr;
    int indexCurrentBuff = -1;
    InputTransformPlace upgradeInputPlace;
    int recheckColliderCalls = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Moves every pool of the station to its anchor of `level`.
    void ApplyInputPlaces(int level);
    void RecheckCollider() { ++recheckColliderCalls; }

  protected:
    void Awake() override;
};
