/*
 * Answers whether a feature is open by comparing a stored funding level with a (map, level) pair
 * from GlobalStat. The checks are static and take the store as an argument, so they work without a
 * component instance. The component itself only provides itself to the context on waking and
 * withdraws on destruction.
 */
#include "foundation/FeatureGates.h"

#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/StoreKey.h"

void FeatureGates::Awake() {
    context()->Provide(this);
}

void FeatureGates::OnDestroy() {
    context()->Withdraw(this);
}

bool FeatureGates::Reached(const engine::PreferenceStore& store, const std::array<int, 2>& gate) {
    // A map with no stored level counts as level 0. The shop's pair {0, 3} stays closed at level 2
    // of map 0 and opens at 3.
    return store.GetInt(StoreKey::CurrentFundingLevelMap(gate[0]), 0) >= gate[1];
}

bool FeatureGates::CheckUnlockSetting(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockSetting);
}
bool FeatureGates::CheckUnlockSkillTree(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockSkillTree);
}
bool FeatureGates::CheckUnlockVehicleTimeLimit(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockVehicleTimeLimit);
}
bool FeatureGates::CheckUnlockShop(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockShop);
}
bool FeatureGates::CheckUnlockLuckyWheel(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockLuckyWheel);
}
bool FeatureGates::CheckUnlockSkin(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockSkin);
}
bool FeatureGates::CheckUnlockMap(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockMap);
}

bool FeatureGates::CheckUnlockDailyTask(const engine::PreferenceStore& store) {
    return Reached(store, GlobalStat::LevelUnlockDailyTask);
}
