#include "foundation/UserController.h"

#include "FoundationTestEnv.h"
#include "foundation/DailyTaskController.h"
#include "foundation/StoreKey.h"

namespace {

using foundationtest::Env;

struct GateCase {
    const char* name;
    bool (*test)();
    int level;
};

const GateCase kGates[] = {
    {"Setting", UserController::CheckUnlockSetting, 0},
    {"SkillTree", UserController::CheckUnlockSkillTree, 1},
    {"VehicleTimeLimit", UserController::CheckUnlockVehicleTimeLimit, 1},
    {"DailyTask", UserController::CheckUnlockDailyTask, 3},
    {"Shop", UserController::CheckUnlockShop, 3},
    {"LuckyWheel", UserController::CheckUnlockLuckyWheel, 4},
    {"Skin", UserController::CheckUnlockSkin, 4},
    {"Map", UserController::CheckUnlockMap, 8},
};

TEST_F(Env, GatesOpenAtTheirFundingLevelOfMapZero) {
    for (int level = 0; level <= 9; ++level) {
        Store().SetInt(StoreKey::CurrentFundingLevelMap(0), level);
        for (const GateCase& g : kGates)
            EXPECT_EQ(g.test(), level >= g.level) << g.name << " at level " << level;
    }
}

TEST_F(Env, AFreshInstallOpensOnlyTheSettings) {
    for (const GateCase& g : kGates) EXPECT_EQ(g.test(), g.level == 0) << g.name;
}

TEST_F(Env, GatesReadMapZeroEvenWhenOtherMapsAreFurther) {
    Store().SetInt(StoreKey::CurrentFundingLevelMap(1), 20);
    EXPECT_FALSE(UserController::CheckUnlockMap());
}

TEST_F(Env, TheDailyTaskGateOpensTheTaskCounting) {
    auto& w = NewWorld();
    auto* daily = w.CreateObject("Daily")->AddComponent<DailyTaskController>();
    EXPECT_FALSE(UserController::CheckUnlockDailyTask());
    EXPECT_FALSE(daily->isUnLockedDailyTask);
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 3);
    EXPECT_TRUE(UserController::CheckUnlockDailyTask());
    EXPECT_TRUE(daily->isUnLockedDailyTask);
}

}  // namespace
