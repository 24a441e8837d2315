// The dirty floor: when rubbing pays, when the floor counts as clean, the full
// floor that keeps customers from the tables, and the robot that drives until
// its battery is empty, parks at its dock and charges while the game is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bots/BotController.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/StoreKey.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"
#include "stations/DiningTableStation.h"
#include "stations/InputLocation.h"
#include "stations/Item.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"
#include "venues/CleanBot.h"
#include "venues/CleanableFloor.h"
#include "venues/MessSpot.h"

namespace {

class Cleaning : public testing::Test {
  protected:
    // The store and the clock are made once per test and the world separately, so a test can drop
    // the world and build another on the same store, like closing and reopening the game.
    void SetUp() override {
        store = gameworld::FreshStore();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 1, 12));
        gameworld::RegisterComponents();
        MakeWorld();
    }
    void MakeWorld() {
        world = gameworld::Make(testfiles::FixtureDir("stations"), {.physics = true, .nav = false});
        world->SetStore(store);
        world->SetClock(clock);
        // A fixed seed makes random choices, such as a robot's turns, the same on each run.
        world->random().Seed(3);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    // The cast cuts off part frames, so one frame is added to cover the requested time: 0.5 s
    // gives 31 frames.
    void TickSeconds(float s) { Tick(static_cast<int>(s * 60.0f) + 1); }

    // A 10 x 10 floor whose stored meter is `storedDirt`, started.
    CleanableFloor* MakeFloor(int storedDirt, float maxDirt = 1000) {
        // The meter is stored before the floor exists, because the floor takes it from the store
        // when it starts. That happens on the caller's first Tick, so a test can still change
        // fields such as blockFloors after this call.
        store->SetInt(StoreKey::FloorDirt(0), storedDirt);
        engine::Object* plane = world->CreateObject("Plane");
        auto* mesh = plane->AddComponent<engine::MeshRenderer>();
        mesh->model = "plane";
        mesh->scale = engine::Vector3(10, 1, 10);
        engine::Object* o = world->CreateObject("Floor");
        floor = o->AddComponent<CleanableFloor>();
        floor->floorRenderer = mesh;
        floor->maxDirtMeter = maxDirt;
        floor->dirtTileSize = 32;
        floor->textureScale = engine::Vector2(2, 2);
        floor->keepCleanTime = 30;
        // With no increase over time, the meter moves only through cleaning or the test's own
        // writes, which lets the tests compare exact values.
        floor->dirtIncreaseSpeed = 0;
        return floor;
    }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::World> world;
    CleanableFloor* floor = nullptr;
};

// How many times the reward pays while the meter falls from `from` to `to`.
int Payments(CleanableFloor& floor, float from, float to, float step) {
    int paid = 0;
    for (float m = from; m >= to; m -= step) {
        const bool before = floor.cleanClaimReward;
        floor.dirtMeter = m;
        floor.HandleCleanReward(nullptr, nullptr, false);
        paid += !before && floor.cleanClaimReward;
    }
    return paid;
}

TEST_F(Cleaning, RubbingPaysOncePerTwoPercentWindowOfTheMeter) {
    // Two percent of 1000 is 20, so a fall from 1000 to 900 enters the windows at 1000, 980, 960,
    // 940, 920 and 900. In the second case the last value tried is 980.5, which already lies in
    // the window at 980. With a maximum of 100 or 50 the flag never drops, so the whole fall pays
    // once.
    struct Case {
        const char* name;
        float max, from, to, step;
        int payments;
    } cases[] = {
        {"1000: a window every 20, entered six times", 1000, 1000, 900, 0.5f, 6},
        {"1000: falling fast through one window still pays it once", 1000, 1000, 980, 1.5f, 2},
        {"1000: staying inside a window pays once", 1000, 981.9f, 980, 0.1f, 1},
        {"100: the step is 2, the window never closes", 100, 100, 0, 0.5f, 1},
        {"50: likewise", 50, 50, 0, 0.25f, 1},
    };
    MakeFloor(0);
    Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        floor->maxDirtMeter = c.max;
        // A case can end inside a window with the flag still set. Without this reset the first
        // payment of the next case would go uncounted.
        floor->cleanClaimReward = false;
        EXPECT_EQ(Payments(*floor, c.from, c.to, c.step), c.payments);
    }
}

TEST_F(Cleaning, RewardsGrowWithTheFundingLevelAndDoublePerMap) {
    // The expected sums fit base x level x 2^map: 2 x 3 x 2 = 12, 4 x 3 x 2 = 24 and 2 x 5 x 4 =
    // 40.
    struct Case {
        int map, level;
        float base;
        int money;
    } cases[] = {
        {1, 3, 2, 12},  // a reward while cleaning
        {1, 3, 4, 24},  // a bundle of the finishing shower
        {0, 0, 2, 0},   // nothing before the first level
        {2, 5, 2, 40},
    };
    auto* map = world->CreateObject("Map")->AddComponent<MapController>();
    MakeFloor(0);
    Tick();
    for (const Case& c : cases) {
        map->currentMap = c.map;
        map->funding.currentFundingLevel = c.level;
        EXPECT_EQ(floor->GetMoneyRewardClean(c.base), c.money) << "map " << c.map << ", level " << c.level;
    }
}

TEST_F(Cleaning, TheFloorIsCleanOnceTheUncoveredShareTimesTheCompleteRateIsRubbedOff) {
    MakeFloor(1000);
    // Furniture over 40 % of the floor: 60 % uncovered, 90 % of that to rub off = 54 %.
    engine::Object* sofa = world->CreateObject("Sofa");
    auto* block = sofa->AddComponent<CleanBlock>();
    // 8 x 5 covers 40 of the floor's 100 square units. The block and the rate must be set before
    // the first Tick, when the floor works out currentCoverRate.
    block->size = engine::Vector2(8, 5);
    floor->blockFloors = {block};
    floor->completeRate = 0.9f;
    Tick();
    ASSERT_NEAR(floor->currentCoverRate, 0.54f, 1e-4f);

    // A brush that wipes whole rows, one row at a time from the bottom.
    const int w = floor->m_dirtyTexture->width(), h = floor->m_dirtyTexture->height();
    DirtImage brush;
    brush.width = w;
    brush.height = 1;
    brush.pixels.assign(static_cast<size_t>(w), engine::Rgba8{255, 255, 255, 255});
    bool sawClean = false;
    for (int row = 0; row < h && !sawClean; ++row) {
        // The brush is one texture row high and as wide as the texture. The coordinate is the
        // middle of the row, so each call wipes a new row and doesn't straddle two.
        floor->Clean(brush, engine::Vector2(0.5f, (static_cast<float>(row) + 0.5f) / static_cast<float>(h)),
                     false);
        const float rubbed = (floor->dirtAmountTotal - floor->currentDirtAmount) / floor->dirtAmountTotal;
        if (rubbed < 0.54f) {
            EXPECT_TRUE(floor->cleaning) << "row " << row;
            // The meter shows progress towards the 54 % mark and not towards the whole floor: with
            // 27 % rubbed off it reads 500 of 1000.
            EXPECT_NEAR(floor->dirtMeter, (1 - rubbed / 0.54f) * 1000, 0.5f) << "row " << row;
        } else {
            sawClean = true;
            EXPECT_FALSE(floor->cleaning);
            EXPECT_EQ(floor->dirtMeter, 0);
            // No tick has passed since the last wipe, so the countdown still holds its full value
            // and can be compared exactly.
            EXPECT_EQ(floor->timeKeepCleanCount, floor->keepCleanTime);
            // Dirt goes away a row at a time, so the mark may be passed by at most one row's
            // share, 1/h, plus a little rounding.
            EXPECT_LT(rubbed, 0.54f + 1.0f / static_cast<float>(h) + 1e-3f)
                << "clean as soon as it reached the mark";
        }
    }
    EXPECT_TRUE(sawClean);
    // The values reach the store on a tick. That tick also moves the countdown, so the stored time
    // is compared with the field and not with keepCleanTime.
    Tick();
    EXPECT_EQ(store->GetInt(StoreKey::FloorDirt(0), -1), 0);
    EXPECT_FLOAT_EQ(store->GetFloat(StoreKey::FloorKeepCleanTime(0), -1), floor->timeKeepCleanCount);
}

// The refusals have an order: a full floor comes before litter and a taken seat. The floor counts
// as full at 1000 but not at 999, so a single unit switches to the table's own reason.
TEST_F(Cleaning, AFullFloorTurnsCustomersAwayFromTablesBeforeLitterOrSeats) {
    struct Case {
        const char* name;
        float dirt;
        bool litter, seatTaken;
        bool comes;
        EReasonCantMove reason;
    } cases[] = {
        {"full floor, clean table", 1000, false, false, false, EReasonCantMove::FloorDirty},
        {"full floor wins over litter", 1000, true, false, false, EReasonCantMove::FloorDirty},
        {"full floor wins over a taken seat", 1000, false, true, false, EReasonCantMove::FloorDirty},
        {"almost full: litter is the reason", 999, true, false, false, EReasonCantMove::NeedClean},
        {"almost full: the customer sits", 999, false, false, true, EReasonCantMove::None},
    };
    MakeFloor(0);
    engine::Object* t = world->CreateObject("Table");
    auto* table = t->AddComponent<DiningTableStation>();
    table->Unlocked = true;
    engine::Object* seat = world->CreateObject("Seat", &t->transform);
    table->inputLocationsCustomer = {seat->AddComponent<InputLocation>()};
    Item* litter = world->CreateObject("Litter")->AddComponent<Item>();
    BotController* other = world->CreateObject("Other")->AddComponent<BotController>();
    other->unitType = UnitType::Customer;
    Tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        floor->dirtMeter = c.dirt;
        // Clears what the previous case left on the table and the seat. No world tick runs between
        // the cases, so the meter set above stays as written.
        table->currentOutput.clear();
        if (c.litter) table->currentOutput.push_back(litter);
        table->inputLocationsCustomer[0]->listBot.clear();
        if (c.seatTaken) table->inputLocationsCustomer[0]->AddBot(other);
        // A new customer for each case, so reasonCantMove can't carry over an earlier answer.
        BotController* customer = world->CreateObject("Customer")->AddComponent<BotController>();
        customer->unitType = UnitType::Customer;
        EXPECT_EQ(table->CanMoveTo(customer), c.comes);
        EXPECT_EQ(customer->reasonCantMove, c.reason);
    }
}

TEST_F(Cleaning, AnEmptyBatteryParksTheRobotAtItsDockAndItChargesWhileTheGameIsClosed) {
    MakeFloor(1000);
    engine::Object* statsObject = world->CreateObject("Stats");
    auto* stats = statsObject->AddComponent<PlayerStatManager>();
    stats->cleanBotMaxBattery = 100;
    stats->cleanBotConsumeSpeed = 2;
    stats->cleanBotRechargeSpeed = 1;
    engine::Object* d = world->CreateObject("Dock");
    d->transform.SetPosition(engine::Vector3(3, 0, 0));
    auto* dock = d->AddComponent<CleanBotChargeDock>();
    engine::Object* place = world->CreateObject("BotPlace", &d->transform);
    dock->botPlace = &place->transform;
    engine::Object* r = world->CreateObject("Robot");
    r->transform.SetPosition(engine::Vector3(3, 0, 0));
    r->AddComponent<engine::Rigidbody>();
    r->AddComponent<engine::CapsuleCollider>()->radius = 0.4f;
    auto* robot = r->AddComponent<CleanBot>();
    robot->StartDirection = engine::Vector3(-1, 0, 0);
    robot->cleanSpeed = 100;
    // The dock has to know its robot, as it reports through BotParked whether the robot is back.
    dock->cleanBot = robot;
    Tick();
    stats->cleanBotUnlocked = true;
    // Set after the first Tick, because the manager takes its battery from the store when it
    // starts, as the reopened worlds below show. At 2 units a second, 3 units last 1.5 s.
    stats->cleanBotCurrentBattery = 3;  // a second and a half of driving

    robot->StartMove();
    TickSeconds(0.5f);
    EXPECT_TRUE(stats->cleanBotOut);
    EXPECT_LT(r->transform.position().x, 2.5f) << "it drives off";
    EXPECT_LT(floor->dirtMeter, 1000);
    // About two seconds of driving in all, half a second more than the battery holds, so the robot
    // has run dry and been put back by now.
    TickSeconds(1.5f);
    EXPECT_FALSE(robot->activated);
    EXPECT_FALSE(stats->cleanBotOut);
    EXPECT_EQ(stats->cleanBotCurrentBattery, 0) << "never below empty";
    EXPECT_LT(glm::distance(r->transform.position(), place->transform.position()), 1e-3f)
        << "back at its dock";
    EXPECT_TRUE(dock->BotParked());
    EXPECT_EQ(store->GetInt(StoreKey::CleanBotBattery, -1), 0);

    // Closed, then opened again later (or with the clock set back).
    struct Case {
        const char* name;
        int64_t seconds;
        float battery;
    } cases[] = {
        {"40 s later: 40 units back", 40, 40},
        {"the clock set back an hour: still empty, not below", -3600, 0},
        {"a day later: full, no more", 86400, 100},
    };
    // Destroys the running world first, as closing the game would. The store and the clock live on
    // outside it.
    world.reset();
    const engine::DateTime closed = clock->Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from an empty battery, since the world of the case before it has
        // charged the stored one.
        store->SetInt(StoreKey::CleanBotBattery, 0);
        clock->Set(closed.AddSeconds(c.seconds));
        MakeWorld();
        // The reopened world has no dock, robot or floor: the charge comes from the clock and the
        // stats alone. At 1 unit a second 40 s give 40, a day is capped at the maximum of 100, and
        // a negative span gives 0.
        auto* again = world->CreateObject("Stats")->AddComponent<PlayerStatManager>();
        again->cleanBotMaxBattery = 100;
        again->cleanBotRechargeSpeed = 1;
        Tick();
        EXPECT_FLOAT_EQ(again->cleanBotCurrentBattery, c.battery);
        world.reset();
    }
}

TEST_F(Cleaning, TheRobotTurnsAtTheEdgeOfTheFloorItCleans) {
    MakeFloor(1000);  // 10 x 10 and no walls: an open door on every side
    auto* stats = world->CreateObject("Stats")->AddComponent<PlayerStatManager>();
    engine::Object* r = world->CreateObject("Robot");
    // One unit from the edge at x = 5 and heading for it at speed 4, so the robot gets there in
    // about a quarter of a second. With no walls, a collision can't be what turns it round.
    r->transform.SetPosition(engine::Vector3(4, 0, 0));
    r->AddComponent<engine::Rigidbody>();
    r->AddComponent<engine::CapsuleCollider>()->radius = 0.4f;
    auto* robot = r->AddComponent<CleanBot>();
    robot->StartDirection = engine::Vector3(1, 0, 0);  // straight at the edge
    robot->MoveSpeed = 4;
    Tick();
    stats->cleanBotUnlocked = true;
    stats->cleanBotCurrentBattery = 100;
    robot->StartMove();
    float farthest = 0;
    for (int f = 0; f < 60 * 20; ++f) {
        Tick();
        const engine::Vector3 p = r->transform.position();
        // Keeps the largest distance along either axis over 20 s of driving, so a brief trip over
        // any side would show. The check on `activated` rules out that the robot stayed inside
        // merely because it had stopped.
        farthest = std::max({farthest, std::abs(p.x), std::abs(p.z)});
    }
    EXPECT_TRUE(robot->activated);
    EXPECT_LT(farthest, 5.0f) << "it never left the floor";
}

TEST_F(Cleaning, AMessSpotIsCleanAfterTwoSecondsOfStandingThereInAsManyVisitsAsItTakes) {
    engine::Object* o = world->CreateObject("Lounger");
    o->SetActive(false);  // wakes as a loaded scene's would, with its fields set
    auto* spot = o->AddComponent<MessSpot>();
    engine::Object* mess = world->CreateObject("Mess", &o->transform);
    engine::Object* zone = world->CreateObject("Zone", &o->transform);
    zone->transform.SetLocalScale(engine::Vector3(2, 1, 2));
    spot->interactionObject = mess;
    spot->colliderInteract = zone;
    o->SetActive(true);
    BotController* staff = world->CreateObject("Staff")->AddComponent<BotController>();
    staff->unitType = UnitType::Staff;
    Tick();
    spot->CheckClean(true);
    // Ticks and asks once per frame, as a staff member standing there would, and returns the last
    // answer. Each question adds to the cleaning time, so ticks without one count as being away.
    auto stand = [&](float seconds) {
        bool clean = false;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Tick();
            clean = spot->CanGetItem(static_cast<const Carrier&>(*staff));
        }
        return clean;
    };
    EXPECT_FALSE(stand(1.5f));
    Tick(180);  // away for three seconds: what was done is kept
    // The absence neither finished the spot nor wiped out the 1.5 s already done. The 0.6 s that
    // follow complete the two seconds only if that time was kept.
    EXPECT_FALSE(spot->CanGetItem(static_cast<const Carrier&>(*staff)));
    EXPECT_TRUE(stand(0.6f));
    EXPECT_FALSE(spot->NeedClean);
    EXPECT_EQ(zone->transform.localScale(), engine::Vector3(0)) << "nobody is drawn to a clean spot";
    // The mess object is hidden on the next tick after the spot becomes clean, so its state is
    // checked only after this one.
    Tick();
    EXPECT_FALSE(mess->activeSelf());

    spot->CheckClean(true);  // messy again: from the start, with its zone back
    EXPECT_TRUE(mess->activeSelf());
    EXPECT_EQ(zone->transform.localScale(), engine::Vector3(2, 1, 2));
    // One second is too short from a fresh start, but would be enough if the two seconds of the
    // earlier cleaning still counted.
    EXPECT_FALSE(stand(1.0f));
}

}  // namespace
