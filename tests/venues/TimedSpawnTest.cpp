// The timed bonus spawns: the weighted quality draw, a draw no vehicle answers,
// the money a bag holds, and the vehicle wait that pauses while a lent vehicle runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "player/PlayerSkinManager.h"
#include "services/GameTuning.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"
#include "venues/TimedSpawn.h"

namespace {

using Rolls = std::vector<SpawnVehicleLimitTimeCfg>;

// The first draw is out of the total, 70 + 30 = 100, and a draw no higher than an entry's rate
// takes it. Otherwise that rate comes off the total and the next entry is tried: 70.5 misses
// Common, 100 - 70 leaves 30, and a draw of 30 takes Rare.
TEST(QualityDraw, EachEntryInTurnAgainstADrawOfWhatIsLeft) {
    const Rolls rolls{{QualityType::Common, 70}, {QualityType::Rare, 30}};
    struct Case {
        std::vector<float> draws;  // what each draw gives
        QualityType expected;
        std::vector<float> ranges;  // the upper ends asked for
    };
    const Case cases[] = {
        {{0}, QualityType::Common, {100}},
        {{70}, QualityType::Common, {100}},           // at the rate still takes it
        {{70.5f, 30}, QualityType::Rare, {100, 30}},  // the second draw is of what is left
        {{100, 0}, QualityType::Rare, {100, 30}},
    };
    // Plays back one case's draws and records the upper end asked for each time. It refers to the
    // case's list rather than copying it, so the case has to outlive it.
    struct Script {
        const std::vector<float>& draws;
        std::vector<float> asked;
        size_t next = 0;
    };
    for (const Case& c : cases) {
        Script script{c.draws, {}, 0};
        // The callable captures a pointer, so even a copy of it records into this same script.
        Script* sp = &script;
        const QualityType q = DrawVehicleQuality(rolls, QualityDraw([sp](float max) {
                                                     sp->asked.push_back(max);
                                                     // Each case has to list a value for every draw it
                                                     // expects, as nothing here checks the index.
                                                     return sp->draws[sp->next++];
                                                 }));
        EXPECT_EQ(q, c.expected) << "first draw " << c.draws[0];
        EXPECT_EQ(script.asked, c.ranges) << "first draw " << c.draws[0];
    }
    // A table whose draws all miss (weights of 0) falls back to Common.
    const Rolls none{{QualityType::Legend, 0}};
    // A draw of 1 is above the weight of 0. A draw of 0 would not do here, since a draw equal to
    // the rate takes the entry.
    EXPECT_EQ(DrawVehicleQuality(none, QualityDraw([](float) { return 1.0f; })), QualityType::Common);
}

TEST(MoneyBag, HoldsWhatTheFundingLevelAndMapGive) {
    struct Case {
        int level, map, amount;
    };
    // The middle case comes to 5 x 1000 = 5000. The amounts are fixed here on purpose, so retuning
    // the bag means changing them too.
    for (const Case& c : {Case{0, 0, 800}, Case{4, 0, 5 * (200 + 800)}, Case{5, 1, 12600}})
        EXPECT_EQ(GlobalStat::GetMoneyTimeLimit(c.level, c.map), c.amount) << c.level << " " << c.map;
}

// Runs the spawners on the shipped assets with a skin manager filled by hand. The manager's object
// stays inactive while its lists are set and is switched on last, so it wakes with complete data.
class Spawners : public testing::Test {
  protected:
    void SetUp() override {
        gameworld::RegisterComponents();
        world = gameworld::Make(testfiles::ShippedAssets(), {.physics = false, .nav = false});
        world->SetStore(store);
        ObjectPoolManager::Of(*world);
        engine::Object* so = world->CreateObject("Skins");
        so->SetActive(false);
        skins = so->AddComponent<PlayerSkinManager>();
        SkinStat board;
        board.modelOfSkin = "player/vehicles/hoverboard";
        board.quality = QualityType::Common;
        SkinStat legend = board;
        legend.quality = QualityType::Legend;
        // The place in this list is the vehicle's id: 0 is the common one and 1 the legend, which
        // differs only in quality.
        skins->AllVehiclesStats = {board, legend};
        skins->vehicleLimitTimeTemplate = "venues/vehiclePickUp";
        // A single entry of 100 leaves nothing to chance: on foot the draw is Common, on a common
        // vehicle it is Rare.
        skins->spawnVehicleLimitTimeData.rollsNoVehicle = {{QualityType::Common, 100}};
        skins->spawnVehicleLimitTimeData.rollsCommonVehicle = {{QualityType::Rare, 100}};  // no rare vehicle
        so->SetActive(true);
        engine::Object* places = world->CreateObject("Places");
        place = world->CreateObject("A", &places->transform);
        place->transform.SetPosition({2, 0, 3});
    }
    // Works for any spawner with a listSpawnPos; the single place in it makes the spawn position
    // certain.
    template <class T>
    T* AddSpawner(const char* name) {
        auto* s = world->CreateObject(name)->AddComponent<T>();
        s->listSpawnPos = {&place->transform};
        return s;
    }
    void TickSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world->Tick(1.0f / 60.0f);
    }

    // Declared before world, so it is destroyed after it; this fixture has no TearDown to set the
    // order.
    std::shared_ptr<engine::MemoryPreferenceStore> store = gameworld::FreshStore();
    std::unique_ptr<engine::World> world;
    PlayerSkinManager* skins = nullptr;
    engine::Object* place = nullptr;
};

TEST_F(Spawners, ADrawNoVehicleAnswersLeavesThePickUpOnTheFloor) {
    auto* spawner = AddSpawner<SpawnVehicleTimeLimit>("Vehicles");
    world->Tick(1.0f / 60.0f);
    // Called directly to skip the timed wait.
    spawner->Spawn();
    VehicleTimeLimit* first = spawner->cloneVehicle;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, 0);
    EXPECT_FLOAT_EQ(first->rideDuration, GameTuning::Of(nullptr).VehicleTimeLimitTimeDuration);
    EXPECT_LT(engine::math::Distance(first->transform().position(), place->transform.position()), 1e-4f);

    // Riding a common vehicle draws Rare, which no vehicle is: the pick-up stays.
    store->SetBool(StoreKey::UnlockedVehicleId(0), true);
    skins->ChangeVehicle(0, false, false);
    spawner->Spawn();
    EXPECT_EQ(spawner->cloneVehicle, first);
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());

    // Nothing beats a legend: riding one takes the pick-up away.
    skins->ChangeVehicle(1, false, false);
    spawner->Spawn();
    EXPECT_EQ(spawner->cloneVehicle, nullptr);
    // The pick-up is still read after the spawner let go of it, so it has to be switched off
    // rather than destroyed.
    EXPECT_FALSE(first->gameObject()->activeInHierarchy());
}

TEST_F(Spawners, TheVehicleWaitPausesWhileALentVehicleRunsButMoneyKeepsComing) {
    // Level 1 opens the vehicle gate, and it is stored before the spawner's first frame looks at
    // it.
    store->SetInt(StoreKey::CurrentFundingLevelMap(0), 1);
    auto* vehicles = AddSpawner<SpawnVehicleTimeLimit>("Vehicles");
    auto* money = AddSpawner<SpawnMoneyTime>("Money");
    money->MoneyItemTemplate = "venues/moneyPickUp";
    world->Tick(1.0f / 60.0f);
    ASSERT_TRUE(vehicles->unlocked);
    skins->ChangeVehicleTimeLimit(120, 0);

    TickSeconds(GlobalStat::MoneyTimeLimitTimeSpawnStart + 1);
    EXPECT_EQ(vehicles->cloneVehicle, nullptr) << "no vehicle while the lent one runs";
    ASSERT_NE(money->cloneMoney, nullptr);
    EXPECT_EQ(money->cloneMoney->Amount(), 800);  // level 0 of the map the bag is on, map 0

    // The start wait, the extra second and these 60 must together outlast the lend of 120, so
    // shortening the money's start wait can break this test.
    TickSeconds(60);  // the lend ends; the vehicle wait resumes where it stood
    EXPECT_FALSE(skins->IsLending());
    // A full start wait from here is enough however much of it had been counted before the lend.
    TickSeconds(GlobalStat::VehicleTimeLimitTimeSpawnStart + 1);
    EXPECT_NE(vehicles->cloneVehicle, nullptr);
}

TEST_F(Spawners, AClosedGateRemovesWhatIsOnTheFloorAndALevelUpOpensIt) {
    auto* vehicles = AddSpawner<SpawnVehicleTimeLimit>("Vehicles");
    world->Tick(1.0f / 60.0f);
    EXPECT_FALSE(vehicles->unlocked);
    // The whole start wait passes behind the closed gate and must bring nothing.
    TickSeconds(GlobalStat::VehicleTimeLimitTimeSpawnStart + 1);
    EXPECT_EQ(vehicles->cloneVehicle, nullptr);
    store->SetInt(StoreKey::CurrentFundingLevelMap(0), 1);
    // The level is written first, because this check goes by the stored value.
    CheckTimedSpawnsUnlock(world->context());
    EXPECT_TRUE(vehicles->unlocked);
    TickSeconds(GlobalStat::VehicleTimeLimitTimeSpawn + 1);  // the wait starts when the gate opens
    EXPECT_NE(vehicles->cloneVehicle, nullptr);
    store->SetInt(StoreKey::CurrentFundingLevelMap(0), 0);  // a reset map closes it again
    // No frame runs in between: closing the gate must clear the floor within this call.
    vehicles->CheckUnlock();
    EXPECT_EQ(vehicles->cloneVehicle, nullptr);
}

}  // namespace
