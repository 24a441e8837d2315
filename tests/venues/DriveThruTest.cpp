// The drive-thru and its road on a small map: a window fed from one kitchen,
// a straight road from far south to the window and on to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bots/ActionQueueUp.h"
#include "bots/BotTask.h"
#include "bots/TaskGroupController.h"
#include "bots/TaskManager.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "stations/BoxItem.h"
#include "stations/CarPickUpStation.h"
#include "stations/MoneyPile.h"
#include "stations/Payout.h"
#include "stations/PrefabRegistry.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"
#include "venues/Car.h"
#include "venues/DriveThruStation.h"
#include "venues/RoadController.h"
#include "venues/RoadNode.h"
#include "venues/RoadNodeMover.h"

namespace drivethrutest {

// Price of one chicken, entered in the price list during SetUp; a packed box holds two, so it is
// worth 20 before bonuses.
constexpr int kChickenPrice = 10;

// Gives each test a fresh world and store with the same random seed, so draws repeat from run to
// run. Wallet and MapManager exist and the order table is filled before the scene loads; window
// and road are looked up after one frame has run.
class DriveThru : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        gameworld::RegisterComponents();
        const std::string assets = testfiles::FixtureDir("venues/drivethru");
        world = gameworld::Make(assets, {.physics = true, .nav = false});
        world->SetStore(store);
        world->random().Seed(11);
        world->CreateObject("Resources")->AddComponent<Wallet>();
        maps = world->CreateObject("Maps")->AddComponent<MapManager>();
        // The upper end of a range is never drawn, so {1, 2} gives 1 every time.
        SetOrders({{0, {1, 2}}});  // one box a car
        std::string error;
        const std::string text = testfiles::ReadFile(assets + "/maps/DriveThruTest.json");
        ASSERT_TRUE(world->LoadSceneFromJson("DriveThruTest", text, &error)) << error;
        Tick();
        window = world->Find("DriveThru")->GetComponent<DriveThruStation>();
        road = world->Find("Road")->GetComponent<RoadController>();
        ASSERT_TRUE(window && road);
        world->context().Get<PrefabRegistry>()->thisMapPrice.listOfPrice.push_back(
            {kChickenPrice, EItemId::FriedChicken, "Chicken"});
    }
    // maps, window and road point into this world and dangle once it is reset, so nothing may use
    // them afterwards.
    void TearDown() override { world.reset(); }

    // Replaces the whole list with one table, so rows from an earlier call do not linger. A test
    // may call it again midway: the next DrawOrderCount already reads the new rows.
    void SetOrders(std::vector<FundingLevelOrder> rows) {
        MapOrderItemCfgStr table;
        table.fundingLevelOrders = std::move(rows);
        maps->mapOrderItemDataDriveThru.mapOrderItemCfgStrings.assign(1, table);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    // Turns seconds into whole frames of 1/60 s, dropping any part frame: 12 s is 720 frames.
    void TickSeconds(float s) { Tick(static_cast<int>(s * 60)); }
    // Cooked chicken in the window's pool, as a robot would leave it.
    void Stock(int n) {
        // Two chickens fill a box, so Stock(2) yields one box and Stock(4) two. Each piece is
        // handed to the window first and then moved to the spot the window names for it.
        for (int i = 0; i < n; ++i) {
            Item* item =
                world->context().Get<PrefabRegistry>()->GetItem(EItemId::FriedChicken)->GetComponent<Item>();
            window->AddItem(item);
            item->transform().SetPosition(window->GetInputItemLocation(item));
        }
    }
    // Goes by the location a car has taken, not by its position on the road; null means no car is
    // stopped at the window.
    Car* CarAtWindow() const {
        for (Car* c : road->cars)
            if (c && c->location == window) return c;
        return nullptr;
    }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::unique_ptr<engine::World> world;
    MapManager* maps = nullptr;
    DriveThruStation* window = nullptr;
    RoadController* road = nullptr;
};

TEST_F(DriveThru, TheRoadNeverHoldsMoreCarsThanItsMost) {
    // Nothing is packed, so every car stays: the road fills to its most and no further.
    size_t most = 0;
    // Thirty seconds, checked on every frame so that even a brief extra car fails. The check after
    // the loop is needed too, since a road that stayed empty would pass the upper bound.
    for (int f = 0; f < 60 * 30; ++f) {
        Tick();
        most = std::max(most, road->cars.size());
        ASSERT_LE(road->cars.size(), static_cast<size_t>(road->MaxCarCount));
    }
    EXPECT_EQ(most, static_cast<size_t>(road->MaxCarCount));
}

TEST_F(DriveThru, ACarWaitsBehindTheOneAheadAndMovesUpWhenItLeaves) {
    TickSeconds(12);
    Car* first = CarAtWindow();
    ASSERT_NE(first, nullptr) << "the first car stopped at the window";
    ASSERT_GE(road->cars.size(), 2u);
    Car* second = road->cars[1];
    // Cars drive toward larger z, so the gap between centres is positive while the first car is
    // ahead.
    const float gap = first->transform().position().z - second->transform().position().z;
    EXPECT_TRUE(second->roadMover->IsObstacleForward);
    // Half a car is 1.8, so two cars touch when their centres are 3.6 apart.
    EXPECT_GT(gap, 3.6f) << "no overlap with the car ahead";
    // The ray meets the rear of the car ahead, half a car behind its centre.
    EXPECT_LE(gap, second->roadMover->queueLookAhead + 1.8f + 0.2f) << "waiting close behind";
    const float waitingAt = second->transform().position().z;
    // The position must be exactly the same a second later, which rules out a slow creep as well
    // as a full move.
    TickSeconds(1);
    EXPECT_FLOAT_EQ(second->transform().position().z, waitingAt) << "still waiting";

    // Stocked only now, so the second car's wait above can only end through the first one being
    // served.
    Stock(2);  // one box
    TickSeconds(3);
    EXPECT_GT(window->locationMoney->CurMoney, 0) << "the first car took its box and paid";
    EXPECT_EQ(CarAtWindow(), second) << "the next car moved up to the window";
}

TEST(RoadNodeLinks, ABranchSendsSuccessiveCarsDownItsLinksInTurn) {
    engine::World world;
    RoadNode* a = world.CreateObject("A")->AddComponent<RoadNode>();
    RoadNode* b = world.CreateObject("B")->AddComponent<RoadNode>();
    RoadNode* c = world.CreateObject("C")->AddComponent<RoadNode>();
    RoadNodeLinks* links = a->gameObject()->AddComponent<RoadNodeLinks>();
    EXPECT_EQ(a->GetNextNode(), nullptr) << "no links: a dead end";
    links->linkedNodes = {b, c};
    // Values in a braced list are evaluated left to right, so the three calls run in the order
    // they are compared.
    const std::vector<RoadNode*> taken = {a->GetNextNode(), a->GetNextNode(), a->GetNextNode()};
    EXPECT_EQ(taken, (std::vector<RoadNode*>{c, b, c})) << "the second link first, then in turn";
    // The list shrinks after several turns were taken; the turn must still land on the one link
    // left, however often it is asked.
    links->linkedNodes = {b};
    EXPECT_EQ(a->GetNextNode(), b);
    EXPECT_EQ(a->GetNextNode(), b);
}

TEST_F(DriveThru, OrderSizesComeFromTheFundingLevelsRow) {
    struct Case {
        std::vector<FundingLevelOrder> rows;
        int level;
        std::array<int, 2> range;
    };
    const Case cases[] = {
        {{{0, {1, 3}}, {5, {2, 4}}}, 0, {1, 3}},
        {{{0, {1, 3}}, {5, {2, 4}}}, 3, {2, 4}},  // the first row at or above the level
        {{{0, {1, 3}}, {5, {2, 4}}}, 9, {2, 4}},  // beyond the table: its last row
        {{}, 2, {0, 0}},                          // no table: an empty order
    };
    for (const Case& c : cases) {
        MapOrderItemCfgStr table;
        table.fundingLevelOrders = c.rows;
        // At level 3 the row for 0 is too low and the row for 5 is the first to reach it, giving
        // {2, 4}; at level 9 no row reaches it and the last one serves.
        EXPECT_EQ(RoadController::OrderCountRange(table, c.level), c.range) << "level " << c.level;
    }

    SetOrders({{0, {1, 3}}});
    std::set<int> drawn;
    // With 200 draws both counts turn up, and the fixed seed keeps the result the same in every
    // run.
    for (int i = 0; i < 200; ++i) drawn.insert(road->DrawOrderCount());
    EXPECT_EQ(drawn, (std::set<int>{1, 2})) << "from 1 up to but not including 3";
    // Level 40 lies beyond the table, so its last row {4, 4} applies. Here the upper bound counts
    // after all, as there is nothing else to draw.
    store->SetInt(StoreKey::CurrentFundingLevelMap(0), 40);
    SetOrders({{0, {1, 3}}, {5, {4, 4}}});
    EXPECT_EQ(road->DrawOrderCount(), 4) << "equal bounds give that count";
}

TEST_F(DriveThru, EachCarPaysTheWindowsRateForWhatItsBoxHolds) {
    PayoutBonuses bonuses{.currentBonusIncome = 1.5f, .currentBonusPrice = 0.2f};
    // The context is handed the address of a local, so it is withdrawn below before this test
    // returns; the world lives on until TearDown.
    world->context().Provide(&bonuses);
    window->profitMultiplier = 10;
    Stock(4);  // two boxes, one for each of the first two cars
    TickSeconds(25);
    world->context().Withdraw(&bonuses);
    // Two chickens in a box: floor(income x (price bonus + 1 + markup / 100) x worth) = 39.
    const int worth = 2 * kChickenPrice;
    // 1.5 x (0.2 + 1 + 0.1) is 1.95, and 1.95 x 20 is 39. Dividing by 100.0 matters: in whole
    // numbers 10 / 100 would be 0 and the markup would vanish.
    const int each = static_cast<int>(1.5 * (0.2f + 1 + 10 / 100.0) * worth);
    ASSERT_EQ(each, 39);
    EXPECT_EQ(window->locationMoney->CurMoney, 2 * each) << "the second car had a box of its own";
}

// A car hides the box it took until it pays; the window's next box must be another.
TEST_F(DriveThru, TheNextBoxIsNeverOneACarStillHolds) {
    PrefabRegistry* templates = world->context().Get<PrefabRegistry>();
    engine::Object* taken = templates->GetBox(0);
    ASSERT_NE(taken, nullptr);
    // Switched off as a car would do it; being inactive must not make the box count as free again.
    taken->SetActive(false);
    engine::Object* next = templates->GetBox(0);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, taken);
    EXPECT_EQ(next->GetComponent<BoxItem>()->idOfBox, 0);
}

TEST_F(DriveThru, AnEmptyOrderDrivesOnAtOnceAndPaysNothing) {
    // Equal bounds give that count, so each order drawn is for 0 boxes.
    SetOrders({{0, {0, 0}}});
    Stock(2);
    // Past the 12 seconds after which another test finds the first car stopped here, so an empty
    // window means the car drove on rather than that none has come yet.
    TickSeconds(14);
    EXPECT_EQ(CarAtWindow(), nullptr) << "no car waits for nothing";
    EXPECT_EQ(window->currentOutput.size(), 1u) << "the packed box still waits";
    EXPECT_EQ(window->locationMoney->CurMoney, 0);
}

TEST_F(DriveThru, ThePlayerCannotTakeAPackedBox) {
    road->roads.clear();  // no cars: the box stays at the window
    Stock(2);
    TickSeconds(3);
    ASSERT_EQ(window->currentOutput.size(), 1u);
    auto* box = dynamic_cast<BoxItem*>(window->currentOutput[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isClosed);
    EXPECT_FALSE(window->CanGetItem(UnitType::Player));
    EXPECT_FALSE(window->CanGetItem(UnitType::Staff));
    // A refused request must also leave the output as it was, which the size check after it
    // confirms.
    EXPECT_EQ(window->GetItemOutput(UnitType::Player, EItemId::Box), nullptr);
    EXPECT_EQ(window->currentOutput.size(), 1u);
    EXPECT_TRUE(window->CanGetItem(UnitType::Customer)) << "a car may";
}

TEST_F(DriveThru, AnEmptyPoolSendsStaffFromItsKitchenToQueueAtThisWindow) {
    road->roads.clear();
    // Two frames for the window to find its pool empty and post the delivery.
    Tick(2);
    ASSERT_FALSE(window->getInput.empty());
    TaskManager* queue = world->context().Get<TaskGroupController>()->GetTaskManager(0);
    ASSERT_NE(queue, nullptr);
    BotTask* task = nullptr;
    for (BotTask* t : queue->tasks)
        if (t && t->source == window) task = t;
    ASSERT_NE(task, nullptr) << "a delivery task for the window";
    EXPECT_EQ(task->taskType, TaskType::Deliver);
    // The first and third actions are the two queues, kitchen then window; the casts below rely on
    // that order.
    ASSERT_EQ(task->botAction.size(), 4u);
    auto* toKitchen = dynamic_cast<ActionQueueUp*>(task->botAction[0]);
    auto* toWindow = dynamic_cast<ActionQueueUp*>(task->botAction[2]);
    ASSERT_TRUE(toKitchen && toWindow);
    EXPECT_EQ(toKitchen->location, world->Find("Kitchen")->GetComponent<Station>());
    EXPECT_EQ(toKitchen->moveInput, 1) << "at the kitchen's pick-up side";
    EXPECT_EQ(toWindow->location, window) << "this window, not any of its kind";
    EXPECT_EQ(toWindow->typeLocation, StationType::DriveThru);
    // The pool is still empty and the task still open, so a window that posted again on each frame
    // would show up here as duplicates.
    Tick(10);
    size_t open = 0;
    for (BotTask* t : queue->tasks) open += t && t->source == window;
    EXPECT_EQ(open, 1u) << "one task per food kind while it is open";
}

}  // namespace drivethrutest
