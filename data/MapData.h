#pragma once
// The list of maps: one MapConfig per map, indexed by map number (0 = first map).
#include <string>
#include <vector>

#include "data/GeneralReward.h"
#include "engine/core/Fields.h"

struct RequireUnlockMap {
    int IdMap = 0;
    int LevelRequire = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Required("IdMap", IdMap).AtLeast(0);
        v.Required("LevelRequire", LevelRequire).AtLeast(0);
    }
};

class MapConfig {
  public:
    std::string icon;  // sprite name
    std::string name;
    std::vector<int> incomeLevel;      // idle income per hour, per income level
    std::vector<int> maxStorageLevel;  // idle storage cap, per income level
    std::vector<int> expenseUpgrade;   // talent tokens to raise the income level from each level
    std::string nameScreenMap;         // the map's scene
    std::vector<RequireUnlockMap> requireUnlockMaps;
    int LevelRequireUnlockIdleEarning = 0;
    std::vector<GeneralReward> rewardUnlock;
    // The customer activity table of this venue; empty: the base scene's.
    std::string taskCustomerData;

    // Every listed map has a funding level of at least its requirement; the caller
    // passes how to read a map's stored level (int(int idMap)).
    template <class FundingLevelOf>
    bool CanUnlockMap(FundingLevelOf&& fundingLevelOf) const {
        for (const RequireUnlockMap& r : requireUnlockMaps)
            if (fundingLevelOf(r.IdMap) < r.LevelRequire) return false;
        return true;
    }

    void Fields(engine::FieldVisitor& v) {
        v("icon", icon);
        v.Required("name", name);
        v.Required("incomeLevel", incomeLevel).AtLeast(0);
        v.Required("maxStorageLevel", maxStorageLevel).AtLeast(0);
        v("expenseUpgrade", expenseUpgrade).AtLeast(0);
        v.Required("nameScreenMap", nameScreenMap);
        v("requireUnlockMaps", requireUnlockMaps);
        v("LevelRequireUnlockIdleEarning", LevelRequireUnlockIdleEarning).AtLeast(0);
        v("rewardUnlock", rewardUnlock);
        v("taskCustomerData", taskCustomerData);
    }
};

class MapData {
  public:
    std::vector<MapConfig> mapConfigs;

    void Fields(engine::FieldVisitor& v) { v.Required("mapConfigs", mapConfigs); }
};
