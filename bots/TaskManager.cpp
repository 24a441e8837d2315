#include "bots/TaskManager.h"

#include <algorithm>

#include "bots/ActionCarry.h"
#include "bots/ActionMoveXepHang.h"
#include "bots/BotController.h"
#include "bots/BotTask.h"
#include "engine/core/Time.h"
#include "stations/LocationManager.h"

void TaskManager::Fields(engine::FieldVisitor& v) {
    v("TimeUpPriorityTask", TimeUpPriorityTask);
}

void TaskManager::AddTask(BotTask* task) {
    if (!task || std::find(LisTask.begin(), LisTask.end(), task) != LisTask.end()) return;
    task->Hold();
    LisTask.push_back(task);
    ++countAdded;
}

BotTask* TaskManager::Take(TaskType type, bool matching, EItemId itemId) {
    for (size_t i = 0; i < LisTask.size(); ++i) {
        BotTask* t = LisTask[i];
        if (t->TaskComplete) {
            // Done by someone else while it waited: dropped, and this call hands out nothing.
            LisTask.erase(LisTask.begin() + static_cast<std::ptrdiff_t>(i));
            t->Unhold();
            BotTask::Release(t);
            ++countDropped;
            return nullptr;
        }
        if (t->priority < 0) continue;
        if (type != TaskType::Default && t->taskType != type) continue;
        if (matching && !t->CanMatchingTask(itemId)) continue;
        LisTask.erase(LisTask.begin() + static_cast<std::ptrdiff_t>(i));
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
    if (std::find(LisTask.begin(), LisTask.end(), task) != LisTask.end()) return;
    task->BackTask();
    task->priority -= 2;
    task->Hold();
    LisTask.push_back(task);
    ++countReturned;
}

void TaskManager::TaskBoItemVaoThungRac(BotController* bot) {
    if (!bot) return;
    LocationManager* area = bot->AreaManager();
    Location* bin = area ? area->GetLocationThungRac() : nullptr;
    if (!bin) return;
    BotTask* task = BotTask::Create(TaskType::Default, nullptr, bot->idArea);
    task->CanBackTask = false;
    ActionMoveXepHang* toBin = task->AddAction<ActionMoveXepHang>();
    toBin->typeLocation = TypeLocation::ThungRac;
    toBin->location = bin;
    ActionPutDown* put = task->AddAction<ActionPutDown>();
    put->waitTime = 2;
    put->idOfNeedItem = EItemId::None;
    task->Hold();
    bot->CurTask = task;
}

void TaskManager::UpPriority() {
    for (BotTask* t : LisTask) ++t->priority;
    // The game's own exchange sort: it may reorder tasks of equal priority, and
    // robots see the queue in exactly this order.
    for (size_t i = 0; i + 1 < LisTask.size(); ++i) {
        for (size_t j = i + 1; j < LisTask.size(); ++j) {
            if (LisTask[i]->priority < LisTask[j]->priority) {
                a = LisTask[i];
                LisTask[i] = LisTask[j];
                LisTask[j] = a;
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
    cycleTime_ += engine::Time::deltaTime;
    if (cycleTime_ + 1e-5f < TimeUpPriorityTask) return;
    UpPriority();
    IsUpPriorityTask = false;
}

void TaskManager::OnDestroy() {
    for (BotTask* t : LisTask) {
        t->Unhold();
        BotTask::Release(t);
    }
    LisTask.clear();
}
