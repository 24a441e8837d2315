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

bool FeatureGates::Reached(const std::array<int, 2>& gate) {
    return engine::PreferenceStore::Current().GetInt(StoreKey::CurrentFundingLevelMap(gate[0]), 0) >= gate[1];
}

bool FeatureGates::CheckUnlockSetting() {
    return Reached(GlobalStat::LevelUnlockSetting);
}
bool FeatureGates::CheckUnlockSkillTree() {
    return Reached(GlobalStat::LevelUnlockSkillTree);
}
bool FeatureGates::CheckUnlockVehicleTimeLimit() {
    return Reached(GlobalStat::LevelUnlockVehicleTimeLimit);
}
bool FeatureGates::CheckUnlockShop() {
    return Reached(GlobalStat::LevelUnlockShop);
}
bool FeatureGates::CheckUnlockLuckyWheel() {
    return Reached(GlobalStat::LevelUnlockLuckyWheel);
}
bool FeatureGates::CheckUnlockSkin() {
    return Reached(GlobalStat::LevelUnlockSkin);
}
bool FeatureGates::CheckUnlockMap() {
    return Reached(GlobalStat::LevelUnlockMap);
}

bool FeatureGates::CheckUnlockDailyTask() {
    return Reached(GlobalStat::LevelUnlockDailyTask);
}
