// A robot script's life: built from its pool's free lists, run step by step, given
// back. Warm, the cycle reuses the same storage and allocates nothing.
#include <benchmark/benchmark.h>

#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionMoveIn.h"
#include "bots/ActionQueueUp.h"
#include "bots/BotTask.h"

namespace {

void BM_BotTaskScriptCycle(benchmark::State& state) {
    BotTaskPool pool;
    for (auto _ : state) {
        BotTask* t = pool.Create(TaskType::Default, nullptr, 0);
        t->AddAction<ActionQueueUp>();
        t->AddAction<ActionWaitToMove>()->typeLocation = StationType::DiningTable;
        t->AddAction<ActionMoveIn>();
        t->AddAction<ActionPutDown>()->waitTime = 2;
        t->AddAction<ActionWorking>()->animBot = AnimBot::Eat;
        t->AddAction<ActionMoveOut>();
        while (BotAction* a = t->GetNextAction(false)) a->ActionComplete = true;
        benchmark::DoNotOptimize(t->TaskComplete);
        BotTask::Release(t);
        pool.FlushReleased();
    }
}
BENCHMARK(BM_BotTaskScriptCycle);

}  // namespace
