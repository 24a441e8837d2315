// The staff queue and the staff robot on the small bots map: which task a robot
// may take, how waiting tasks age, what happens to work given back, and that
// every task posted is queued, handed out once, or dropped, never lost.
#include <algorithm>

#include "BotsTestEnv.h"
#include "bots/ActionCarry.h"
#include "bots/ActionMove.h"
#include "bots/ActionQueueUp.h"
#include "bots/StaffController.h"
#include "bots/TaskGroupController.h"
#include "bots/TaskManager.h"

namespace {

using engine::Vector3;

class Queue : public botstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadMap();
        groups = world->context().Get<TaskGroupController>();
        ASSERT_NE(groups, nullptr);
        queue = groups->GetTaskManager(0);
        ASSERT_NE(queue, nullptr) << "an area listed without a queue gets one";
    }
    BotTask* Post(TaskType type, int priority, Vector3 walkTo = Vector3(0, 0, -6)) {
        BotTask* t = Tasks().Create(type, nullptr, 0);
        t->priority = priority;
        t->AddAction<ActionMove>()->target = walkTo;
        EXPECT_TRUE(groups->AddTask(t));
        return t;
    }
    std::vector<int> Priorities() const {
        std::vector<int> p;
        for (BotTask* t : queue->tasks) p.push_back(t->priority);
        return p;
    }
    // Books of the area: whatever came in is queued, handed out or dropped.
    void ExpectBooksBalance() {
        EXPECT_EQ(queue->countAdded + queue->countReturned,
                  queue->countHandedOut + queue->countDropped + static_cast<int>(queue->tasks.size()));
    }
    TaskGroupController* groups = nullptr;
    TaskManager* queue = nullptr;
};

TEST_F(Queue, ARobotTakesOnlyItsKindAndDefaultTakesTheFirstEligible) {
    BotTask* deliver = Post(TaskType::Deliver, 9);
    BotTask* clean = Post(TaskType::Clean, 0);
    BotTask* back = Post(TaskType::Clean, -1);
    EXPECT_EQ(queue->GetTask(TaskType::Clean), clean) << "a cleaner never takes a delivery";
    EXPECT_EQ(queue->GetTask(TaskType::Clean), nullptr) << "a negative priority is passed over";
    EXPECT_EQ(queue->GetTask(TaskType::Default), deliver);
    EXPECT_EQ(queue->tasks, std::vector<BotTask*>{back});
    ExpectBooksBalance();
    for (BotTask* t : {deliver, clean}) {
        t->Unhold();
        BotTask::Release(t);
    }
}

TEST_F(Queue, MatchingNeedsTheCarriedItemAndAStaleHeadIsDroppedWithNothingHandedOut) {
    BotTask* done = Post(TaskType::Deliver, 0);
    BotTask* chicken = Post(TaskType::Deliver, 0);
    chicken->listItemIdMatching = {EItemId::FriedChicken};
    done->TaskComplete = true;  // the player did the work while it waited
    EXPECT_EQ(queue->GetTaskMatching(TaskType::Deliver, EItemId::FriedChicken), nullptr);
    EXPECT_EQ(queue->countDropped, 1);
    EXPECT_EQ(queue->GetTaskMatching(TaskType::Deliver, EItemId::RawChicken), nullptr);
    EXPECT_EQ(queue->GetTaskMatching(TaskType::Deliver, EItemId::FriedChicken), chicken);
    ExpectBooksBalance();
    chicken->Unhold();
    BotTask::Release(chicken);
}

TEST_F(Queue, AgeingRaisesEveryTaskAndSortsWithTheExchangeSort) {
    BotTask* a = Post(TaskType::Deliver, 1);
    BotTask* b = Post(TaskType::Deliver, 1);
    BotTask* c = Post(TaskType::Deliver, 2);
    queue->UpPriority();
    // The exchange sort swaps equal neighbours' order: 1, 1, 2 comes out C, B, A.
    EXPECT_EQ(queue->tasks, (std::vector<BotTask*>{c, b, a}));
    EXPECT_EQ(Priorities(), (std::vector<int>{3, 2, 2}));

    // In play a cycle is 2 s: nothing moves before, every task rises by one after.
    TickSeconds(1.5f);
    EXPECT_EQ(Priorities(), (std::vector<int>{3, 2, 2}));
    TickSeconds(1.0f);
    EXPECT_EQ(Priorities(), (std::vector<int>{4, 3, 3}));
    BotTask* late = Post(TaskType::Deliver, 9);
    EXPECT_EQ(queue->tasks.back(), late) << "between cycles new work goes to the end";
}

TEST_F(Queue, WorkGivenBackWaitsTwoAgeingCyclesBeforeAnyoneTakesItAgain) {
    BotTask* t = Post(TaskType::Deliver, 0);
    ASSERT_EQ(queue->GetTask(TaskType::Default), t);
    queue->BackTask(t);
    EXPECT_EQ(t->priority, -2);
    int waited = 0;
    while (!queue->GetTask(TaskType::Default) && waited < 10 * 60) {
        Tick();
        ++waited;
    }
    EXPECT_GT(waited, 4 * 60 - 5) << "two cycles of 2 s";
    EXPECT_LT(waited, 4 * 60 + 10);
    t->Unhold();
    BotTask::Release(t);
}

// A robot whose station can no longer serve gives the task back, does other work
// meanwhile, and finishes the first task once the station serves again.
TEST_F(Queue, ARobotGivesBackWorkItsStationCannotServeAndTakesTheNextTask) {
    auto* bot = MakeBot<StaffController>("Staff", Vector3(0, 0, -4));
    const EItemId output = store_->itemOutput;
    store_->itemOutput = EItemId::None;  // the store hands out nothing now
    BotTask* fetch = Tasks().Create(TaskType::Deliver, nullptr, 0);
    fetch->AddAction<ActionQueueUp>()->location = store_;
    ActionPickUp* pick = fetch->AddAction<ActionPickUp>();
    pick->listPickUp.Set(EItemId::FriedChicken, 1);
    pick->waitTime = 1;
    groups->AddTask(fetch);
    Post(TaskType::Deliver, 0, Vector3(-6, 0, -6));

    ASSERT_TRUE(TickUntil([&] { return bot->tasksReturned == 1; }, 20));
    EXPECT_EQ(fetch->priority, -2);
    EXPECT_NE(std::find(queue->tasks.begin(), queue->tasks.end(), fetch), queue->tasks.end());
    ASSERT_TRUE(TickUntil([&] { return bot->tasksFinished == 1; }, 20)) << "the other task meanwhile";
    EXPECT_NE(bot->CurTask, fetch);

    store_->itemOutput = output;
    StockStore("items/chicken", 2);
    ASSERT_TRUE(TickUntil([&] { return bot->tasksFinished == 2; }, 30));
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 1);
    EXPECT_TRUE(queue->tasks.empty());
    ExpectBooksBalance();
    EXPECT_EQ(queue->countHandedOut, bot->tasksFinished + bot->tasksReturned + bot->tasksDropped);
}

TEST_F(Queue, AnIdleRobotWalksToRestAndAQueuedTaskReplacesTheWalkAtOnce) {
    auto* bot = MakeBot<StaffController>("Staff", Vector3(0, 0, -4));
    Tick();
    EXPECT_TRUE(bot->isResting);
    ASSERT_NE(bot->CurTask, nullptr) << "the rest walk";
    EXPECT_EQ(bot->CurTask, bot->goRest);
    BotTask* t = Post(TaskType::Clean, 0);
    Tick();
    EXPECT_EQ(bot->CurTask, t);
    EXPECT_FALSE(bot->isResting);
    EXPECT_EQ(bot->goRest, nullptr);
    ASSERT_TRUE(TickUntil([&] { return bot->tasksFinished == 1; }, 10));
    Tick(2);
    EXPECT_TRUE(bot->isResting);
}

}  // namespace
