// Store rooms never run out; limited sources regrow spot by spot and call a
// harvester only when full; automatic machines make goods on a timer; a
// hand-prepared machine fills its pools after enough work.
#include "ProductionTestEnv.h"
#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionMove.h"
#include "bots/ActionQueueUp.h"
#include "foundation/GlobalStat.h"
#include "player/PlayerController.h"
#include "stations/AutoProductionMachine.h"
#include "stations/LimitedSource.h"
#include "stations/ProductionMachine.h"
#include "stations/StoreRoom.h"

namespace {

// Each test looks up its own station in the production map, moves the clock, and checks the goods
// in currentOutput and the tasks the station posted. LoadMap has already run one frame before a
// test begins.
class SourceTest : public productiontest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadMap("ProductionTest");
    }
    // Matches on the posting station only, whatever the task type. Finished tasks stay in the
    // count while the queue holds them, so an unchanged count after a completion means nothing new
    // was posted.
    std::vector<BotTask*> PostedBy(const Station* l) {
        std::vector<BotTask*> out;
        for (BotTask* t : Posted())
            if (t->source == l) out.push_back(t);
        return out;
    }
};

TEST_F(SourceTest, StoreRoomHandsOutAFreshItemOnEveryRequest) {
    auto* store = Find<StoreRoom>("StoreChicken");
    ASSERT_NE(store, nullptr);
    const engine::Vector3 above = store->transform().position() + engine::Vector3(0, 1, 0);
    Item* previous = nullptr;
    // Twelve requests with no frame between them, so no timer or regrowth can be what supplies the
    // items.
    for (int i = 0; i < 12; ++i) {
        Item* item = store->GetItemOutput(UnitType::Staff, EItemId::RawChicken);
        ASSERT_NE(item, nullptr) << "request " << i;
        EXPECT_NE(item, previous);
        EXPECT_EQ(item->itemId, EItemId::RawChicken);
        EXPECT_EQ(item->transform().parent(), &store->transform());
        EXPECT_NEAR(glm::distance(item->transform().position(), above), 0.0f, 1e-4f);
        previous = item;
    }
    // Items are handed straight out and never stored here, so a store room's empty currentOutput
    // does not mean it has nothing to give.
    EXPECT_TRUE(store->currentOutput.empty());
    EXPECT_EQ(store->GetItemOutput(UnitType::Staff, EItemId::Garbage), nullptr) << "no template for litter";
}

TEST_F(SourceTest, LimitedSourceRegrowsOneSpotPerPeriodAndCallsAHarvesterOnlyWhenFull) {
    auto* plant = Find<LimitedSource>("Plant");
    ASSERT_NE(plant, nullptr);
    // One entry per growing spot, with null for a bare one. The size stays at 4 whatever has
    // grown, so grown() counts the entries that are not null.
    ASSERT_EQ(plant->currentOutput.size(), 4u);
    auto grown = [plant] {
        int n = 0;
        for (Item* i : plant->currentOutput) n += i ? 1 : 0;
        return n;
    };
    // A spot regrows every 5 s: nothing at 4.8 s, the first at 5.1 s.
    TickSeconds(4.8f);
    EXPECT_EQ(grown(), 0);
    TickSeconds(0.3f);
    EXPECT_EQ(grown(), 1);
    Item* first = plant->currentOutput[0];
    ASSERT_NE(first, nullptr);
    // The item fills its spot as soon as it starts to grow, so it counts as grown before it can be
    // picked.
    EXPECT_TRUE(first->isMoving) << "growing in";
    EXPECT_EQ(plant->GetItemOutput(UnitType::Staff, EItemId::RawChicken), nullptr)
        << "a growing item is not picked";
    TickSeconds(plant->scaleUpTime);
    EXPECT_FALSE(first->isMoving);
    EXPECT_EQ(first->transform().parent(), &world->Find("Plant/S0")->transform);

    // The clock now reads 5.1 + scaleUpTime + 14 s, past the third spot at 15 s but short of the
    // fourth at 20 s. The 0.6 s below crosses that mark.
    TickSeconds(14.0f);
    EXPECT_EQ(grown(), 3);
    EXPECT_TRUE(PostedBy(plant).empty()) << "no harvest before every spot has regrown";
    TickSeconds(0.6f);
    EXPECT_EQ(grown(), 4);
    // One more frame gives the plant a chance to see that every spot is full and post its task.
    Tick();
    std::vector<BotTask*> tasks = PostedBy(plant);
    ASSERT_EQ(tasks.size(), 1u);
    BotTask* harvest = tasks[0];
    EXPECT_EQ(TaskOf(plant->deliverOutputTask), harvest);
    EXPECT_EQ(harvest->taskType, TaskType::Cook);
    EXPECT_EQ(harvest->priority, 1);
    ASSERT_EQ(harvest->botAction.size(), 4u);
    auto* move = dynamic_cast<ActionMove*>(harvest->botAction[0]);
    auto* pick = dynamic_cast<ActionWaitPickUp*>(harvest->botAction[1]);
    auto* wait = dynamic_cast<ActionWaitToMove*>(harvest->botAction[2]);
    auto* put = dynamic_cast<ActionPutDown*>(harvest->botAction[3]);
    ASSERT_TRUE(move && pick && wait && put);
    EXPECT_EQ(move->location, plant);
    Station* fryer = Find("Fryer");
    // The harvest is sized by what the fryer still needs, not by the four items the plant holds.
    EXPECT_EQ(pick->listPickUp.Get(EItemId::RawChicken), fryer->GetAmountNeeded(EItemId::RawChicken));
    EXPECT_STREQ(pick->animation, "Harvest");
    EXPECT_FLOAT_EQ(pick->animationDelay, 1);
    EXPECT_FLOAT_EQ(pick->waitTime, 3);
    EXPECT_TRUE(pick->isAnimation);
    EXPECT_EQ(wait->typeLocation, StationType::Kitchen);
    EXPECT_EQ(wait->location, fryer);
    EXPECT_EQ(put->idOfNeedItem, EItemId::RawChicken);
    EXPECT_FLOAT_EQ(put->waitTime, GlobalStat::waitBeforeCancelTask);
    Tick(10);
    EXPECT_EQ(PostedBy(plant).size(), 1u) << "an open harvest is not posted again";

    // Harvested: every spot empties, then they regrow one per period.
    Item* taken[4] = {};
    // The loop variable is a reference to the array's pointer, so each item taken is stored in
    // taken.
    for (Item*& t : taken) {
        t = plant->GetItemOutput(UnitType::Staff, EItemId::RawChicken);
        ASSERT_NE(t, nullptr);
    }
    // Four spots gave four items, so a fifth request finds nothing.
    EXPECT_EQ(plant->GetItemOutput(UnitType::Staff, EItemId::RawChicken), nullptr);
    // Picking starts from spot 0, where the first item grew.
    EXPECT_EQ(taken[0], first);
    harvest->OnTaskComplete();
    EXPECT_FALSE(plant->deliverOutputTask);
    TickSeconds(5.0f);
    EXPECT_EQ(grown(), 1);
    // This is still the finished harvest. One spot of four has regrown, which is not enough to
    // post another.
    EXPECT_EQ(PostedBy(plant).size(), 1u);
}

TEST_F(SourceTest, AutomaticMachineMakesGoodsOnATimerWithoutInputUntilFull) {
    auto* machine = Find<AutoProductionMachine>("Auto");
    ASSERT_NE(machine, nullptr);
    // processTime 1, timeToProcess 2.5: starts at 1, 2, 3 s, each lands 2.5 s later.
    TickSeconds(3.5f);
    // At 3.5 s only the cycle begun at 1 s has landed, as 1 + 2.5 = 3.5. Those begun at 2 s and 3
    // s are still under way and land at 4.5 s and 5.5 s.
    EXPECT_EQ(machine->currentOutput.size(), 1u) << "overlapping cycles: the first has landed";
    ASSERT_FALSE(machine->currentOutput.empty());
    Item* first = machine->currentOutput[0];
    // The dish is on the stack while it still grows, so it takes up a place but cannot be handed
    // out until timeScale has passed.
    EXPECT_TRUE(first->isMoving);
    EXPECT_EQ(machine->GetItemOutput(UnitType::Player, EItemId::FriedChicken), nullptr);
    TickSeconds(machine->timeScale);
    EXPECT_FALSE(first->isMoving);
    const engine::Vector3 at = world->Find("Auto/Out0")->transform.position();
    EXPECT_NEAR(glm::distance(first->transform().position(), at), 0.0f, 1e-4f);
    // Enough time for many more starts, so it is the stack's limit of three that ends production.
    TickSeconds(10);
    EXPECT_EQ(machine->currentOutput.size(), 3u) << "stops counting once the stack is full";
    const size_t posted = PostedBy(machine).size();
    EXPECT_EQ(posted, 0u) << "an automatic machine posts no tasks";
    ASSERT_NE(machine->GetItemOutput(UnitType::Player, EItemId::FriedChicken), nullptr);
    // With a place free again, a refill needs one wait for the timer and one processing time: 1 +
    // 2.5 = 3.5 s, plus 0.1 s of slack.
    TickSeconds(machine->processTime + machine->timeToProcess + 0.1f);
    EXPECT_EQ(machine->currentOutput.size(), 3u);
}

TEST_F(SourceTest, LockedAutomaticMachineWaitsHiddenUntilUnlocked) {
    auto* machine = Find<AutoProductionMachine>("AutoLocked");
    ASSERT_NE(machine, nullptr);
    engine::Object* visual = world->Find("AutoLocked/Visual");
    TickSeconds(3);
    EXPECT_TRUE(machine->currentOutput.empty());
    EXPECT_FALSE(visual->activeSelf());
    machine->Unlock();
    EXPECT_TRUE(visual->activeSelf());
    // Measured from Unlock, this covers one wait for the timer and one processing time, enough for
    // the first dish.
    TickSeconds(machine->processTime + machine->timeToProcess + 0.1f);
    EXPECT_EQ(machine->currentOutput.size(), 1u);
}

// Hand preparation: the worker's seconds of work, then four layers 0.05 s apart. The
// player and a robot work through the same carrier interface.
struct PrepCase {
    UnitType worker;
    float secondsNeeded;
};
// The test framework finds this function by the parameter's type and prints it in failure
// messages, in place of the raw bytes of the struct.
void PrintTo(const PrepCase& c, std::ostream* os) {
    *os << (c.worker == UnitType::Player ? "player" : "staff") << ", " << c.secondsNeeded << " s";
}

// Takes the map and PostedBy from SourceTest and runs each test once per PrepCase, with a fresh
// world every time.
class PrepTest : public SourceTest, public testing::WithParamInterface<PrepCase> {};

TEST_P(PrepTest, EnoughWorkFillsEveryPoolLayerByLayer) {
    auto* prep = Find<ProductionMachine>("Prep");
    ASSERT_NE(prep, nullptr);
    engine::Object* prompt = world->Find("Prep/Prompt");
    EXPECT_TRUE(prep->IsHaveTaskInitRaw);
    EXPECT_TRUE(prompt->activeSelf());
    ASSERT_TRUE(prep->getInitRaw);
    // Kept now because the machine clears getInitRaw when the work is done, and the task is
    // checked once more after that.
    BotTask* prepare = TaskOf(prep->getInitRaw);
    ASSERT_NE(prepare, nullptr);
    EXPECT_EQ(prepare->taskType, TaskType::MakeFood);
    ASSERT_EQ(prepare->botAction.size(), 2u);
    auto* here = dynamic_cast<ActionQueueUp*>(prepare->botAction[0]);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->typeLocation, StationType::Kitchen);
    EXPECT_EQ(here->location, prep);
    EXPECT_NE(dynamic_cast<ActionWorking*>(prepare->botAction[1]), nullptr);
    // Both pools are empty, yet preparation is the only task: this machine posts no fetches.
    EXPECT_EQ(PostedBy(prep).size(), 1u);
    BotController* bot = MakeBot("Helper", UnitType::Staff);
    auto* player = world->CreateObject("Player")->AddComponent<PlayerController>();

    const PrepCase c = GetParam();
    // The two branches have different types, so one is cast to the shared base. From here on the
    // test treats player and robot alike.
    Carrier& worker = c.worker == UnitType::Player ? static_cast<Carrier&>(*player) : *bot;
    const float step = 0.025f;
    // HandleWorking is called directly, outside Tick, so the length of a step has to be set by
    // hand.
    world->time().deltaTime = step;
    // Adding 0.5 rounds to the nearest step. A quotient of 119.9999 would otherwise be cut to 119
    // instead of 120.
    const int needed = static_cast<int>(c.secondsNeeded / step + 0.5f);
    // Stops one step early: the ring is almost closed, but no pool may have been filled yet.
    for (int i = 0; i < needed - 1; ++i) prep->HandleWorking(worker);
    EXPECT_TRUE(prep->IsHaveTaskInitRaw);
    EXPECT_GT(prep->ringAngle, 350.0f);
    EXPECT_TRUE(prep->itemPool[0].inputItem.empty());
    // Five frames pass with nobody working. The work done so far survives them, since the next two
    // steps are enough to finish.
    Tick(5);
    EXPECT_EQ(PostedBy(prep).size(), 1u) << "an open preparation is not restarted";
    // Set again because the ticks in between may have changed it.
    world->time().deltaTime = step;
    prep->HandleWorking(worker);
    // A second step covers a float sum that ends just under the goal. Working on after the goal
    // adds no extra layer.
    prep->HandleWorking(worker);
    EXPECT_FALSE(prep->IsHaveTaskInitRaw);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(prep->itemPool[0].inputItem.size(), 1u) << "the first layer at once";
    EXPECT_EQ(prep->itemPool[1].inputItem.size(), 1u);
    TickSeconds(0.04f);
    EXPECT_EQ(prep->itemPool[0].inputItem.size(), 2u);
    // Four layers have three gaps of 0.05 s, 0.15 s in all. The rest of the wait lets the last
    // items land.
    TickSeconds(0.3f);
    for (size_t i = 0; i < 2; ++i) {
        const auto& pool = prep->itemPool[i];
        ASSERT_EQ(pool.inputItem.size(), 4u);
        for (size_t j = 0; j < 4; ++j) {
            const engine::Vector3 want =
                pool.placeInput->position() + engine::Vector3(0, pool.inputItem[j]->height * j, 0);
            EXPECT_NEAR(glm::distance(pool.inputItem[j]->transform().position(), want), 0.0f, 1e-4f);
        }
    }
    EXPECT_FALSE(prep->getInitRaw);
    EXPECT_TRUE(prepare->TaskComplete) << "the hand work ended the robots' task too";
    // The flag is set on the carrier that did the work, so the idle robot keeps it false when the
    // player prepares.
    EXPECT_EQ(bot->IsWorkingComplete, c.worker != UnitType::Player);
    Tick(5);
    EXPECT_EQ(PostedBy(prep).size(), 1u) << "full pools want no preparation";
}

// The same work takes a robot MaxTimeInitRaw divided by botTaskEffective. Test names come from the
// worker alone and must be unique, so a second case for the same worker would need a different
// naming rule.
INSTANTIATE_TEST_SUITE_P(
    Workers, PrepTest,
    testing::Values(PrepCase{UnitType::Player, GlobalStat::MaxTimeInitRaw},
                    PrepCase{UnitType::Staff, GlobalStat::MaxTimeInitRaw / GlobalStat::botTaskEffective}),
    [](const auto& info) { return info.param.worker == UnitType::Player ? "Player" : "Staff"; });

}  // namespace
