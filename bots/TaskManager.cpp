/*
 * Keeps one area's tasks in the order robots are offered them. Tasks enter through AddTask or
 * BackTask and leave through Take, which both public getters share. Update runs the ageing clock
 * and calls UpPriority when a cycle is over, which lifts returned tasks back to a priority Take
 * accepts. The four counters change together with the list, so any new way in or out must count
 * too.
 */
#include "bots/TaskManager.h"

#include <algorithm>

#include "bots/ActionCarry.h"
#include "bots/ActionQueueUp.h"
#include "bots/BotController.h"
#include "bots/BotTask.h"
#include "engine/core/World.h"
#include "stations/StationRegistry.h"

void TaskManager::Fields(engine::FieldVisitor& v) {
    v("TimeUpPriorityTask", TimeUpPriorityTask);
}

void TaskManager::AddTask(BotTask* task) {
    if (!task || std::find(tasks.begin(), tasks.end(), task) != tasks.end()) return;
    task->Hold();
    tasks.push_back(task);
    ++countAdded;
}

BotTask* TaskManager::Take(TaskType type, bool matching, EItemId itemId) {
    for (size_t i = 0; i < tasks.size(); ++i) {
        BotTask* t = tasks[i];
        // Tested before priority and type, so a finished task is dropped even when the caller
        // asked for another kind.
        if (t->TaskComplete) {
            // Done by someone else while it waited: dropped, and this call hands out nothing.
            tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
            t->Unhold();
            BotTask::Release(t);
            ++countDropped;
            return nullptr;
        }
        // A task given back at priority 0 sits at -2 and is passed over until two ageing cycles
        // have brought it to 0.
        if (t->priority < 0) continue;
        if (type != TaskType::Default && t->taskType != type) continue;
        if (matching && !t->CanMatchingTask(itemId)) continue;
        tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
        ++countHandedOut;
        return t;  // still held: the robot holds it now
    }
    return nullptr;
}

BotTask* TaskManager::GetTask(TaskType type) {
    return Take(type, false, EItemId::None);
}

BotTask* TaskManager::GetTaskMatching(TaskType type, EItemId itemId) {
    return Take(type, true, itemId);
}

void TaskManager::BackTask(BotTask* task) {
    if (!task) return;
    if (std::find(tasks.begin(), tasks.end(), task) != tasks.end()) return;
    task->BackTask();
    task->priority -= 2;
    task->Hold();
    tasks.push_back(task);
    ++countReturned;
}

void TaskManager::AddLitterToBinTask(BotController* bot) {
    if (!bot) return;
    StationRegistry* area = bot->AreaManager();
    Station* bin = area ? area->GetLitterBin() : nullptr;
    if (!bin) return;
    BotTask* task = bot->Tasks().Create(TaskType::Default, nullptr, bot->idArea);
    // This task goes straight to the robot and never enters the queue, so the counters leave it
    // out.
    task->CanBackTask = false;
    ActionQueueUp* toBin = task->AddAction<ActionQueueUp>();
    toBin->typeLocation = StationType::LitterBin;
    toBin->location = bin;
    ActionPutDown* put = task->AddAction<ActionPutDown>();
    put->waitTime = 2;
    put->idOfNeedItem = EItemId::None;
    task->Hold();
    bot->CurTask = task;
}

void TaskManager::UpPriority() {
    for (BotTask* t : tasks) ++t->priority;
    // The game's own exchange sort: it may reorder tasks of equal priority, and
    // robots see the queue in exactly this order.
    for (size_t i = 0; i + 1 < tasks.size(); ++i) {
        // Equal priorities can change places: A1, B1, C2 becomes C2, B1, A1, because C swaps with
        // A across B.
        for (size_t j = i + 1; j < tasks.size(); ++j) {
            if (tasks[i]->priority < tasks[j]->priority) {
                a = tasks[i];
                tasks[i] = tasks[j];
                tasks[j] = a;
            }
        }
    }
    a = nullptr;
}

void TaskManager::Update() {
    // A cycle starts in the frame after the previous one ended and ends TimeUpPriorityTask later.
    if (!IsUpPriorityTask) {
        IsUpPriorityTask = true;
        cycleTime_ = 0;
        return;
    }
    cycleTime_ += world()->time().deltaTime;
    // The small allowance lets a sum of frame times that rounding left just short of the period
    // still end the cycle.
    if (cycleTime_ + 1e-5f < TimeUpPriorityTask) return;
    UpPriority();
    IsUpPriorityTask = false;
}

void TaskManager::OnDestroy() {
    for (BotTask* t : tasks) {
        t->Unhold();
        BotTask::Release(t);
    }
    tasks.clear();
}
