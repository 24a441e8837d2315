#pragma once
// The records a map controller holds: upgrade groups and their steps, the
// expansion zones, and the per-map data assets it hands to other features.
#include <vector>

#include "data/GeneralReward.h"
#include "engine/core/Fields.h"
#include "stations/Station.h"

// One step of an upgrade group: each listed station gains one level in it.
class UpgradeLocation {
  public:
    std::vector<Station*> locations;
    void Fields(engine::FieldVisitor& v) { v("locations", locations); }
};

// An upgrade group; it branches off group `keyUnlockGroup` at step `keyUnlockNode`.
class locationListQueue {
  public:
    std::vector<UpgradeLocation> locationsGroup;
    int keyUnlockGroup = 0;
    int keyUnlockNode = 0;
    int keyUnlockIndex = 0;
    void Fields(engine::FieldVisitor& v) {
        v("locationsGroup", locationsGroup);
        v("keyUnlockGroup", keyUnlockGroup);
        v("keyUnlockNode", keyUnlockNode);
        v("keyUnlockIndex", keyUnlockIndex);
    }
};

// A build slot that opens at a funding level: an expansion zone or the next map.
class FundingLevelRevealLocation {
  public:
    Station* location = nullptr;
    int fundingLevelUnlock = 0;
    void Fields(engine::FieldVisitor& v) {
        v("location", location);
        v("fundingLevelUnlock", fundingLevelUnlock);
    }
};

// Order parameters of the shipper up to a funding level.
class ShipperFundingData {
  public:
    int fundingLevel = 0;
    int maxFood = 1;
    int minOrder = 1;
    int maxOrder = 1;
    float baseBonus = 0;
    float MultiplyBonus = 0;
    void Fields(engine::FieldVisitor& v) {
        v("fundingLevel", fundingLevel);
        v("maxFood", maxFood);
        v("minOrder", minOrder);
        v("maxOrder", maxOrder);
        v("baseBonus", baseBonus);
        v("MultiplyBonus", MultiplyBonus);
    }
};

class ShipperData {
  public:
    int LevelToUnlock = 0;
    float ShipperCoolDown = 0;
    float ShipperExistTime = 0;
    std::vector<ShipperFundingData> shipperFundingData;
    void Fields(engine::FieldVisitor& v) {
        v("LevelToUnlock", LevelToUnlock);
        v("ShipperCoolDown", ShipperCoolDown);
        v("ShipperExistTime", ShipperExistTime);
        v("shipperFundingData", shipperFundingData);
    }
};

// The map's funding-pass rewards, one entry per level row on each track.
class BpData {
  public:
    std::vector<GeneralReward> FreeReward;
    std::vector<GeneralReward> ManagerReward;
    std::vector<GeneralReward> CEOReward;
    int specialReward = 0;
    int idOfSkin = 0;
    int removeAdsSubstitute = 0;
    int idOrQuantityOfRemoveAdsSubstitute = 0;
    GeneralReward ManagerSpecial;
    void Fields(engine::FieldVisitor& v) {
        v("FreeReward", FreeReward);
        v("ManagerReward", ManagerReward);
        v("CEOReward", CEOReward);
        v("specialReward", specialReward);
        v("idOfSkin", idOfSkin);
        v("removeAdsSubstitute", removeAdsSubstitute);
        v("idOrQuantityOfRemoveAdsSubstitute", idOrQuantityOfRemoveAdsSubstitute);
        v("ManagerSpecial", ManagerSpecial);
    }
};
