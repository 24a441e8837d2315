// A kitchen machine consumes one item of each input kind per cycle and, its
// processing time later, puts one dish on its output stack; it waits while
// its output is full or an input is missing, and posts fetch and delivery
// tasks for the staff.
#include "ProductionTestEnv.h"
#include "bots/ActionCarry.h"
#include "bots/ActionQueueUp.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "stations/ProductionMachine.h"

namespace {

// Each test hands goods to the fryer with Supply, lets time pass with Tick or TickSeconds, then
// reads the fryer's own fields and the tasks in the shared queue. Throughout, pool 0 is the
// chicken and pool 1 the potato.
class FryerTest : public productiontest::Env {
  protected:
    // The base set-up comes first because LoadMap needs the world it builds. LoadMap also runs one
    // frame, so the fryer has already posted its first tasks when a test body starts.
    void SetUp() override {
        Env::SetUp();
        LoadMap("ProductionTest");
        fryer = Find<ProductionMachine>("Fryer");
        ASSERT_NE(fryer, nullptr);
        // Tests index pools 0 and 1 unchecked. A fatal failure here makes the framework skip the
        // test body, so they never read past the end.
        ASSERT_EQ(fryer->itemPool.size(), 2u);
    }
    // An item still in flight counts too: it sits in inputItem with isMoving set.
    size_t PoolSize(size_t i) const { return fryer->itemPool[i].inputItem.size(); }
    // Every task the fryer posted of `type`.
    std::vector<BotTask*> PostedOf(TaskType type) {
        // Other stations post to the same queue, hence the filter on source. The result is a
        // snapshot, so call again after ticking. A finished task is still counted for as long as
        // the queue holds it.
        std::vector<BotTask*> out;
        for (BotTask* t : Posted())
            if (t->source == fryer && t->taskType == type) out.push_back(t);
        return out;
    }
    ProductionMachine* fryer = nullptr;
};

TEST_F(FryerTest, OneCycleConsumesOneOfEachInputAndMakesOneDishAfterProcessingTime) {
    Supply(fryer, "items/rawChicken", 1);
    Supply(fryer, "items/rawPotato", 1);
    // Kept before the tick, because starting a cycle takes the item out of inputItem and the test
    // still has to follow its object.
    Item* ga = fryer->itemPool[0].inputItem[0];
    Tick();
    EXPECT_TRUE(fryer->isProcessingFood);
    // Inputs leave their pools when the cycle starts, not when the dish lands.
    EXPECT_EQ(PoolSize(0), 0u);
    EXPECT_EQ(PoolSize(1), 0u);
    // The consumed ingredient shrinks away and goes back to the object pool.
    TickSeconds(fryer->timeToProcess * 0.5f);
    EXPECT_FALSE(ga->gameObject()->activeSelf());

    // Half the time has passed already, so this stops 0.1 s short of timeToProcess, where no dish
    // may exist yet. The next 0.1 s reaches it.
    TickSeconds(fryer->timeToProcess * 0.5f - 0.1f);
    EXPECT_TRUE(fryer->currentOutput.empty());
    TickSeconds(0.1f);
    ASSERT_EQ(fryer->currentOutput.size(), 1u);
    Item* dish = fryer->currentOutput[0];
    EXPECT_EQ(dish->itemId, EItemId::FriedChicken);
    const engine::Vector3 at = world->Find("Fryer/Out0")->transform.position();
    EXPECT_NEAR(glm::distance(dish->transform().position(), at), 0.0f, 1e-4f);
    // The grow-in ends the cycle; no second dish is made without more input.
    TickSeconds(0.5f);
    EXPECT_FALSE(fryer->isProcessingFood);
    EXPECT_NEAR(dish->transform().localScale().x, 1.0f, 1e-4f);
    // A full cycle is timeToProcess + 0.5 s, so a wrongly started second one would have landed
    // within this wait.
    TickSeconds(fryer->timeToProcess + 1);
    EXPECT_EQ(fryer->currentOutput.size(), 1u);
}

TEST_F(FryerTest, AMissingInputStopsProductionAndOnlyThatPoolIsFetched) {
    // Both pools started empty: one fetch task each, each for a full pool.
    std::vector<BotTask*> fetches = PostedOf(TaskType::MakeFood);
    ASSERT_EQ(fetches.size(), 2u);
    // Completing a fetch clears its slot in getInput even though nothing was delivered, which
    // leaves the fryer free to post again for a pool that is still short.
    for (BotTask* t : fetches) t->OnTaskComplete();
    EXPECT_FALSE(fryer->getInput[0]);
    EXPECT_FALSE(fryer->getInput[1]);

    Supply(fryer, "items/rawChicken", 3);
    TickSeconds(fryer->timeToProcess + 1);
    EXPECT_FALSE(fryer->isProcessingFood);
    EXPECT_EQ(PoolSize(0), 3u);
    EXPECT_TRUE(fryer->currentOutput.empty());

    fetches = PostedOf(TaskType::MakeFood);
    // The two finished fetches are still in the queue, so one new task makes 2 + 1 = 3, and it is
    // the last in the list.
    ASSERT_EQ(fetches.size(), 3u) << "one new fetch, for the empty pool only, and only once";
    BotTask* fetch = fetches.back();
    EXPECT_EQ(TaskOf(fryer->getInput[1]), fetch);
    EXPECT_FALSE(fryer->getInput[0]);
    EXPECT_EQ(fetch->idArea, fryer->idArea);
    EXPECT_EQ(fetch->startPointMatching, 2);
    ASSERT_EQ(fetch->listItemIdMatching.size(), 1u);
    EXPECT_EQ(fetch->listItemIdMatching[0], EItemId::RawPotato);
    ASSERT_EQ(fetch->botAction.size(), 4u);
    // dynamic_cast gives null for another kind of step, so the assert below checks both the kinds
    // and their order: go to the store, pick up, come back, put down.
    auto* toStore = dynamic_cast<ActionQueueUp*>(fetch->botAction[0]);
    auto* pick = dynamic_cast<ActionPickUp*>(fetch->botAction[1]);
    auto* back = dynamic_cast<ActionQueueUp*>(fetch->botAction[2]);
    auto* put = dynamic_cast<ActionPutDown*>(fetch->botAction[3]);
    ASSERT_TRUE(toStore && pick && back && put);
    EXPECT_EQ(toStore->typeLocation, StationType::StoreRoom);
    EXPECT_EQ(toStore->location, Find("StorePotato"));
    // The potato pool is empty, so the robot is asked for a whole pool's worth.
    EXPECT_EQ(pick->listPickUp.Get(EItemId::RawPotato), fryer->capacityItemInput);
    EXPECT_FLOAT_EQ(pick->waitTime, 2);
    EXPECT_EQ(back->typeLocation, StationType::Kitchen);
    EXPECT_EQ(back->location, fryer);
    EXPECT_EQ(put->idOfNeedItem, EItemId::RawPotato);
    EXPECT_FLOAT_EQ(put->waitTime, 2);
    EXPECT_EQ(fetch->priority, 0);
    EXPECT_TRUE(fetch->CanBackTask);

    // The missing kind arrives: production resumes on the next frame.
    Supply(fryer, "items/rawPotato", 1);
    Tick();
    EXPECT_TRUE(fryer->isProcessingFood);
    // Three chickens were waiting and the new cycle took one: 3 - 1 = 2.
    ASSERT_EQ(PoolSize(0), 2u);
    // What is left slides down onto the anchor.
    TickSeconds(GlobalStat::flyTime);
    const engine::Vector3 anchor = fryer->itemPool[0].placeInput->position();
    for (size_t k = 0; k < 2; ++k) {
        Item* item = fryer->itemPool[0].inputItem[k];
        // Item k rests k item heights above the anchor: the first on the anchor itself, the second
        // one height up. Taking the bottom item therefore moves all those above it.
        const engine::Vector3 want = anchor + engine::Vector3(0, item->height * static_cast<float>(k), 0);
        EXPECT_NEAR(glm::distance(item->transform().position(), want), 0.0f, 1e-4f) << k;
    }
}

// Both pools hold one item here, so a count alone would let the cycle start. The flag on the item
// is what holds it back.
TEST_F(FryerTest, AFlyingIngredientIsNotConsumed) {
    Supply(fryer, "items/rawChicken", 1);
    Supply(fryer, "items/rawPotato", 1);
    fryer->itemPool[1].inputItem[0]->isMoving = true;
    Tick(3);
    EXPECT_FALSE(fryer->isProcessingFood);
    fryer->itemPool[1].inputItem[0]->isMoving = false;
    Tick();
    EXPECT_TRUE(fryer->isProcessingFood);
}

TEST_F(FryerTest, AFullOutputStackStopsProductionUntilADishIsTaken) {
    Supply(fryer, "items/rawChicken", 4);
    Supply(fryer, "items/rawPotato", 4);
    engine::Object* maxText = world->Find("Fryer/MaxText");
    EXPECT_FALSE(maxText->activeSelf());
    // Each cycle takes timeToProcess + 0.5 s, the next starting a frame later.
    TickSeconds(3 * (fryer->timeToProcess + 0.5f) + 0.2f);
    EXPECT_EQ(fryer->currentOutput.size(), 3u);
    // Longer than a whole cycle, so a fourth dish would show if the full stack did not block it.
    TickSeconds(fryer->timeToProcess + 1);
    EXPECT_EQ(fryer->currentOutput.size(), 3u);
    EXPECT_FALSE(fryer->isProcessingFood);
    // A blocked machine leaves its inputs alone: four supplied, three cooked, 4 - 3 = 1 left in
    // each pool.
    EXPECT_EQ(PoolSize(0), 1u);
    EXPECT_EQ(PoolSize(1), 1u);
    EXPECT_TRUE(maxText->activeSelf());

    // Read before the call, since GetItemOutput removes the dish it returns from the stack.
    Item* top = fryer->currentOutput.back();
    EXPECT_EQ(fryer->GetItemOutput(UnitType::Player, EItemId::FriedChicken), top);
    EXPECT_EQ(fryer->currentOutput.size(), 2u);
    // One frame after a place comes free the next cycle starts, takes the last inputs and hides
    // the full sign.
    Tick();
    EXPECT_TRUE(fryer->isProcessingFood);
    EXPECT_FALSE(maxText->activeSelf());
    EXPECT_EQ(PoolSize(0), 0u);
}

// A dish taken the moment it appears stops its grow-in; the machine still
// finishes the cycle and cooks the next one.
TEST_F(FryerTest, ADishTakenWhileGrowingInDoesNotHangTheMachine) {
    Supply(fryer, "items/rawChicken", 2);
    Supply(fryer, "items/rawPotato", 2);
    // Single frames catch the dish in the frame it appears, before its grow-in can finish. The
    // limit of 600 keeps a machine that never cooks from looping forever; the assert then fails.
    for (int f = 0; f < 600 && fryer->currentOutput.empty(); ++f) Tick();
    ASSERT_EQ(fryer->currentOutput.size(), 1u);
    Item* dish = fryer->GetItemOutput(UnitType::Player, EItemId::FriedChicken);
    ASSERT_NE(dish, nullptr);
    // The grow-in is cut off before its end, so a machine that relied on that tween finishing
    // would keep isProcessingFood set and never start the second dish.
    engine::Tween::KillTweensOf(&dish->transform());  // as a pick-up flight does
    // Allows 0.5 s for the rest of the first cycle, timeToProcess for the second dish and 0.2 s of
    // slack.
    TickSeconds(fryer->timeToProcess + 0.5f + 0.2f);
    EXPECT_EQ(fryer->currentOutput.size(), 1u) << "the second dish was cooked";
    EXPECT_EQ(PoolSize(0), 0u);
}

TEST_F(FryerTest, OutputIsHandedOutTopFirstAndNeverWhileFlying) {
    EXPECT_FALSE(fryer->CanGetItem(UnitType::Player));
    // An empty stack gives null, not an error, so callers must check.
    EXPECT_EQ(fryer->GetItemOutput(UnitType::Player, EItemId::FriedChicken), nullptr);
    Supply(fryer, "items/rawChicken", 2);
    Supply(fryer, "items/rawPotato", 2);
    TickSeconds(2 * (fryer->timeToProcess + 0.5f) + 0.2f);
    ASSERT_EQ(fryer->currentOutput.size(), 2u);
    EXPECT_TRUE(fryer->CanGetItem(UnitType::Staff));
    Item* top = fryer->currentOutput.back();
    top->isMoving = true;
    // A landed dish lies under the flying one, yet the request gives null: the stack does not skip
    // its top to reach a lower dish.
    EXPECT_EQ(fryer->GetItemOutput(UnitType::Staff, EItemId::FriedChicken), nullptr);
    top->isMoving = false;
    EXPECT_EQ(fryer->GetItemOutput(UnitType::Staff, EItemId::FriedChicken), top);
}

TEST_F(FryerTest, ADishOnTheStackPostsOneDeliveryToACounter) {
    // LoadMap has already run a frame, so this shows that an empty stack asks for no delivery.
    EXPECT_TRUE(PostedOf(TaskType::Deliver).empty());
    Supply(fryer, "items/rawChicken", 2);
    Supply(fryer, "items/rawPotato", 2);
    TickSeconds(2 * (fryer->timeToProcess + 0.5f) + 0.2f);
    ASSERT_EQ(fryer->currentOutput.size(), 2u);
    std::vector<BotTask*> delivers = PostedOf(TaskType::Deliver);
    ASSERT_EQ(delivers.size(), 1u) << "an open delivery is not posted again";
    BotTask* d = delivers[0];
    EXPECT_EQ(TaskOf(fryer->deliverOutputTask), d);
    ASSERT_EQ(d->botAction.size(), 4u);
    auto* here = dynamic_cast<ActionQueueUp*>(d->botAction[0]);
    auto* pick = dynamic_cast<ActionPickUp*>(d->botAction[1]);
    auto* toCounter = dynamic_cast<ActionQueueUp*>(d->botAction[2]);
    auto* put = dynamic_cast<ActionPutDown*>(d->botAction[3]);
    ASSERT_TRUE(here && pick && toCounter && put);
    EXPECT_EQ(here->location, fryer);
    EXPECT_EQ(here->moveInput, 1);
    // The order is for the stack's full capacity, though only two dishes lie there now.
    EXPECT_EQ(pick->listPickUp.Get(EItemId::FriedChicken), fryer->capacityItemOutput);
    EXPECT_FLOAT_EQ(pick->waitTime, 1);
    EXPECT_EQ(toCounter->typeLocation, StationType::Cashier);
    EXPECT_EQ(toCounter->location, Find("Counter"));
    EXPECT_EQ(put->idOfNeedItem, EItemId::FriedChicken);
    EXPECT_FLOAT_EQ(put->waitTime, 1);
    EXPECT_EQ(here->typeLocation, StationType::Kitchen);
    EXPECT_EQ(d->startPointMatching, 2);
    EXPECT_EQ(d->priority, 0);

    // Done: the slot clears and the next dish on the stack posts a fresh one.
    d->OnTaskComplete();
    EXPECT_FALSE(fryer->deliverOutputTask);
    Tick();
    // The finished delivery is still in the queue beside the fresh one: 1 + 1 = 2.
    EXPECT_EQ(PostedOf(TaskType::Deliver).size(), 2u);
}

TEST_F(FryerTest, StaffPickUpPointsQueueSeparatelyFromDeliveryPoints) {
    BotController* cook = MakeBot("Cook", UnitType::Staff);
    BotController* runner = MakeBot("Runner", UnitType::Staff);
    engine::Vector3 dest(0);
    // The second argument chooses the set of points: 0 the ordinary staff points, 1 the pick-up
    // points.
    InputLocation* stand = fryer->GetInputLocationStaff(cook, 0, dest);
    InputLocation* pick = fryer->GetInputLocationStaff(runner, 1, dest);
    EXPECT_EQ(stand, fryer->inputLocationsStaff[0]);
    EXPECT_EQ(pick, fryer->inputLocationsStaffPickUp[0]);
    EXPECT_NEAR(glm::distance(dest, pick->transform().position()), 0.0f, 1e-4f);
    EXPECT_TRUE(fryer->CheckReachedInputLocationStaff(cook));
    // Both robots are at the head of their own queue. In a shared queue the runner would stand
    // second and would not count as arrived.
    EXPECT_TRUE(fryer->CheckReachedInputLocationStaff(runner));
    // Leaving removes only the runner. The cook keeps its place, as the last check shows.
    fryer->CallBackMove(runner);
    EXPECT_TRUE(pick->listBot.empty());
    EXPECT_FALSE(fryer->CheckReachedInputLocationStaff(runner));
    EXPECT_TRUE(fryer->CheckReachedInputLocationStaff(cook));
}

}  // namespace

namespace {

TEST_F(FryerTest, AMachineThatGoesEndsItsJobsSoNoRobotWorksForIt) {
    const std::vector<BotTask*> fetches = PostedOf(TaskType::MakeFood);
    ASSERT_EQ(fetches.size(), 2u);
    // A copy, not a reference: the fryer and its getInput are gone by the time the handles are
    // checked again.
    const std::vector<JobHandle> jobs = fryer->getInput;
    JobBoard& board = world->context().Get<TaskGroupController>()->jobBoard;
    for (JobHandle j : jobs) ASSERT_TRUE(board.IsOpen(j));
    world->Destroy(fryer->gameObject());
    Tick();
    for (JobHandle j : jobs) EXPECT_FALSE(board.IsOpen(j));
    // The tasks are read after their source is destroyed, so nothing here may follow t->source.
    for (BotTask* t : fetches) EXPECT_TRUE(t->TaskComplete) << "a robot holding it stops; the queue drops it";
}

}  // namespace
