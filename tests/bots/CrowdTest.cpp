// The crowd a venue holds is the map's data: the spawner's cap follows the
// funding level through the map's list (the last entry beyond it), and a
// counter turns away the customer its line has no room for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BotsTestEnv.h"
#include "bots/CustomerSpawner.h"
#include "engine/core/World.h"
#include "foundation/StoreKey.h"
#include "stations/CashierStation.h"
#include "stations/InputLocation.h"
#include "support/GameWorld.h"

namespace {

// Checks crowd limits by asking the components directly; no frame is ticked, so no customer ever
// walks in. Load stores a funding level, loads the crowd map and fetches the spawner that the map
// put into the world's context. The tests then compare the spawner's cap with the map's list, or
// fill a counter's line by hand and ask who may still come.
class CrowdTest : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        gameworld::RegisterComponents();
        world = gameworld::Make(botstest::Assets() + "/crowd");
        world->SetStore(store);
    }
    void Load(int fundingLevel) {
        // Written before the scene loads, so the map's components find the level whenever they
        // read it.
        store->SetInt(StoreKey::CurrentFundingLevelMap(0), fundingLevel);
        std::string error;
        ASSERT_TRUE(world->LoadSceneFromJson(
            "CrowdTest", botstest::ReadFile(botstest::Assets() + "/crowd/maps/CrowdTest.json"), &error))
            << error;
        spawner = world->context().Get<CustomerSpawner>();
        ASSERT_NE(spawner, nullptr);
    }
    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::unique_ptr<engine::World> world;
    CustomerSpawner* spawner = nullptr;
};

struct CapCase {
    int fundingLevel;
    int cap;
};

class CrowdCapTest : public CrowdTest, public testing::WithParamInterface<CapCase> {};

// Levels 0, 1 and 2 give 4, 9 and 15; level 7 lies past the end of the list and keeps 15.
TEST_P(CrowdCapTest, TheSpawnCapIsTheMapsEntryForTheFundingLevel) {
    Load(GetParam().fundingLevel);
    EXPECT_EQ(spawner->CustomerCap(), GetParam().cap);
}

INSTANTIATE_TEST_SUITE_P(Levels, CrowdCapTest,
                         testing::Values(CapCase{0, 4}, CapCase{1, 9}, CapCase{2, 15}, CapCase{7, 15}),
                         [](const auto& info) {
                             return "FundingLevel" + std::to_string(info.param.fundingLevel);
                         });

TEST_F(CrowdTest, WithoutAListTheCapIsTheFixedOne) {
    Load(2);
    // At level 2 the list would give 15, so a result of 6 can only come from the fallback.
    spawner->customerCapByLevel.clear();
    EXPECT_EQ(spawner->CustomerCap(), 6);
}

TEST_F(CrowdTest, TheCounterTakesAsManyInLineAsTheMapSaysAndNoMore) {
    Load(0);
    engine::Object* counterObject = world->Find("Counter");
    ASSERT_NE(counterObject, nullptr);
    auto* counter = counterObject->GetComponent<CashierStation>();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->maxCustomersQueued, 3);
    InputLocation* line = counter->inputLocationsCustomer.at(0);
    ASSERT_NE(line, nullptr);
    // Each round asks first and then adds one: lengths 0, 1 and 2 still admit a customer, length 3
    // does not.
    for (int queued = 0; queued < 3; ++queued) {
        EXPECT_TRUE(counter->CanMoveTo(UnitType::Customer)) << queued << " in line";
        line->listBot.push_back(nullptr);  // only the length of the line counts here
    }
    EXPECT_FALSE(counter->CanMoveTo(UnitType::Customer)) << "the fourth is turned away";
    EXPECT_TRUE(counter->CanMoveTo(UnitType::Staff)) << "staff always may come";
    // Takes the null entries out again, so nothing that walks the line later meets them.
    line->listBot.clear();
}

}  // namespace
