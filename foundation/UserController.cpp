/*
 * Decides which features are open by comparing stored funding levels with the gates in GlobalStat.
 * Nothing is cached: each check reads the store again, so a new level counts at once.
 */
#include "foundation/UserController.h"

#include "engine/store/PreferenceStore.h"
#include "foundation/DailyTaskController.h"
#include "foundation/GlobalStat.h"
#include "foundation/StoreKey.h"

void UserController::Awake() {
    // The latest to awake takes over, hence the test in OnDestroy before clearing.
    instance = this;
}

void UserController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// A gate is a map number, then the level needed there: {1, 3} opens once map 1 has level 3. A map
// with no stored level counts as 0.
bool UserController::Reached(const std::array<int, 2>& gate) {
    return engine::PreferenceStore::Current().GetInt(StoreKey::CurrentFundingLevelMap(gate[0]), 0) >= gate[1];
}

bool UserController::CheckUnlockSetting() {
    return Reached(GlobalStat::LevelUnlockSetting);
}
bool UserController::CheckUnlockSkillTree() {
    return Reached(GlobalStat::LevelUnlockSkillTree);
}
bool UserController::CheckUnlockVehicleTimeLimit() {
    return Reached(GlobalStat::LevelUnlockVehicleTimeLimit);
}
bool UserController::CheckUnlockShop() {
    return Reached(GlobalStat::LevelUnlockShop);
}
bool UserController::CheckUnlockLuckyWheel() {
    return Reached(GlobalStat::LevelUnlockLuckyWheel);
}
bool UserController::CheckUnlockSkin() {
    return Reached(GlobalStat::LevelUnlockSkin);
}
bool UserController::CheckUnlockMap() {
    return Reached(GlobalStat::LevelUnlockMap);
}

bool UserController::CheckUnlockDailyTask() {
    const bool open = Reached(GlobalStat::LevelUnlockDailyTask);
    // The flag is only ever raised here, and only while a DailyTaskController exists.
    if (open && DailyTaskController::instance) DailyTaskController::instance->isUnLockedDailyTask = true;
    return open;
}
