// Walking to a station's standing point through the navmesh, queueing behind
// the robot before, moving up when the head leaves, and the mood draw.
#include "BotsTestEnv.h"
#include "bots/ActionActivity.h"
#include "bots/ActionMove.h"
#include "bots/ActionQueueUp.h"
#include "bots/CustomerController.h"
#include "foundation/GlobalStat.h"
#include "stations/InputLocation.h"

using namespace botstest;

namespace {

class QueueTest : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadMap();
        stand = Find<InputLocation>("Store/Stand0");
        ASSERT_NE(stand, nullptr);
    }
    // A robot whose task is: queue at the store, (work there until told,) then walk away.
    template <class T = TestBot>
    T* Queuer(const char* name, engine::Vector3 from, ActionQueueUp** queue = nullptr,
              UnitType type = UnitType::Staff, bool work = false) {
        T* bot = MakeBot<T>(name, from, type);
        BotTask* task = Tasks().Create(TaskType::Default, nullptr, 0);
        ActionQueueUp* q = task->AddAction<ActionQueueUp>();
        q->location = store_;
        if (work) task->AddAction<ActionWorking>();
        ActionMove* away = task->AddAction<ActionMove>();
        away->target = engine::Vector3(-8, 0, -8);
        bot->CurTask = task;
        if (queue) *queue = q;
        return bot;
    }
    static float Flat(const engine::Vector3& a, const engine::Vector3& b) {
        return engine::math::FlatDistance(a, b);
    }
    engine::Vector3 Place(int rank) const {
        return stand->transform().position() - stand->transform().forward() * (store_->SpacingBot * rank);
    }

    InputLocation* stand = nullptr;
};

}  // namespace

TEST_F(QueueTest, RobotsQueueSpacingBotApartAndMoveUpWhenTheHeadLeaves) {
    ActionQueueUp *qa = nullptr, *qb = nullptr, *qc = nullptr;
    TestBot* a = Queuer("A", {-3, 0, 1}, &qa, UnitType::Staff, true);
    TestBot* b = Queuer("B", {-6, 0, -4}, &qb);
    TestBot* c = Queuer("C", {6, 0, -6}, &qc);
    Tick();
    ASSERT_EQ(stand->listBot, (std::vector<Carrier*>{a, b, c}));

    // A reaches the point and is first: its queue step ends and it walks away.
    ASSERT_TRUE(TickUntil([&] { return qa->ActionComplete; }, 6));
    EXPECT_LT(Flat(a->transform().position(), Place(0)), 0.3f);
    EXPECT_EQ(a->location, store_);
    // B and C walked the navmesh to their places behind it and wait there.
    ASSERT_TRUE(TickUntil([&] { return qb->isQueued && qc->isQueued; }, 6));
    EXPECT_LT(Flat(b->transform().position(), Place(1)), 0.3f);
    EXPECT_LT(Flat(c->transform().position(), Place(2)), 0.3f);
    EXPECT_FALSE(qb->ActionComplete);
    EXPECT_FALSE(qc->ActionComplete);
    EXPECT_EQ(stand->listBot, (std::vector<Carrier*>{a, b, c}));

    // A's work ends and its walk away took it out of the queue; in the next frame C is given the place one
    // rank up.
    a->CompleteWorking();
    ASSERT_TRUE(TickUntil([&] { return stand->listBot.size() == 2; }, 0.2f));
    EXPECT_EQ(stand->listBot, (std::vector<Carrier*>{b, c}));
    Tick();
    EXPECT_LT(Flat(qc->destination, Place(1)), 1e-3f);
    EXPECT_LT(Flat(qb->destination, Place(0)), 1e-3f);
    // B becomes first on arrival and walks on; then C is first in its turn.
    ASSERT_TRUE(TickUntil([&] { return qb->ActionComplete; }, 4));
    EXPECT_LT(Flat(b->transform().position(), Place(0)), 0.3f);
    EXPECT_FALSE(qc->ActionComplete);
    ASSERT_TRUE(TickUntil([&] { return qc->ActionComplete; }, 4));
    EXPECT_LT(Flat(c->transform().position(), Place(0)), 0.3f);
}

TEST_F(QueueTest, QueueingAgainWhereItLastArrivedKeepsTheRobotsPlace) {
    TestBot* a = MakeBot("A", {0, 0, 1});
    BotTask* t = Tasks().Create();
    ActionQueueUp* first = t->AddAction<ActionQueueUp>();
    first->location = store_;
    t->AddAction<ActionWorking>();
    ActionQueueUp* again = t->AddAction<ActionQueueUp>();
    again->location = store_;
    t->AddAction<ActionWorking>();
    a->CurTask = t;
    ASSERT_TRUE(TickUntil([&] { return first->ActionComplete; }, 4));
    ActionQueueUp* qb = nullptr;
    TestBot* b = Queuer("B", {3, 0, -4}, &qb);
    ASSERT_TRUE(TickUntil([&] { return qb->isQueued; }, 4));
    // A's next script step queues at the same station again: it stays first, B stays behind.
    a->CompleteWorking();
    ASSERT_TRUE(TickUntil([&] { return again->ActionComplete; }, 1));
    EXPECT_EQ(stand->listBot, (std::vector<Carrier*>{a, b}));
    TickSeconds(3);
    EXPECT_FALSE(qb->ActionComplete);
}

TEST_F(QueueTest, AQueuedRobotReasksForItsPlaceEveryFewSecondsOnItsOwn) {
    ActionQueueUp *qa = nullptr, *qb = nullptr;
    TestBot* a = Queuer("A", {0, 0, -1}, &qa);
    Tick();
    TestBot* b = Queuer("B", {2, 0, -3}, &qb);
    ASSERT_TRUE(TickUntil([&] { return qb->isQueued; }, 4));
    (void)a;
    // The head vanishes from the list without telling anyone (nobody restarts B).
    stand->RemoveBot(a);
    a->CurTask->TaskComplete = true;
    EXPECT_TRUE(TickUntil([&] { return qb->ActionComplete; }, GlobalStat::MaxTimeCalculatePath + 2));
    EXPECT_LT(Flat(b->transform().position(), Place(0)), 0.3f);
}

TEST_F(QueueTest, AStepWithOnlyAKindAsksTheRegistryUntilAStationTakesIt) {
    TestBot* bot = MakeBot("Bot", {-5, 0, -5});
    BotTask* task = Tasks().Create();
    ActionQueueUp* q = task->AddAction<ActionQueueUp>();
    q->typeLocation = StationType::StoreRoom;
    bot->CurTask = task;
    store_->Unlocked = false;  // closed: no station of the kind has room
    Tick(30);
    EXPECT_EQ(q->location, nullptr);
    EXPECT_TRUE(stand->listBot.empty());
    store_->Unlocked = true;
    Tick();
    EXPECT_EQ(q->location, store_);
    EXPECT_TRUE(TickUntil([&] { return q->ActionComplete; }, 6));
    EXPECT_EQ(bot->location, store_);
}

TEST_F(QueueTest, CustomersQueueAtTheCustomerPoints) {
    ActionQueueUp* q = nullptr;
    CustomerController* guest = Queuer<CustomerController>("Guest", {6, 0, -8}, &q, UnitType::Customer);
    Tick();
    InputLocation* guestPoint = Find<InputLocation>("Store/Guest0");
    EXPECT_EQ(guestPoint->listBot, (std::vector<Carrier*>{guest}));
    EXPECT_TRUE(stand->listBot.empty());
    ASSERT_TRUE(TickUntil([&] { return q->ActionComplete; }, 6));
    EXPECT_LT(Flat(guest->transform().position(), guestPoint->transform().position()), 0.3f);
}

TEST_F(QueueTest, ResettingAQueueStepForgetsItsPlaceButKeepsItsStation) {
    ActionQueueUp* q = nullptr;
    TestBot* bot = Queuer("A", {0, 0, -2}, &q);
    ASSERT_TRUE(TickUntil([&] { return q->ActionComplete; }, 4));
    bot->CurTask->BackTask();
    EXPECT_FALSE(q->ActionComplete);
    EXPECT_FALSE(q->isQueued);
    EXPECT_EQ(q->inputLocation, nullptr);
    EXPECT_EQ(q->location, store_);
}

TEST(QueueMood, OnlyDrawsFromOneToTheRateMakeARobotAngry) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {25, true}, {26, false}, {99, false}};
    for (const auto& [r, angry] : cases) EXPECT_EQ(ActionQueueUp::IsAngryDraw(r), angry) << "r = " << r;
}
