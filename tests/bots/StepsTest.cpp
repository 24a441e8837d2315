// The steps of the catalogue beyond queueing and carrying: walking onto and off
// a station, working, swimming, dancing, cleaning, harvesting, ordering,
// paying, leaving; speed and capacity reaching a walking robot; pooled robots.
#include "BotsTestEnv.h"
#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionCustomer.h"
#include "bots/ActionMove.h"
#include "bots/ActionMoveIn.h"
#include "bots/ActionQueueUp.h"
#include "bots/CustomerController.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/InputLocation.h"

using namespace botstest;

namespace {

// A lounge: robots lie down on it for `frames` frames; it records what robots told it.
class Lounge : public Station {
    SS_COMPONENT(Lounge)
  public:
    int frames = 30;
    int worked = 0;
    int workingCalls = 0;
    // Stays -1 until PayMoney is called, so a test can tell "never paid" from a payment of 0.
    int paid = -1;
    AnimBot GetAnimBot() override { return AnimBot::LieDown; }
    void CallBackWorking(BotController*) override { ++workingCalls; }
    // The call that brings the count to `frames` ends the work, so 30 calls by default. The count
    // is never reset: a second robot on the same lounge would be done at its first call.
    void HandleWorking(UnitType, engine::Object* bot) override {
        if (++worked >= frames) bot->GetComponent<BotController>()->CompleteWorking();
    }
    void PayMoney(int money, engine::Transform*) override { paid = money; }
};

// A customer whose order is always two fried chickens.
class HungryGuest : public CustomerController {
    SS_COMPONENT(HungryGuest)
  public:
    int completed = 0;
    void StartOrder() override {
        // The base runs first so that the fixed amount is written last and stands, whatever the
        // base put in the list.
        CustomerController::StartOrder();
        listOrder.Set(EItemId::FriedChicken, 2);
    }
    // Only counts, without calling the base, so a test can see how often the order step reported a
    // full order.
    void CompleteOrder() override { ++completed; }
};

// Loads the map before looking up the stand, since Find needs the scene's objects. The helpers
// below put a robot straight at the store, so a step can be tested without a queueing step before
// it.
class StepsTest : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadMap();
        stand = Find<InputLocation>("Store/Stand0");
    }
    template <class T = TestBot>
    T* AtStand(UnitType type = UnitType::Staff) {
        T* bot = MakeBot<T>("Bot", stand->transform().position(), type);
        // Set by hand because no walking or queueing step has run to give the robot its station.
        bot->location = store_;
        return bot;
    }
    // Assumes 60 frames a second, the same rate FramesUntil uses for its limit.
    float Seconds(int frames) const { return static_cast<float>(frames) / 60.0f; }
    // Ticks until `done` holds and returns the number of frames that took. The check comes before
    // the tick, so a condition already true gives 0. Running into the limit is not reported as a
    // failure: with a limit of 4 it simply returns 240, and the caller's next expectation has to
    // catch it.
    template <class F>
    int FramesUntil(F done, float limit) {
        int n = 0;
        while (!done() && n < static_cast<int>(limit * 60)) {
            Tick();
            ++n;
        }
        return n;
    }

    InputLocation* stand = nullptr;
};

}  // namespace

TEST_F(StepsTest, MoveInAndOutWalkStraightWithTheAgentOffAndBackOn) {
    TestBot* bot = AtStand();
    BotTask* t = BotTask::Create();
    ActionMoveIn* in = t->AddAction<ActionMoveIn>();
    ActionWorking* work = t->AddAction<ActionWorking>();
    ActionMoveOut* out = t->AddAction<ActionMoveOut>();
    // Assigning the task runs nothing yet; its first step starts in the next Tick.
    bot->CurTask = t;
    Tick();
    EXPECT_FALSE(bot->aIPath->enabled());
    EXPECT_TRUE(Animating(bot, "Walking"));
    engine::Transform* inPoint = stand->GetPositionMoveIn();
    // 1.5 units at SpeedMoveIn, done within 0.1 of the seat.
    const int frames = FramesUntil([&] { return in->ActionComplete; }, 4);
    // The walk ends 0.1 short of 1.5 units, hence 1.4. The Tick above is not in the count, but one
    // frame is about 0.017 s and fits the tolerance.
    EXPECT_NEAR(Seconds(frames), 1.4f / GlobalStat::SpeedMoveIn, 0.05f);
    EXPECT_LT(glm::distance(bot->transform().position(), inPoint->position()), 0.1f);
    EXPECT_FALSE(Animating(bot, "Walking"));
    Tick(5);
    EXPECT_TRUE(bot->IsWorking);
    EXPECT_FALSE(bot->aIPath->enabled());
    // The test ends the work itself here; until then the robot stays seated with its agent off,
    // and the walk out cannot begin.
    bot->CompleteWorking();
    ASSERT_TRUE(TickUntil([&] { return out->ActionComplete; }, 4));
    EXPECT_TRUE(work->ActionComplete);
    EXPECT_LT(glm::distance(bot->transform().position(), stand->GetPositionMoveOut()->position()), 0.1f);
    EXPECT_TRUE(bot->aIPath->enabled());
    EXPECT_FALSE(bot->aIPath->hasPath());  // the old path is forgotten after being carried off it
}

TEST_F(StepsTest, WorkingPlaysTheStationsAnimationUntilTheStationSaysDone) {
    auto* lounge = world->CreateObject("Lounge")->AddComponent<Lounge>();
    TestBot* bot = MakeBot("Bot", {0, 0, 0});
    bot->location = lounge;
    BotTask* t = BotTask::Create();
    ActionWorking* work = t->AddAction<ActionWorking>();
    bot->CurTask = t;
    Tick(2);
    // Two frames have run and the count is still 1: the callback marks the start of the work and
    // is not repeated per frame.
    EXPECT_EQ(lounge->workingCalls, 1);
    EXPECT_EQ(work->animBot, AnimBot::LieDown);
    EXPECT_TRUE(Animating(bot, "LieDown"));
    ASSERT_TRUE(TickUntil([&] { return work->ActionComplete; }, 2));
    // Equality also shows that the station is not asked again once it has called CompleteWorking.
    EXPECT_EQ(lounge->worked, lounge->frames);
    EXPECT_FALSE(Animating(bot, "LieDown"));
    EXPECT_FALSE(bot->IsWorking);
}

TEST_F(StepsTest, SwimmingTurnsEveryFewSecondsAndEndsWhenTheLastTurnEnds) {
    TestBot* bot = MakeBot("Bot", {0, 0, 0});
    BotTask* t = BotTask::Create();
    ActionSwim* swim = t->AddAction<ActionSwim>();
    bot->CurTask = t;
    Tick();
    // Read right after the first frame, because the step draws the number as it starts and counts
    // it down later.
    const int turns = static_cast<int>(swim->swimTurnsLeft);
    ASSERT_TRUE(turns == 1 || turns == 2);
    EXPECT_TRUE(Animating(bot, "Swim"));
    const engine::Vector3 from = bot->transform().position();
    // The leading 1 is the Tick that started the step. One turn should give 4 s and two turns 6 s,
    // so the 10 s limit is never the reason the loop stops in a passing run.
    const int frames = 1 + FramesUntil([&] { return swim->ActionComplete; }, 10);
    // A turn at the start, then one as each 2 s interval runs out: it ends 2 + 2n seconds in.
    EXPECT_NEAR(Seconds(frames), 2.0f + 2.0f * turns, 0.1f);
    EXPECT_GT(glm::distance(from, bot->transform().position()), 1.0f);
}

TEST_F(StepsTest, SwimmingHangsCarriedRingsAtTheHip) {
    TestBot* bot = AtStand();
    StockStore("items/swimRing", 2);
    for (int i = 0; i < 2; ++i) {
        bot->HandlePickUp(EItemId::SwimRing, false);
        // One ring must finish its pick-up before the next is asked for.
        ASSERT_TRUE(TickUntil([&] { return !bot->isGetItem; }, 1));
    }
    bot->SetBoolSwim(true);
    engine::Transform* hip = bot->unitModel->transform().Find("hipMount");
    EXPECT_EQ(hip->childCount(), 2);
    EXPECT_TRUE(Animating(bot, "HasSwimRing"));
    bot->SetBoolSwim(false);
    EXPECT_FALSE(Animating(bot, "HasSwimRing"));

    // Without a ring in its hands a robot gets the plain swim animation instead.
    TestBot* dry = MakeBot("Dry", {2, 0, 0});
    dry->SetBoolSwim(true);
    EXPECT_FALSE(Animating(dry, "HasSwimRing"));
    EXPECT_TRUE(Animating(dry, "Swim"));
}

TEST_F(StepsTest, DancingLastsEighteenSecondsPerDanceDrawn) {
    TestBot* bot = MakeBot("Bot", {0, 0, 0});
    BotTask* t = BotTask::Create();
    ActionDancing* dance = t->AddAction<ActionDancing>();
    bot->CurTask = t;
    Tick();
    const int dances = dance->CountDance;
    // The draw includes the minimum and excludes the maximum.
    ASSERT_GE(dances, GlobalStat::MinCountDance);
    ASSERT_LT(dances, GlobalStat::MaxCountDance);
    EXPECT_TRUE(Animating(bot, "Dancing"));
    const int frames = 1 + FramesUntil([&] { return dance->ActionComplete; }, 90);
    // The time grows with the number drawn: at 18 s a dance, two dances take 36 s.
    EXPECT_NEAR(Seconds(frames), GlobalStat::MaxTimeDance * dances, 0.1f);
    EXPECT_FALSE(Animating(bot, "Dancing"));
}

TEST_F(StepsTest, CleaningTakesWhateverTheStationHandsOutUntilNothingIsLeft) {
    TestBot* bot = AtStand();
    StockStore("items/chicken", 3);
    BotTask* t = BotTask::Create();
    ActionClean* clean = t->AddAction<ActionClean>();
    bot->CurTask = t;
    Tick();
    EXPECT_TRUE(Animating(bot, "isCleaning"));
    ASSERT_TRUE(TickUntil([&] { return clean->ActionComplete; }, 3));
    // The step was given no item or amount, so all three pieces come from what the store had in
    // stock.
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 3);
    EXPECT_FALSE(Animating(bot, "isCleaning"));
    // Running out of stock ends the step as finished work, not as a cancelled task.
    EXPECT_EQ(bot->cancels, 0);
}

TEST_F(StepsTest, HarvestingFiresTheAnimationAndTakesOneItemPerDelayUntilFull) {
    TestBot* bot = AtStand();
    // Below the stock of 5, so a full robot ends the step and not an empty store.
    bot->MaximumCarry = 3;
    StockStore("items/chicken", 5);
    BotTask* t = BotTask::Create();
    ActionWaitPickUp* harvest = t->AddAction<ActionWaitPickUp>();
    harvest->listPickUp.Set(EItemId::FriedChicken, 1);  // not consulted: harvesting goes on until full
    harvest->animation = "Harvest";
    harvest->animationDelay = 0.5f;
    harvest->skipWaitTime = true;
    bot->CurTask = t;
    Tick();
    EXPECT_TRUE(bot->unitModel->animator->IsTriggerSet("Harvest"));
    // Still inside the 0.5 s delay, so nothing may have been taken yet.
    TickSeconds(0.4f);
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 0);
    const int frames = FramesUntil([&] { return harvest->ActionComplete; }, 5);
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 3);
    // Three harvests (delay, then flight); the fourth finds the robot full and ends the step.
    EXPECT_NEAR(Seconds(frames) + 0.4f, 3 * (0.5f + GlobalStat::botFlyTime) + 0.5f, 0.1f);
}

TEST_F(StepsTest, ACustomerOrdersCollectsPaysAndLeavesToThePool) {
    ObjectPoolManager::Init(*world);
    auto* lounge = world->CreateObject("Till")->AddComponent<Lounge>();
    world->CreateObject("Game")->AddComponent<CustomerSpawner>();
    HungryGuest* guest = AtStand<HungryGuest>(UnitType::Customer);
    StockStore("items/chicken", 3);
    BotTask* t = BotTask::Create();
    t->AddAction<ActionOrder>();
    ActionMove* toTill = t->AddAction<ActionMove>();
    toTill->location = lounge;
    ActionPayMoney* pay = t->AddAction<ActionPayMoney>();
    // Set by hand, so the 7 checked at the till does not depend on what the guest ordered.
    pay->moneyToPay = 7;
    guest->CurTask = t;
    ASSERT_TRUE(TickUntil([&] { return guest->completed == 1; }, 3));
    EXPECT_EQ(guest->CountCarry(EItemId::FriedChicken), 2);
    // Three were stocked and two ordered, which leaves one.
    EXPECT_EQ(store_->currentOutput.size(), 1u);
    ASSERT_TRUE(TickUntil([&] { return pay->ActionComplete; }, 6));
    EXPECT_EQ(lounge->paid, 7);

    // A pooled customer goes back to its pool at the end of its visit.
    engine::Object* pooled = ObjectPoolManager::Spawn(*world, "bots/customer");
    ASSERT_NE(pooled, nullptr);
    auto* c = pooled->GetComponent<CustomerController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->unitType, UnitType::Customer);
    ASSERT_NE(c->ContainerCarry, nullptr);
    ASSERT_NE(c->aIPath, nullptr);
    // Spawning straight from the pool bypasses the spawner, so the customer is listed by hand;
    // leaving must then take it off the list.
    CustomerSpawner::m_instance->ListCustomer.push_back(c);
    BotTask* leave = BotTask::Create(TaskType::GoHome);
    leave->AddAction<ActionComplete>();
    c->CurTask = leave;
    Tick(3);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_TRUE(CustomerSpawner::m_instance->ListCustomer.empty());
    // Getting the same object again shows it was returned to the pool and not merely switched off.
    EXPECT_EQ(ObjectPoolManager::Spawn(*world, "bots/customer"), pooled);
}

TEST_F(StepsTest, StaffDoNotPay) {
    auto* lounge = world->CreateObject("Till")->AddComponent<Lounge>();
    TestBot* bot = MakeBot("Bot", {0, 0, 0});
    bot->location = lounge;
    BotTask* t = BotTask::Create();
    ActionPayMoney* pay = t->AddAction<ActionPayMoney>();
    bot->CurTask = t;
    Tick();
    EXPECT_TRUE(pay->ActionComplete);
    // Still the starting value: the step completed without calling the station at all.
    EXPECT_EQ(lounge->paid, -1);
}

TEST_F(StepsTest, WaitToMoveWalksToTheGivenPlaceWithoutWaitingItsTurn) {
    TestBot* head = MakeBot("Head", {-2, 0, 0});
    BotTask* t0 = BotTask::Create();
    t0->AddAction<ActionQueueUp>()->location = store_;
    t0->AddAction<ActionWorking>();
    head->CurTask = t0;
    // Lets the head take the first place in the store's line before the second robot looks for
    // one.
    Tick();
    TestBot* bot = MakeBot("Bot", {4, 0, -6});
    BotTask* t = BotTask::Create();
    ActionWaitToMove* wait = t->AddAction<ActionWaitToMove>();
    // Only a kind of station is given; the step finds the store itself, as the location check
    // below shows.
    wait->typeLocation = StationType::StoreRoom;
    bot->CurTask = t;
    ASSERT_TRUE(TickUntil([&] { return wait->ActionComplete; }, 6));
    EXPECT_EQ(bot->location, store_);
    // The second place is one SpacingBot behind the stand, against its forward direction.
    const engine::Vector3 second =
        stand->transform().position() - stand->transform().forward() * store_->SpacingBot;
    EXPECT_LT(engine::math::FlatDistance(bot->transform().position(), second), 0.3f);
}

TEST_F(StepsTest, ANewSpeedAndCapacityReachAWalkingRobotAtOnce) {
    TestBot* bot = MakeBot("Bot", {-8, 0, -8});
    bot->MaxSpeed = 5;
    bot->UpdateStat();
    BotTask* t = BotTask::Create();
    t->AddAction<ActionMove>()->target = engine::Vector3(8, 0, 8);
    bot->CurTask = t;
    // The way is about 22.6 units and 20 frames at speed 5 cover less than 1.7, so the robot is
    // still in full walk when its stats change.
    Tick(20);
    EXPECT_NEAR(glm::length(bot->aIPath->velocity()), 5.0f, 0.05f);
    bot->MaxSpeed = 2;
    bot->baseCarry = 4;
    // Carries the changed fields to the current speed, the capacity and the path agent; the checks
    // before the next Tick show this needs no frame.
    bot->UpdateStat();
    EXPECT_FLOAT_EQ(bot->CurSpeed, 2);
    EXPECT_FLOAT_EQ(bot->MaximumCarry, 4);
    EXPECT_FLOAT_EQ(bot->aIPath->maxSpeed, 2);
    Tick();
    // One frame is enough for the real velocity to drop from 5 to 2, with no gradual slowing.
    EXPECT_NEAR(glm::length(bot->aIPath->velocity()), 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(bot->RunAnimSpeed, 1);
    EXPECT_FLOAT_EQ(bot->unitModel->animator->speed, 1);
}
