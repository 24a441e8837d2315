/*
 * Turns posted jobs into staff tasks and routes them to the queue of their area. A signal from the
 * job board reaches OnJobPosted, which builds a task, ties it to the job and queues it; the end
 * signal reaches OnJobEnded, which finds the same task through jobTasks_ and completes it. The two
 * area lists share one index, so a registry and its queue must keep the same position. The same
 * component draws a random area, answers whether a kitchen is open and refreshes the staff notice
 * when a balance changes.
 */
#include "bots/TaskGroupController.h"

#include <algorithm>
#include <string>

#include "bots/BotTask.h"
#include "bots/JobSteps.h"
#include "bots/StaffRoom.h"
#include "bots/TaskManager.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "stations/MapEconomy.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"

void TaskGroupController::Fields(engine::FieldVisitor& v) {
    v("taskManagerLists", taskManagerLists);
    v("locationManagerLists", locationManagerLists);
}

void TaskGroupController::Awake() {
    // The first controller in the context stays the provider; a second one leaves the context's
    // entries alone, and WatchWallet turns it away as well.
    if (!context()->Get<TaskGroupController>()) {
        context()->Provide(this);
        context()->Provide<StationAreas>(this);
        context()->Provide(&jobBoard);
    }
    TaskGroupController* self = this;
    postedConnection_ = engine::ScopedConnection<JobHandle, const Job&>(
        jobBoard.posted, [self](JobHandle job, const Job& what) { self->OnJobPosted(job, what); });
    endedConnection_ =
        engine::ScopedConnection<JobHandle>(jobBoard.ended, [self](JobHandle job) { self->OnJobEnded(job); });
    // Total weight for GetIdArea, summed here once; a registry added or a rate changed later is
    // not counted.
    randCountArea = 0;
    for (StationRegistry* m : locationManagerLists)
        if (m) randCountArea += m->RandomRate;
    EnsureTaskManagers();
    BotTaskPool::Of(*world());  // the session has its task pool before the first job is posted
    WatchWallet();
}

void TaskGroupController::Start() {
    // Second try for the wallet, in case it was not there yet at wake; when the watch is already
    // connected this does nothing.
    WatchWallet();
}

void TaskGroupController::WatchWallet() {
    Wallet* wallet = Find<Wallet>();
    if (!wallet || moneyWatch_.connected() || context()->Get<TaskGroupController>() != this) return;
    moneyWatch_.Connect(*context(), *wallet, wallet->moneyChanged,
                        [this](const BalanceChange&) { CheckStaffNotice(); });
    gemsWatch_.Connect(*context(), *wallet, wallet->gemsChanged,
                       [this](const BalanceChange&) { CheckStaffNotice(); });
}

void TaskGroupController::CheckStaffNotice() {
    // The notice belongs to the staff room found through the first area's registry; other areas
    // are not looked at.
    if (locationManagerLists.empty() || !locationManagerLists[0]) return;
    if (StaffRoom* room = StaffRoom::Of(locationManagerLists[0])) room->CheckNotice();
}

void TaskGroupController::OnDestroy() {
    context()->Withdraw(this);
    context()->Withdraw<StationAreas>(this);
    context()->Withdraw(&jobBoard);
    // Tasks outlive the board; those of open jobs stay unused rather than end a job on it.
    for (auto& [job, task] : jobTasks_) task->DetachBoard();
    jobTasks_.clear();
}

void TaskGroupController::OnJobPosted(JobHandle job, const Job& what) {
    BotTask* task = BuildJobTask(BotTaskPool::Of(*world()), what);
    task->AttachJob(&jobBoard, job);
    // Recorded before queuing and whatever AddTask answers, so OnJobEnded can find the task even
    // when its area has no queue.
    jobTasks_.emplace_back(job, task);
    AddTask(task);
}

void TaskGroupController::OnJobEnded(JobHandle job) {
    for (size_t i = 0; i < jobTasks_.size(); ++i) {
        if (!(jobTasks_[i].first == job)) continue;
        BotTask* task = jobTasks_[i].second;
        // The entry goes before the task is told, so TaskOf no longer finds it for this job.
        // Erasing shifts the later entries, which is harmless because the loop returns after this
        // match.
        jobTasks_.erase(jobTasks_.begin() + static_cast<std::ptrdiff_t>(i));
        task->JobEnded();
        // A queue or robot that holds it lets it go; one nobody holds is nobody's work.
        if (!task->IsHeld()) BotTask::Release(task);
        return;
    }
}

BotTask* TaskGroupController::TaskOf(JobHandle job) const {
    for (const auto& [j, task] : jobTasks_)
        if (j == job) return task;
    return nullptr;
}

void TaskGroupController::EnsureTaskManagers() {
    // Only missing queues at the end of the list are made; those from the scene data keep their
    // index.
    if (taskManagerLists.size() >= locationManagerLists.size()) return;
    engine::World* world = gameObject()->world();
    if (!world) return;
    while (taskManagerLists.size() < locationManagerLists.size()) {
        // The current size is both the new queue's index and its number: with two queues and three
        // areas, the one added is TaskManager2.
        const std::string name = "TaskManager" + std::to_string(taskManagerLists.size());
        engine::Object* o = world->CreateObject(name, &transform());
        taskManagerLists.push_back(o->AddComponent<TaskManager>());
    }
}

TaskManager* TaskGroupController::GetTaskManager(int idArea) {
    if (idArea < 0) return nullptr;
    const auto area = static_cast<size_t>(idArea);
    if (area >= taskManagerLists.size()) EnsureTaskManagers();  // an area registered after wake
    return area < taskManagerLists.size() ? taskManagerLists[area] : nullptr;
}

StationRegistry* TaskGroupController::GetLocationManager(int idArea) const {
    if (idArea < 0 || idArea >= static_cast<int>(locationManagerLists.size())) return nullptr;
    return locationManagerLists[static_cast<size_t>(idArea)];
}

bool TaskGroupController::AddTask(BotTask* task) {
    // A null task and an area without a queue both end as false, with the task untouched.
    TaskManager* queue = task ? GetTaskManager(task->idArea) : nullptr;
    if (!queue) return false;
    queue->AddTask(task);
    return true;
}

int TaskGroupController::GetIdArea() {
    // Weighted draw without a second pass: each area is tried against the weight still left. With
    // rates 1 and 3 the first draw runs to 4 and takes the first area up to 1; otherwise 3 is
    // left, and a draw up to 3 falls within the second area's rate.
    randCount = randCountArea;
    for (StationRegistry* m : locationManagerLists) {
        if (!m) continue;
        const float r = world()->random().Range(0.0f, randCount);
        randomValue = r;
        if (r <= 0) continue;
        if (r <= m->RandomRate) return m->idArea;
        randCount -= m->RandomRate;
    }
    return 0;
}

void TaskGroupController::InitAllLocation() {
    for (StationRegistry* m : locationManagerLists)
        if (m) m->DisableAllObjects();
}

bool TaskGroupController::AnyKitchenAvailable() {
    const int map = LoadedMapIndex(*context());
    engine::PreferenceStore& store = world()->store();
    const std::string key = StoreKey::HaveUnlockedAKitchenMap(map);
    // The stored yes is kept per map and skips the search. A no is not stored, so the search runs
    // again on the next call.
    if (store.GetBool(key, false)) return true;
    PrefabRegistry* tm = Find<PrefabRegistry>();
    if (!tm) return false;
    for (const PriceOfFood& dish : tm->thisMapPrice.listOfPrice) {
        for (StationRegistry* m : locationManagerLists) {
            if (!m || !m->HasKitchenFor(dish.idOfFood)) continue;
            store.SetBool(key, true);
            return true;
        }
    }
    return false;
}
