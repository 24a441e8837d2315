// Dining tables and the bin: seating, the meal and its tip, the litter that
// closes the table until it is cleaned and thrown away.
#include <vector>

#include "CounterTestEnv.h"
#include "bots/ActionCarry.h"
#include "bots/ActionQueueUp.h"
#include "bots/BotTask.h"
#include "bots/TaskGroupController.h"
#include "player/PlayerController.h"

namespace {

// Plays a table through a whole meal: customers take seats, food is put down, time passes, and
// litter appears that somebody has to clear. A diner is given a seat by GetInputLocationCustomer
// and reported through CallBackWorking, and CallBackMove gives the seat back. The meal leaves one
// garbage item in currentOutput, which turns customers away and has a cleaning job posted under
// deliverOutputTask. Taking that item out clears the mark, but new guests must also wait until the
// diners have left. The last test follows the litter into the bin.
class Table : public countertest::Env {
  protected:
    // The prices are set after the base set-up because the map controller lives in the world made
    // there. A tip of 10 per item makes the sums easy to follow: three items leave 30.
    void SetUp() override {
        Env::SetUp();
        world->context().Get<MapController>()->prices.baseTip = 10;
        world->context().Get<MapController>()->prices.baseMoneyPerPack = 10;
    }
    // The table keeps a job handle, not the task, so the task is looked up afresh each time. The
    // result can be null and callers check it.
    BotTask* TaskOf(JobHandle job) { return world->context().Get<TaskGroupController>()->TaskOf(job); }
    // A customer sits down (its seat step) and starts working there.
    BotController* Seat(const char* name) {
        BotController* c = MakeBot(name, UnitType::Customer);
        engine::Vector3 at;
        // This one call both claims a seat and reports where it is. When no seat is free it
        // returns false, and Seat passes that on as null.
        if (!table->GetInputLocationCustomer(c, at)) return nullptr;
        c->IsWorking = true;
        table->CallBackWorking(c);
        return c;
    }
    // The item is set down at its place instead of being thrown, so no flight time enters the
    // timing of a meal.
    void PutFood(EItemId id) {
        Item* item = Spawn(id);
        table->AddItem(item);
        item->transform().SetPosition(table->GetInputItemLocation(item));
    }
    // Both seats are filled before the food arrives, so the callback is made again to start the
    // meal. One item takes half a second, so the litter is out after one second. A failed
    // assertion leaves only this helper, which is why callers check the output again.
    void Eat() {
        a = Seat("A");
        b = Seat("B");
        ASSERT_TRUE(a && b);
        PutFood(EItemId::FriedChicken);
        table->CallBackWorking(b);
        TickSeconds(1.0f);
    }
    // Filled by Eat so that a test can later send the diners away; null in tests that do not call
    // it. The world owns the robots.
    BotController* a = nullptr;
    BotController* b = nullptr;
};

TEST_F(Table, EatsOnlyWhenEverySeatIsTakenAndPaysTheTipPerItem) {
    BotController* a = Seat("A");
    ASSERT_NE(a, nullptr);
    PutFood(EItemId::FriedChicken);
    PutFood(EItemId::FriedChicken);
    PutFood(EItemId::RawChicken);
    // Three seconds would be enough for all three items at half a second each, so an untouched
    // count means waiting, not slow eating.
    TickSeconds(3.0f);
    EXPECT_EQ(table->FoodCount(), 3);  // one of two seated: the meal waits
    EXPECT_TRUE(table->currentOutput.empty());

    BotController* b = Seat("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Seat("C"), nullptr);  // two seats
    // This stops after the first item and before the end of the second, so the restart that
    // follows lands in the middle of the meal.
    TickSeconds(0.6f);
    b->IsWorking = true;
    table->CallBackWorking(b);  // a restart mid-meal eats nothing twice and loses nothing
    TickSeconds(3 * 0.5f + 0.3f);
    EXPECT_EQ(table->FoodCount(), 0);
    EXPECT_EQ(table->totalFood, 0);
    EXPECT_EQ(table->locationMoney->CurMoney, 30);  // tip 10 x 3 items
    ASSERT_EQ(table->currentOutput.size(), 1u);
    EXPECT_EQ(table->currentOutput[0]->itemId, EItemId::Garbage);
    for (BotController* c : {a, b}) {
        EXPECT_TRUE(c->IsWorkingComplete);
        EXPECT_EQ(c->emotionType, EEmotionType::Happy);
    }
    table->CallBackWorking(b);  // a late call after the meal
    TickSeconds(3.0f);
    EXPECT_EQ(table->currentOutput.size(), 1u);  // one litter per meal
    EXPECT_EQ(table->locationMoney->CurMoney, 30);
    EXPECT_EQ(CollectAll(table->locationMoney, &world->Find("Player")->transform), 30);
}

// Each kind has its own stack, at 0.3 behind and 0.3 ahead of the centre. The second chicken is
// put down last, yet goes on top of the first, raised by its own height, and does not start a
// third stack.
TEST_F(Table, FoodKindsStandInARowAroundTheCentre) {
    PutFood(EItemId::FriedChicken);
    PutFood(EItemId::RawChicken);
    PutFood(EItemId::FriedChicken);
    const engine::Vector3 centre = world->Find("Table/Food")->transform.position();
    const engine::Vector3 forward = world->Find("Table/Food")->transform.forward();
    const std::vector<Item*>& chicken = table->foodOnTable[0].second;
    const std::vector<Item*>& raw = table->foodOnTable[1].second;
    ASSERT_EQ(chicken.size(), 2u);
    const auto near = [](engine::Vector3 a, engine::Vector3 b) { return glm::distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(chicken[0]->transform().position(), centre - forward * 0.3f));
    EXPECT_TRUE(near(chicken[1]->transform().position(),
                     centre - forward * 0.3f + engine::Vector3(0, chicken[1]->height, 0)));
    EXPECT_TRUE(near(raw[0]->transform().position(), centre + forward * 0.3f));
}

TEST_F(Table, LitterKeepsCustomersAwayAndAsksForCleaning) {
    Eat();
    ASSERT_EQ(table->currentOutput.size(), 1u);
    Tick();
    BotController* next = MakeBot("Next", UnitType::Customer);
    EXPECT_FALSE(table->CanMoveTo(next));
    // A refusal also writes its reason on the robot that asked, so the robot can tell a dirty
    // table from a full one.
    EXPECT_EQ(next->reasonCantMove, EReasonCantMove::NeedClean);
    BotTask* clean = TaskOf(table->deliverOutputTask);
    ASSERT_NE(clean, nullptr);
    EXPECT_EQ(clean->taskType, TaskType::Clean);
    EXPECT_EQ(clean->priority, 5);
    EXPECT_FALSE(clean->CanBackTask);
    ASSERT_EQ(clean->listItemIdMatching, std::vector<EItemId>{EItemId::Garbage});
    ASSERT_EQ(clean->botAction.size(), 2u);
    auto* here = dynamic_cast<ActionQueueUp*>(clean->botAction[0]);
    auto* pick = dynamic_cast<ActionPickUp*>(clean->botAction[1]);
    ASSERT_TRUE(here && pick);
    // The step names this very table and leaves the type at None, so the cleaner is sent to the
    // table with the litter and not to any other of its kind.
    EXPECT_EQ(here->location, table);
    EXPECT_EQ(here->typeLocation, StationType::None);
    EXPECT_EQ(pick->listPickUp.Get(EItemId::Garbage), 1);
    EXPECT_TRUE(pick->skipWeight);
    EXPECT_TRUE(pick->skipWaitTime);
    EXPECT_TRUE(world->Find("Table/NeedClean")->activeSelf());

    BotController* cleaner = MakeBot("Cleaner", UnitType::Staff);
    EXPECT_TRUE(table->CanMoveTo(cleaner));
    // The only staff point is now taken, so a second cleaner is turned away.
    table->inputLocationsStaff[0]->AddBot(MakeBot("Other", UnitType::Staff));
    EXPECT_FALSE(table->CanMoveTo(cleaner));
}

TEST_F(Table, AFullTableSaysSoUnlessAnotherReasonCameFirst) {
    ASSERT_TRUE(Seat("A") && Seat("B"));
    BotController* c = MakeBot("C", UnitType::Customer);
    EXPECT_FALSE(table->CanMoveTo(c));
    EXPECT_EQ(c->reasonCantMove, EReasonCantMove::FullSlot);
    // A reason that is already there is kept: the second refusal leaves FloorDirty in place and
    // does not write FullSlot over it.
    c->reasonCantMove = EReasonCantMove::FloorDirty;
    EXPECT_FALSE(table->CanMoveTo(c));
    EXPECT_EQ(c->reasonCantMove, EReasonCantMove::FloorDirty);
}

TEST_F(Table, CleaningTakesTwoSecondsForThePlayerAndFiveForARobot) {
    struct Case {
        UnitType caller;
        float seconds;
    };
    for (const Case& c : {Case{UnitType::Player, 2.0f}, Case{UnitType::Staff, 5.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.caller));
        Item* litter = Spawn(EItemId::Garbage);
        table->AddItemOutput(litter);
        Tick();
        // Cleaning progress builds up in TimeInterval. Without the reset, the robot's round could
        // start with time left from the player's.
        table->TimeInterval = 0;
        int frames = 0;
        // The limit of 1000 frames, almost 17 seconds, keeps a table that never gets clean from
        // hanging the test. The tolerance below is 0.05 s, or three frames.
        while (!table->CanGetItem(c.caller) && frames < 1000) {
            Tick();
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, c.seconds, 0.05f);
        EXPECT_EQ(table->GetItemOutput(c.caller, EItemId::Garbage), litter);
        EXPECT_TRUE(table->currentOutput.empty());
        EXPECT_FALSE(world->Find("Table/NeedClean")->activeSelf());
        if (c.caller == UnitType::Player) {
            EXPECT_FALSE(table->deliverOutputTask);
        }
        // The robot's task completes through the robot, which ends the job.
        if (BotTask* task = TaskOf(table->deliverOutputTask)) task->OnTaskComplete();
        EXPECT_FALSE(table->deliverOutputTask);
    }
}

TEST_F(Table, ThePlayerCarryingFoodCannotClean) {
    table->AddItemOutput(Spawn(EItemId::Garbage));
    PlayerController* player = world->context().Get<PlayerController>();
    ASSERT_NE(player, nullptr);
    player->itemList.push_back(Spawn(EItemId::FriedChicken));
    // 240 frames are four seconds, twice what the player needs for cleaning, so a refusal
    // throughout is due to the food in hand.
    for (int i = 0; i < 240; ++i) {
        Tick();
        ASSERT_FALSE(table->CanGetItem(*player));
    }
    player->itemList.back() = Spawn(EItemId::Garbage);  // litter only: fine
    bool cleaned = false;
    for (int i = 0; i < 200 && !cleaned; ++i) {
        Tick();
        cleaned = table->CanGetItem(*player);
    }
    EXPECT_TRUE(cleaned);
    player->itemList.clear();
}

TEST_F(Table, ThrownLitterReopensTheTableAndTheBinDisposesOfItOnceLanded) {
    Eat();
    ASSERT_EQ(table->currentOutput.size(), 1u);
    // Three seconds of progress are past the player's two, so the litter can be taken at once
    // without ticking.
    table->TimeInterval = 3;
    ASSERT_TRUE(table->CanGetItem(UnitType::Player));
    Item* litter = table->GetItemOutput(UnitType::Player, EItemId::Garbage);
    ASSERT_NE(litter, nullptr);
    BotController* next = MakeBot("Next", UnitType::Customer);
    EXPECT_FALSE(table->CanMoveTo(next));  // the diners still sit there
    table->CallBackMove(a);
    table->CallBackMove(b);
    EXPECT_TRUE(table->CanMoveTo(next));

    Item* food = Spawn(EItemId::FriedChicken);  // the bin takes whatever it is given
    // Each item enters the bin's pool before its jump of 0.16 s begins. One frame later both are
    // still in the air and must stay visible; after 0.2 s more they have landed and are removed.
    for (Item* item : {litter, food}) {
        item->BeginTransfer(&bin->transform());
        bin->AddItem(item);
        item->JumpTo(bin->GetInputItemLocation(item), false, 2, 0.16f);
    }
    Tick();
    EXPECT_EQ(bin->itemPool[0].inputItem.size(), 2u);  // still flying
    EXPECT_TRUE(litter->gameObject()->activeSelf());
    TickSeconds(0.2f);
    EXPECT_TRUE(bin->itemPool[0].inputItem.empty());
    EXPECT_FALSE(litter->gameObject()->activeSelf());
    EXPECT_FALSE(food->gameObject()->activeSelf());
    EXPECT_TRUE(bin->IsRefillable(EItemId::RawChicken));
}

}  // namespace
