// Station levels: the absolute numbers a level sets, climbing to the top,
// variants and their funding points, models and obstacles, the level table's
// load errors.
#include "UpgradeTestEnv.h"
#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/StoreKey.h"
#include "stations/GridObstacleCustom.h"

namespace {

using upgradetest::Env;

// Takes a fryer up its levels and reads what each step leaves behind: numbers, funding points,
// models and navigation obstacles. The first ApplyLevel builds level 0 and each later call goes
// one level up, as far as level 2. ChooseVariant stores a choice that the next ApplyLevel uses,
// with variant 0 as the fallback when the level does not offer it. The two tests without a fixture
// check rounding and the loading of level tables directly.
TEST(UpgradeRounding, CapacityGoesToTheNearestWholeNumberHalvesToEven) {
    const struct {
        float in;
        int out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}, {4.0f, 4}};
    for (const auto& c : cases) EXPECT_EQ(LocationUpgradeControl::RoundHalfEven(c.in), c.out) << c.in;
}

class Levels : public Env {};

// A level replaces the numbers of the one before: the process time goes from 3 to 2, where adding
// would give 5. Input capacities of 2.5 and 3.5 become 2 and 4, since halves go to the even
// neighbour.
TEST_F(Levels, EachLevelSetsAbsoluteNumbersNotIncrements) {
    control->ApplyLevel();
    EXPECT_FLOAT_EQ(fryer->timeToProcess, 3.0f);
    EXPECT_EQ(fryer->capacityItemInput, 2);  // 2.5
    EXPECT_EQ(fryer->capacityItemOutput, 2);
    control->ApplyLevel();
    EXPECT_FLOAT_EQ(fryer->timeToProcess, 2.0f);
    EXPECT_EQ(fryer->capacityItemInput, 4);  // 3.5
    control->ApplyLevel();
    EXPECT_FLOAT_EQ(fryer->profitMultiplier, 20.0f);
    EXPECT_FALSE(world->Find("Fryer/Helper")->activeSelf());  // the Bot number is the special variant's
}

TEST_F(Levels, UnlockMaxClimbsToTheLastLevelInTenthOfASecondSteps) {
    control->UnlockMax = true;
    control->ApplyLevel();
    // The call itself only builds level 0. The rest of the climb happens while the world ticks.
    EXPECT_EQ(control->indexCurrentBuff, 0);
    std::vector<int> changedAt;  // frames at 1/60 s
    int level = 0;
    for (int f = 1; f <= 60; ++f) {
        Tick();
        if (control->indexCurrentBuff != level) changedAt.push_back(f);
        level = control->indexCurrentBuff;
    }
    // Sixty frames leave time for about ten steps, but only two changes are seen, so the climb
    // stops at the last level.
    EXPECT_EQ(level, 2);  // the last level, and no further
    ASSERT_EQ(changedAt.size(), 2u);
    EXPECT_NEAR(changedAt[0], 6, 1);
    EXPECT_NEAR(changedAt[1] - changedAt[0], 6, 1);
    EXPECT_TRUE(world->Find("Fryer/Visual/Lv2")->activeSelf());
    EXPECT_FALSE(world->Find("Fryer/Visual/Lv1")->activeSelf());
    EXPECT_FALSE(world->Find("Fryer/Visual/Lv0")->activeSelf());
}

TEST_F(Levels, TheSpecialVariantAddsItsOwnFundingPointsAndLook) {
    control->ApplyLevel();  // built, level 0
    // Read after building, so that only the points of the two choices are counted. They add up, 3
    // and then 7: the second choice does not take back the first.
    const int before = map->funding.currentFundingAmount;
    control->ChooseVariant(0);
    EXPECT_EQ(map->funding.currentFundingAmount, before + 3);
    control->ChooseVariant(2);
    EXPECT_EQ(map->funding.currentFundingAmount, before + 3 + 7);
    control->ApplyLevel();  // level 1 in the stored special variant
    EXPECT_EQ(control->variantChosen, 2);
    EXPECT_FLOAT_EQ(fryer->timeToProcess, 1.0f);
    EXPECT_EQ(fryer->capacityItemInput, 5);
    EXPECT_TRUE(world->Find("Fryer/Visual/Vip1")->activeSelf());
    EXPECT_FALSE(world->Find("Fryer/Visual/Lv1")->activeSelf());
    auto* mesh = Find<engine::MeshRenderer>("Fryer/Visual/Vip1");
    EXPECT_EQ(mesh->color, engine::Color(1, 1, 0, 1));
    EXPECT_EQ(mesh->model, "fryer_gold");
    EXPECT_EQ(store->GetInt(StoreKey::MachineVariant("Fryer", 3, 1, 0)), 2);
}

TEST_F(Levels, AStoredVariantALevelDoesNotOfferFallsBackToTheFirst) {
    // The choice is stored before anything is built. Level 0 has a single variant, so using index
    // 2 unchecked would read past its end.
    store->SetInt(StoreKey::MachineVariant("Fryer", 3, 1, 0), 2);
    control->ApplyLevel();  // level 0 has one variant only
    EXPECT_EQ(control->variantChosen, 0);
    EXPECT_TRUE(world->Find("Fryer/Visual/Lv0")->activeSelf());
}

TEST_F(Levels, ObstaclesOfTheShownLevelCarveTheNavigation) {
    auto* nav = &world->AddSystem<engine::NavSystem>();
    auto* block = Find<GridObstacleCustom>("Fryer/Visual/Lv0/Block");
    ASSERT_TRUE(block);
    EXPECT_EQ(nav->obstacleCount(), 0);  // the models are hidden until built
    control->ApplyLevel();
    EXPECT_EQ(nav->obstacleCount(), 1);
    // Switching the collider off removes the obstacle from navigation while the model stays as it
    // is.
    block->ActiveCollider(false);
    EXPECT_EQ(nav->obstacleCount(), 0);
    block->ActiveCollider(true);
    EXPECT_EQ(nav->obstacleCount(), 1);
    control->ApplyLevel();  // level 1 replaces level 0's model and its obstacle
    // The count stays at 1 because one obstacle leaves as the other arrives. The next check shows
    // that level 1's block is the one in place.
    EXPECT_EQ(nav->obstacleCount(), 1);
    EXPECT_TRUE(Find<GridObstacleCustom>("Fryer/Visual/Lv1/Block")->gameObject()->activeInHierarchy());
}

// A failed load has to name both the file and the field in a single line, and must leave no levels
// behind, so a half-read table cannot be used by mistake.
TEST(UpgradeTable, ABadLevelTableIsReportedOnceNamingTheFile) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"BadEnum", "typeUp"}, {"MissingField", "priceMultiplier"}, {"WrongType", "priceMultiplier"}};
    for (const auto& c : cases) {
        LocationUpgradeDetail detail;
        std::string error;
        EXPECT_FALSE(LocationUpgradeDetail::Load(upgradetest::Assets(), c.name, detail, error)) << c.name;
        EXPECT_NE(error.find(std::string(c.name) + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(detail.LevelCount(), 0);
    }
    LocationUpgradeDetail good;
    std::string error;
    ASSERT_TRUE(LocationUpgradeDetail::Load(upgradetest::Assets(), "FryerUpgrade", good, error)) << error;
    EXPECT_EQ(good.LevelCount(), 3);
    EXPECT_EQ(good.VariantCount(1), 3);
}

}  // namespace
