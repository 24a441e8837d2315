/*
 * Checks the funding level at which each feature opens. Every gate is a function of the store
 * alone, so the tests write a level and call the whole table.
 */
#include "foundation/FeatureGates.h"

#include "FoundationTestEnv.h"
#include "foundation/StoreKey.h"

namespace {

using foundationtest::Env;

struct GateCase {
    const char* name;
    bool (*test)(const engine::PreferenceStore& store);
    int level;
};

// The number is the lowest level at which the gate opens.
const GateCase kGates[] = {
    {"Setting", FeatureGates::CheckUnlockSetting, 0},
    {"SkillTree", FeatureGates::CheckUnlockSkillTree, 1},
    {"VehicleTimeLimit", FeatureGates::CheckUnlockVehicleTimeLimit, 1},
    {"DailyTask", FeatureGates::CheckUnlockDailyTask, 3},
    {"Shop", FeatureGates::CheckUnlockShop, 3},
    {"LuckyWheel", FeatureGates::CheckUnlockLuckyWheel, 4},
    {"Skin", FeatureGates::CheckUnlockSkin, 4},
    {"Map", FeatureGates::CheckUnlockMap, 9},
};

TEST_F(Env, GatesOpenAtTheirFundingLevelOfMapZero) {
    // Runs to 9 to reach the highest gate. At level 3, for example, five gates are open and three
    // closed.
    for (int level = 0; level <= 9; ++level) {
        Store().SetInt(StoreKey::CurrentFundingLevelMap(0), level);
        for (const GateCase& g : kGates)
            EXPECT_EQ(g.test(Store()), level >= g.level) << g.name << " at level " << level;
    }
}

TEST_F(Env, AFreshInstallOpensOnlyTheSettings) {
    for (const GateCase& g : kGates) EXPECT_EQ(g.test(Store()), g.level == 0) << g.name;
}

TEST_F(Env, GatesReadMapZeroEvenWhenOtherMapsAreFurther) {
    // 20 is well past the map gate's 9, but it belongs to map 1.
    Store().SetInt(StoreKey::CurrentFundingLevelMap(1), 20);
    EXPECT_FALSE(FeatureGates::CheckUnlockMap(Store()));
}

}  // namespace
