// The task model: steps run in order one per frame, the tick contract,
// matching mode, resets, completion reaching the posting station, recycling.
#include <memory>
#include <string>
#include <vector>

#include "BotsTestEnv.h"
#include "bots/ActionMove.h"
#include "bots/BotTaskPool.h"

using namespace botstest;

namespace {

// Logs each hook as "<name>.<hook>@<frame>"; finishes after `frames` DoAction calls (0: in StartAction).
class LogStep : public BotAction {
  public:
    LogStep(std::vector<std::string>* log, std::string name, int frames)
        : log_(log), name_(std::move(name)), frames_(frames) {}
    void StartAction(BotController* bot) override {
        Log(bot, "start");
        done_ = 0;
        if (frames_ == 0) ActionComplete = true;
    }
    void DoAction(BotController* bot) override {
        Log(bot, "do");
        if (frames_ > 0 && ++done_ >= frames_) ActionComplete = true;
    }
    void CheckFinished(BotController* bot) override { Log(bot, "break"); }
    void OnActionComplete(BotController* bot) override {
        Log(bot, "complete");
        BotAction::OnActionComplete(bot);
    }

  private:
    void Log(BotController* bot, const char* hook) {
        log_->push_back(name_ + "." + hook + "@" + std::to_string(bot->world()->time().frameCount));
    }
    std::vector<std::string>* log_;
    std::string name_;
    int frames_;
    int done_ = 0;
};

class TaskStepTest : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        bot = MakeBot("Bot", engine::Vector3(0));
        station = world->CreateObject("Station")->AddComponent<PostingStation>();
    }
    // The station posts a job on the board and `task` does it.
    BotTask* Posted(BotTask* task) {
        Job job;
        job.poster = station;
        task->AttachJob(&board, board.Post(job));
        return task;
    }
    BotTask* TaskOf(std::initializer_list<std::pair<const char*, int>> steps) {
        BotTask* t = Posted(Tasks().Create(TaskType::Deliver, station, 0));
        for (const auto& [name, frames] : steps) t->botAction.push_back(new LogStep(&log, name, frames));
        return t;
    }
    std::vector<std::string> Hooks(const std::string& step) const {
        std::vector<std::string> out;
        for (const std::string& s : log)
            if (s.rfind(step + ".", 0) == 0) out.push_back(s);
        return out;
    }
    int Frame() const { return static_cast<int>(world->time().frameCount); }

    JobBoard board;
    TestBot* bot = nullptr;
    PostingStation* station = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(TaskStepTest, StepsRunInOrderOnePerFrameAndTheStationHearsTheEnd) {
    BotTask* task = TaskOf({{"a", 0}, {"b", 2}});
    station->posted = task->job();
    bot->CurTask = task;
    Tick();
    const int f = Frame();  // the frame the first step ran in
    auto at = [&](int k) { return "@" + std::to_string(f + k); };
    // A one-shot step still gets its DoAction and CheckFinished, and occupies exactly one frame.
    EXPECT_EQ(Hooks("a"), (std::vector<std::string>{"a.start" + at(0), "a.do" + at(0), "a.break" + at(0)}));
    Tick(4);
    EXPECT_EQ(Hooks("b"), (std::vector<std::string>{"b.start" + at(1), "b.do" + at(1), "b.break" + at(1),
                                                    "b.do" + at(2), "b.break" + at(2)}));
    // The next frame found no step left and marked the task; the one after finished it.
    EXPECT_EQ(station->completions, 1);
    EXPECT_FALSE(station->posted);
    EXPECT_FALSE(board.IsOpen(task->job()));
    EXPECT_EQ(bot->CurTask, nullptr);
    EXPECT_EQ(bot->tasksDone, 1);
}

TEST_F(TaskStepTest, AnEmptyTaskCompletesAtTheFirstStepAndFinishesAtTheSecond) {
    BotTask* task = TaskOf({});
    bot->CurTask = task;
    Tick();
    EXPECT_TRUE(task->TaskComplete);
    EXPECT_EQ(station->completions, 0);
    Tick();
    EXPECT_EQ(station->completions, 1);
    EXPECT_EQ(bot->CurTask, nullptr);
}

TEST_F(TaskStepTest, MatchingModeSkipsTheFetchingStepsWithoutMarkingThem) {
    BotTask* task = TaskOf({{"fetch0", 0}, {"fetch1", 0}, {"deliver2", 0}, {"deliver3", 0}});
    task->startPointMatching = 2;
    bot->matching = true;
    bot->CurTask = task;
    Tick(3);
    EXPECT_TRUE(Hooks("fetch0").empty());
    EXPECT_TRUE(Hooks("fetch1").empty());
    EXPECT_EQ(Hooks("deliver2").size(), 3u);
    EXPECT_EQ(Hooks("deliver3").size(), 3u);
    EXPECT_FALSE(task->botAction[0]->ActionComplete);
    EXPECT_FALSE(task->botAction[1]->ActionComplete);
    EXPECT_TRUE(task->TaskComplete);

    // Given back and taken normally, every step runs, the finished ones included.
    task->BackTask();
    EXPECT_FALSE(task->TaskComplete);
    for (BotAction* a : task->botAction) EXPECT_FALSE(a->ActionComplete);
    EXPECT_EQ(task->GetNextAction(false), task->botAction[0]);
    EXPECT_EQ(task->GetNextAction(true), task->botAction[2]);
}

TEST_F(TaskStepTest, CompletingARunningTaskFromOutsideFinishesItsStep) {
    BotTask* task = TaskOf({{"long", 1000}, {"never", 0}});
    station->posted = task->job();
    bot->CurTask = task;
    Tick(5);
    task->TaskComplete = true;  // someone else did the work
    Tick();
    const std::vector<std::string> hooks = Hooks("long");
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks.back().substr(0, 13), "long.complete");
    EXPECT_TRUE(Hooks("never").empty());
    EXPECT_EQ(station->completions, 1);
    EXPECT_EQ(bot->CurTask, nullptr);
}

TEST(BotTaskMatching, AnEmptyListMatchesAnyItem) {
    BotTaskPool pool;
    BotTask t(pool);
    EXPECT_TRUE(t.CanMatchingTask(EItemId::Pizza));
    t.listItemIdMatching = {EItemId::FriedChicken, EItemId::Fries};
    EXPECT_TRUE(t.CanMatchingTask(EItemId::Fries));
    EXPECT_FALSE(t.CanMatchingTask(EItemId::Pizza));
}

TEST_F(TaskStepTest, ReleasedTasksAndTheirStepsAreReusedOnlyOnceTheirJobEnded) {
    BotTask* told = Posted(Tasks().Create(TaskType::Clean, station, 0));
    told->AddAction<ActionMove>();
    told->OnTaskComplete();
    BotTask::Release(told);
    BotTask::Release(told);  // twice is harmless
    BotTask* untold = Posted(Tasks().Create(TaskType::Clean, station, 0));
    station->posted = untold->job();
    BotTask::Release(untold);
    EXPECT_EQ(Tasks().PendingCount(), 2u);
    const size_t freeTasks = Tasks().FreeCount();
    const size_t freeMoves = Tasks().steps().FreeCount<ActionMove>();
    Tasks().FlushReleased();

    // The told task went back to the free list with its step; the other stays valid for its job.
    EXPECT_EQ(Tasks().FreeCount(), freeTasks + 1);
    EXPECT_EQ(Tasks().steps().FreeCount<ActionMove>(), freeMoves + 1);
    EXPECT_EQ(untold->taskType, TaskType::Clean);
    BotTask* again = Tasks().Create();
    EXPECT_EQ(again, told);
    EXPECT_EQ(again->taskType, TaskType::Default);
    EXPECT_EQ(again->source, nullptr);
    EXPECT_TRUE(again->botAction.empty());
    EXPECT_FALSE(again->TaskComplete);
    BotTask::Release(again);
}

TEST_F(TaskStepTest, AWarmScriptReusesTheSameStorage) {
    auto script = [&] {
        BotTask* t = Tasks().Create(TaskType::Deliver, nullptr, 0);
        t->AddAction<ActionMove>();
        t->AddAction<ActionMove>();
        return t;
    };
    BotTask* first = script();
    const BotAction* a0 = first->botAction[0];
    const BotAction* a1 = first->botAction[1];
    BotTask::Release(first);
    Tasks().FlushReleased();
    BotTask* second = script();
    EXPECT_EQ(second, first);
    // The free list hands storage back last-in first-out.
    EXPECT_TRUE((second->botAction[0] == a0 && second->botAction[1] == a1) ||
                (second->botAction[0] == a1 && second->botAction[1] == a0));
    EXPECT_EQ(static_cast<ActionMove*>(second->botAction[0])->location, nullptr);
    BotTask::Release(second);
}

// Two sessions in one process: each world's tasks and steps come from its own
// pool and go back to it, whichever world's robots run their frame first.
TEST(BotTaskPools, TwoWorldsNeitherFlushNorReuseTheOthersTasks) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    BotTaskPool& a = BotTaskPool::Of(*first);
    BotTaskPool& b = BotTaskPool::Of(*second);
    ASSERT_NE(&a, &b);
    EXPECT_EQ(&BotTaskPool::Of(*first), &a);  // found again through the world's context

    BotTask* ta = a.Create(TaskType::Deliver);
    BotAction* stepA = ta->AddAction<ActionMove>();
    BotTask* tb = b.Create(TaskType::Clean);
    tb->AddAction<ActionMove>();

    // The first world drops its task; the second flushes: the drop waits for its own world.
    BotTask::Release(ta);
    b.FlushReleased();
    EXPECT_EQ(a.PendingCount(), 1u);
    EXPECT_EQ(b.FreeCount(), 0u);
    BotTask* tb2 = b.Create();
    EXPECT_NE(tb2, ta);
    EXPECT_NE(tb2->AddAction<ActionMove>(), stepA);
    EXPECT_EQ(ta->taskType, TaskType::Deliver);
    ASSERT_EQ(ta->botAction.size(), 1u);
    EXPECT_EQ(ta->botAction[0], stepA);

    // The second drops both of its tasks; the first flushes: only its own task and step come back.
    BotTask::Release(tb);
    BotTask::Release(tb2);
    a.FlushReleased();
    EXPECT_EQ(b.PendingCount(), 2u);
    EXPECT_EQ(a.FreeCount(), 1u);
    EXPECT_EQ(a.steps().FreeCount<ActionMove>(), 1u);
    EXPECT_EQ(b.steps().FreeCount<ActionMove>(), 0u);
    BotTask* again = a.Create();
    EXPECT_EQ(again, ta);
    EXPECT_EQ(again->AddAction<ActionMove>(), stepA);

    b.FlushReleased();
    EXPECT_EQ(b.FreeCount(), 2u);
    EXPECT_EQ(b.steps().FreeCount<ActionMove>(), 2u);
    BotTask* reused = b.Create();
    EXPECT_TRUE(reused == tb || reused == tb2);
    EXPECT_EQ(&reused->pool(), &b);

    // One world goes with a release still pending; the other plays on with whole tasks.
    BotTask::Release(again);
    first.reset();
    reused->AddAction<ActionMove>();
    BotTask::Release(reused);
    b.FlushReleased();
    EXPECT_EQ(b.FreeCount(), 2u);
    EXPECT_EQ(b.steps().FreeCount<ActionMove>(), 2u);
}
