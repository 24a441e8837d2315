// Customers on a small fast-food map: the spawner's pace and cap, the queue at
// a plain counter, the order drawn by funding level and its bubble, the walk
// out through the door back to the pool, and the speech bubble of a full table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "BotsTestEnv.h"
#include "bots/CustomerController.h"
#include "bots/CustomerSpawner.h"
#include "bots/Door.h"
#include "bots/UIMessage3D.h"
#include "bots/UIOrder3D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/Colliders.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/WorldLabel.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StringTable.h"
#include "stations/NotifyItemPool.h"
#include "stations/PrefabRegistry.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"

namespace {

using botstest::ReadFile;

// A dining table that serves one meal in half a second, or refuses everyone as full.
class TestTable : public Station {
    SS_COMPONENT(TestTable)
  public:
    bool full = false;
    int frames = 0;
    bool CanMoveTo(Carrier* bot) override {
        if (!full) return true;
        // The reason is left on the robot before the refusal; the customer's speech bubble takes
        // its text from it.
        bot->SetReasonCantMove(EReasonCantMove::FullSlot);
        return false;
    }
    void HandleWorking(Carrier& worker) override {
        // `frames` counts calls over the table's whole life and is not reset: the first meal takes
        // 30 frames, and any later call completes at once. The reference cast throws if the worker
        // is not a BotController.
        if (++frames >= 30) dynamic_cast<BotController&>(worker).CompleteWorking();
    }
};

std::string CustomerAssets() {
    return botstest::Assets() + "/customers";
}

// World for whole customer visits: the spawner `game` sends customers to `counter`, on to `table`
// and out through the entrance back to the pool. It builds its own world because these tests use
// another asset folder than Env. Tests adjust the spawner, table or stock after Load and before
// the first tick, so that the first customer already meets the changed setup.
class CustomerTest : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        gameworld::RegisterComponents();
        // The map's "Table" object carries this type, so it has to be registered before the scene
        // is loaded.
        engine::ComponentRegistry::Global().Add<TestTable>();
        world = gameworld::Make(CustomerAssets());
        world->SetStore(store);
        // A fixed seed makes the drawn orders the same on every run.
        world->random().Seed(5);
        ObjectPoolManager::Of(*world);
    }
    void TearDown() override { world.reset(); }
    void Load(int fundingLevel = 0) {
        store->SetInt(StoreKey::CurrentFundingLevelMap(0), fundingLevel);
        std::string error;
        ASSERT_TRUE(world->LoadSceneFromJson("CustomersTest",
                                             ReadFile(CustomerAssets() + "/maps/CustomersTest.json"), &error))
            << error;
        // These pointers are borrowed from the world and stop being valid when TearDown resets it.
        game = world->context().Get<CustomerSpawner>();
        ASSERT_NE(game, nullptr);
        counter = Find<Station>("Counter");
        table = Find<TestTable>("Table");
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(table, nullptr);
    }
    template <class T>
    T* Find(const char* path) {
        // Null stands for a missing object as well as for an object without that component.
        engine::Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    template <class F>
    bool TickUntil(F done, float seconds) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    void Stock(int n) {
        for (int i = 0; i < n; ++i) {
            Item* item = world->Instantiate("chicken")->GetComponent<Item>();
            // Added first and placed second, because the position is asked for an item that is
            // already on the stack.
            counter->AddItemOutput(item);
            item->transform().SetPosition(counter->GetOutputItemPosition(item));
        }
    }
    // Returns null when nobody spawned in time, so callers assert on the result before using it.
    CustomerController* FirstCustomer(float seconds = 3) {
        TickUntil([&] { return !game->ListCustomer.empty(); }, seconds);
        return game->ListCustomer.empty() ? nullptr : game->ListCustomer.front();
    }
    static std::string CountText(const ItemOrderCustomer3D* row) { return row->txtCount->text; }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::unique_ptr<engine::World> world;
    CustomerSpawner* game = nullptr;
    Station* counter = nullptr;
    TestTable* table = nullptr;
};

TEST_F(CustomerTest, SpawnsOnItsCountdownUpToTheCapAndResumesWhenOneLeaves) {
    // With a countdown of 60 frames plus one, attempts fall near frames 61, 122 and 183. The
    // checks at 55, 65, 120 and 130 frames lie on either side of the first two.
    Load();
    // An attempt comes each time the 1 s countdown has run out (one frame later).
    Tick(55);
    EXPECT_TRUE(game->ListCustomer.empty());
    Tick(10);
    EXPECT_EQ(game->ListCustomer.size(), 1u);
    Tick(55);
    EXPECT_EQ(game->ListCustomer.size(), 1u);
    Tick(10);
    EXPECT_EQ(game->ListCustomer.size(), 2u);
    ASSERT_TRUE(TickUntil([&] { return game->ListCustomer.size() == 3u; }, 1.1f));
    const float standing = game->TimeInterval;
    // Four seconds would be enough for several more attempts if the cap did not hold.
    Tick(240);
    EXPECT_EQ(game->ListCustomer.size(), 3u);
    EXPECT_FLOAT_EQ(game->TimeInterval, standing);  // at the cap the clock stands still

    CustomerController* gone = game->ListCustomer.front();
    // Called directly in place of a walk out: the customer is off the list and inactive at once,
    // before any further frame.
    game->CustomerComplete(gone);
    EXPECT_FALSE(gone->gameObject()->activeSelf());
    EXPECT_EQ(game->ListCustomer.size(), 2u);
    EXPECT_TRUE(TickUntil([&] { return game->ListCustomer.size() == 3u; }, 1.1f));
    // The returned customer is the one the pool hands out again.
    EXPECT_TRUE(gone->gameObject()->activeSelf());
}

TEST_F(CustomerTest, NoCounterDishMeansNoCustomer) {
    Load();
    counter->itemOutput = EItemId::RawChicken;  // nothing the kitchens make
    // Long enough for three attempts, each of which finds no dish to order.
    Tick(200);
    EXPECT_TRUE(game->ListCustomer.empty());
    EXPECT_GT(game->TimeInterval, 0);  // failed attempts still restart the countdown
}

TEST_F(CustomerTest, CustomersQueueAtTheCounterAtSpacingBotIntervals) {
    Load();
    ASSERT_TRUE(TickUntil([&] { return game->ListCustomer.size() == 3u; }, 4));
    // Time for all three to walk up. Nothing is stocked, so no order is filled and the line does
    // not move on.
    Tick(60 * 8);
    const engine::Vector3 head = Find<InputLocation>("Counter/Guest0")->transform().position();
    for (size_t k = 0; k < 3; ++k) {
        // The line runs from the guest point towards negative z: customer k stands k * SpacingBot
        // behind the head, in spawn order.
        const engine::Vector3 want =
            head - engine::Vector3(0, 0, counter->SpacingBot * static_cast<float>(k));
        const engine::Vector3 at = game->ListCustomer[k]->transform().position();
        EXPECT_NEAR(at.x, want.x, 0.4f) << k;
        EXPECT_NEAR(at.z, want.z, 0.4f) << k;
    }
}

struct SizeCase {
    int fundingLevel;
    int portions;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SizeCase. Failures then show readable values.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "funding level " << c.fundingLevel << ", " << c.portions << " portions";
}

class CustomerOrderSize : public CustomerTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(CustomerOrderSize, OrdersOnlyWhatTheCounterSellsSizedByFundingLevel) {
    Load(GetParam().fundingLevel);
    CustomerController* c = FirstCustomer();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(TickUntil([&] { return !c->listOrder.empty(); }, 10));
    // Both dishes have a kitchen, but this counter hands out only chicken.
    EXPECT_EQ(c->listOrder.size(), 1u);
    // A level between two entries takes the higher one: level 2 orders 2 portions like level 3,
    // and level 5 orders 3 like level 6.
    EXPECT_EQ(c->listOrder.Get(EItemId::FriedChicken), GetParam().portions);
    EXPECT_FALSE(c->listOrder.Contains(EItemId::Fries));
    ASSERT_TRUE(c->order3D->gameObject()->activeSelf());
    ASSERT_EQ(c->order3D->itemOrders.size(), 1u);
    const ItemOrderCustomer3D* row = c->order3D->itemOrders[0];
    EXPECT_EQ(CountText(row), "x" + std::to_string(GetParam().portions));
    EXPECT_EQ(row->imgOrder->icon, "chicken");
}

// Levels 0, 3, 6 order 1, 2, 3 dishes of each kind; past the last level the last entry holds.
INSTANTIATE_TEST_SUITE_P(Levels, CustomerOrderSize,
                         testing::Values(SizeCase{0, 1}, SizeCase{2, 2}, SizeCase{3, 2}, SizeCase{5, 3},
                                         SizeCase{9, 3}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return "FundingLevel" + std::to_string(info.param.fundingLevel);
                         });

TEST_F(CustomerTest, ACustomerCollectsEatsAndWalksOutThroughTheDoorToThePool) {
    // Level 3 orders two portions and two are stocked, so a single customer can complete its order
    // and leaves the counter empty.
    Load(3);
    game->MaxCountCustomer = 1;
    Stock(2);
    CustomerController* c = FirstCustomer();
    ASSERT_NE(c, nullptr);
    engine::Object* body = c->gameObject();
    ASSERT_TRUE(TickUntil([&] { return !c->order3D->itemOrders.empty(); }, 10));
    // The bubble counts down as the dishes land, and goes once the order is complete.
    ASSERT_TRUE(TickUntil([&] { return c->CountCarry(EItemId::FriedChicken) == 1; }, 5));
    // Half a second for the first dish to land, since the row counts landed dishes.
    Tick(30);
    // The second dish may have landed by now as well and removed the row, so the text is checked
    // only while a row is left.
    if (!c->order3D->itemOrders.empty()) {
        EXPECT_EQ(CountText(c->order3D->itemOrders[0]), "x1");
    }
    ASSERT_TRUE(TickUntil([&] { return !c->order3D->gameObject()->activeSelf(); }, 5));
    EXPECT_TRUE(c->listOrder.empty());

    // Off the list means handed back to the pool. The object still exists, only inactive, so `c`
    // and `body` can be read below.
    ASSERT_TRUE(TickUntil([&] { return game->ListCustomer.empty(); }, 30));
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(c->location, nullptr) << "pooled, it outlives the map: it holds none of its stations";
    EXPECT_EQ(c->CountCarry(EItemId::FriedChicken), 0);  // the meal was put on the table
    const engine::Vector3 door = Find<Station>("Entrance")->transform().position();
    EXPECT_LT(glm::length(body->transform.position() - door), 1.0f);
    EXPECT_EQ(counter->currentOutput.size(), 0u);
    EXPECT_GE(table->frames, 30);  // it sat and ate at the table on its way
}

TEST_F(CustomerTest, ACustomerWithNoFreeTableSaysNoSpace) {
    Load();
    // Set before anyone spawns, so the customer is refused from its first try.
    table->full = true;
    game->MaxCountCustomer = 1;
    Stock(1);
    CustomerController* c = FirstCustomer();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(TickUntil([&] { return c->chat3D->gameObject()->activeSelf(); }, 20));
    EXPECT_EQ(c->messageChat, "No space");
    EXPECT_EQ(c->chat3D->txtChat->text, "No space");
    EXPECT_TRUE(c->chat3D->containerChat->activeSelf());
    EXPECT_EQ(c->CountCarry(EItemId::FriedChicken), 1);  // still holding its meal, waiting
}

// A counter that hands out both dishes of the map.
class TwoDishCounter : public Station {
    // Added to an object in code and not named by the map, so unlike TestTable it is not
    // registered in SetUp.
    SS_COMPONENT(TwoDishCounter)
  public:
    bool CanGetItem(EItemId id) override { return id == EItemId::FriedChicken || id == EItemId::Fries; }
};

// One count is drawn for both dishes and the upper bound 3 is excluded: 1 gives 1 + 1 = 2
// portions, 2 gives 2 + 2 = 4. Separate draws could give 3, and an included bound would give 6.
TEST_F(CustomerTest, TwoDishesWithCountOneToThreeOrderTwoOrFourPortionsNeverSix) {
    Load();
    game->MaxCountCustomer = 0;
    world->context().Get<MapManager>()->mapOrderItemData.mapOrderItemCfgStrings[0].fundingLevelOrders = {
        {0, {1, 3}}};
    auto* two = world->CreateObject("Two")->AddComponent<TwoDishCounter>();
    CustomerController* c =
        world->context().Get<PrefabRegistry>()->GetCustomer()->GetComponent<CustomerController>();
    // This customer comes straight from the registry and not through the spawner, so its area and
    // station are set by hand before it can order.
    c->idArea = 0;
    c->location = two;
    bool seen[7] = {};
    for (int i = 0; i < 60; ++i) {
        // Every call must replace the previous order; if it added to it, the total would soon pass
        // 4.
        c->StartOrder();
        int portions = 0;
        for (const auto& [dish, n] : c->listOrder) portions += n;
        ASSERT_TRUE(portions == 2 || portions == 4) << portions;
        // The assertion above lets only 2 and 4 through, which keeps the index inside the array.
        seen[portions] = true;
    }
    EXPECT_TRUE(seen[2] && seen[4]);
}

TEST_F(CustomerTest, ABeachCustomerArrivesWithoutATaskAndLeavesWhenNothingIsOffered) {
    Load();
    // Switched after loading but before the first spawn, so the customer already arrives under the
    // beach rules.
    game->typeTheme = ETheme::Beach;
    game->MaxCountCustomer = 1;
    CustomerController* c = FirstCustomer();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->chat3D->gameObject()->activeSelf());
    // FirstCustomer stops right after the frame of the spawn, so this is the state before the
    // customer's first step.
    EXPECT_EQ(c->CurTask, nullptr);
    EXPECT_TRUE(c->botStart);
    Tick(2);
    EXPECT_EQ(c->locationComplete, Find<Station>("Entrance"));  // its first step found the way out
    EXPECT_EQ(c->taskTypes, (std::vector<TaskType>{TaskType::GoHome}));
    ASSERT_TRUE(TickUntil([&] { return game->ListCustomer.empty(); }, 3));
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST(CustomerData, TheShippedActivityListsRead) {
    for (const char* name : {"TaskCustomerDataFastFood", "TaskCustomerDataBeach"}) {
        // A fresh object for each list, so entries read from the first file cannot hide an empty
        // second one.
        TaskCustomerData d;
        std::string error;
        EXPECT_TRUE(d.Load(testfiles::ShippedAssets(), name, error)) << error;
        EXPECT_FALSE(d.data.empty()) << name;
    }
    TaskCustomerData missing;
    std::string error;
    EXPECT_FALSE(missing.Load(CustomerAssets(), "NoSuchList", error));
    // The error has to name the list, so that a failed load can be traced to its file.
    EXPECT_NE(error.find("NoSuchList"), std::string::npos) << error;
}

TEST(CustomerReasons, EachReasonHasItsText) {
    // `std::less<>` lets the map be searched with a string_view without building a std::string for
    // the key.
    std::map<std::string, std::string, std::less<>> english;
    std::string error;
    ASSERT_TRUE(StringTable::ReadTable(CustomerAssets() + "/strings/en.json", english, error)) << error;
    const auto text = [&english](EReasonCantMove reason) {
        auto it = english.find(std::string_view(CustomerController::ReasonText(reason)));
        // A missing key turns into a visible text, so a wrong key fails the comparison instead of
        // dereferencing the end iterator.
        return it == english.end() ? std::string("(no text)") : it->second;
    };
    EXPECT_EQ(text(EReasonCantMove::FullSlot), "No space");
    EXPECT_EQ(text(EReasonCantMove::NeedClean), "Please clean the table!");
    EXPECT_EQ(text(EReasonCantMove::FloorDirty), "The floor is too dirty!");
    EXPECT_STREQ(CustomerController::ReasonText(EReasonCantMove::None), "");
}

TEST_F(CustomerTest, OrderBubbleRowsCountDownDisappearAndRelayout) {
    Load();
    // Keeps the spawner from adding customers while the test works on one of its own.
    game->MaxCountCustomer = 0;
    engine::Object* o = world->context().Get<PrefabRegistry>()->GetCustomer();
    UIOrder3D* bubble = o->GetComponent<CustomerController>()->order3D;
    bubble->AddOrderUI3D(EItemId::FriedChicken, 3, -1);
    bubble->AddOrderUI3D(EItemId::Fries, 1, -1);
    // The same dish again adds to its row, 1 + 1 = "x2", and opens no third one.
    bubble->AddOrderUI3D(EItemId::Fries, 1, -1);
    ASSERT_EQ(bubble->itemOrders.size(), 2u);
    EXPECT_EQ(CountText(bubble->RowOf(EItemId::Fries)), "x2");
    // One row needs 1.5 + 0.15 = 1.65 and each further row adds 0.7, so two rows make 2.35. The
    // second row sits 0.7 up for the same reason.
    EXPECT_FLOAT_EQ(bubble->BackgroundHeight(), 1.5f + 0.7f + 0.15f);
    EXPECT_FLOAT_EQ(bubble->RowOf(EItemId::Fries)->transform().localPosition().y, 0.7f);

    bubble->PickUpItem(EItemId::FriedChicken, 2);
    EXPECT_EQ(CountText(bubble->RowOf(EItemId::FriedChicken)), "x1");
    // Nothing is left to fetch, so the row goes and the fries row moves down from 0.7 to 0.
    bubble->PickUpItem(EItemId::FriedChicken, 3);
    EXPECT_EQ(bubble->RowOf(EItemId::FriedChicken), nullptr);
    ASSERT_EQ(bubble->itemOrders.size(), 1u);
    EXPECT_FLOAT_EQ(bubble->itemOrders[0]->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(bubble->BackgroundHeight(), 1.5f + 0.15f);
    bubble->PickUpItem(EItemId::Box, 1);  // no row: nothing happens
    EXPECT_EQ(bubble->itemOrders.size(), 1u);

    // Hiding the bubble also drops its rows, so the next order starts with none.
    bubble->ActiveOrderUI(false);
    EXPECT_TRUE(bubble->itemOrders.empty());
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

TEST_F(CustomerTest, ActivitiesOfferedRespectFirstChoiceBlocksAndRepeats) {
    Load();
    game->MaxCountCustomer = 0;
    // Each entry names an activity and the earlier activities that block it; here a sand castle
    // rules out the photo.
    game->taskCustomerData.data = {
        {TaskType::GoHome, {}, 10},
        {TaskType::TakePhoto, {TaskType::BuildSandCastle}, 10},
        {TaskType::Swim, {}, 10},
    };
    CustomerController* c =
        world->context().Get<PrefabRegistry>()->GetCustomer()->GetComponent<CustomerController>();
    c->idArea = 0;
    // Copies the types out of the spawner's candidate list, which each GetTaskCustomer call fills
    // anew.
    auto offered = [&] {
        std::vector<TaskType> out;
        for (const TaskCfgStr* t : game->listTaskCanGetCur) out.push_back(t->taskType);
        return out;
    };
    c->botStart = true;
    c->taskTypes.clear();
    // Only the candidates matter here, so the task itself is released at once. Going home is not
    // offered as a first activity.
    BotTask::Release(game->GetTaskCustomer(c));
    EXPECT_EQ(offered(), (std::vector<TaskType>{TaskType::TakePhoto, TaskType::Swim}));

    c->botStart = false;
    // With these two done, the photo is blocked by the sand castle and Swim would be a repeat,
    // which leaves only GoHome.
    c->taskTypes = {TaskType::BuildSandCastle, TaskType::Swim};
    BotTask* t = game->GetTaskCustomer(c);
    EXPECT_EQ(offered(), (std::vector<TaskType>{TaskType::GoHome}));
    // Leaving: to the nearest door, then back to the pool.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->taskType, TaskType::GoHome);
    EXPECT_EQ(c->locationComplete, Find<Station>("Entrance"));
    // The test asked for this task itself and gave it to no robot, so it has to release it.
    BotTask::Release(t);
}

TEST_F(CustomerTest, ADoorOpensWhileARobotStandsInItAndClosesAfterwards) {
    Load();
    game->MaxCountCustomer = 0;
    Door* door = Find<Door>("Entrance");
    ASSERT_NE(door, nullptr);
    engine::Object* visitor = world->CreateObject("Visitor");
    // The door reacts to this layer only; the stranger keeps the default one and must leave the
    // door shut.
    visitor->layer = engine::Layers::NameToLayer("Bot");
    auto* zone = visitor->AddComponent<engine::BoxCollider>();
    engine::Object* stranger = world->CreateObject("Stranger");
    auto* other = stranger->AddComponent<engine::BoxCollider>();

    // The trigger is called by hand, so neither object has to stand in the doorway. The stranger
    // comes first, while the door is still closed.
    door->OnTriggerStay(other);
    EXPECT_FALSE(door->openDoor);
    door->OnTriggerStay(zone);
    EXPECT_TRUE(door->openDoor);
    // A third of a second is enough for the leaf to swing to 90 degrees.
    Tick(20);
    EXPECT_NEAR(door->actualDoor->localEulerAngles().y, 90, 1);
    Tick(30);  // still within timeReset
    EXPECT_TRUE(door->openDoor);
    // The only contact is now 70 frames back. The door was still open at 50, so `timeReset` runs
    // out between the two.
    Tick(20);
    EXPECT_FALSE(door->openDoor);
    // `openDoor` clears at once but the leaf needs time to turn back, so the angle is checked
    // later.
    Tick(20);
    EXPECT_NEAR(door->actualDoor->localEulerAngles().y, 0, 1);
}

}  // namespace
