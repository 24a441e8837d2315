#include "bots/StaffController.h"

#include "bots/ActionMove.h"
#include "bots/StaffRoom.h"
#include "bots/TaskGroupController.h"
#include "bots/TaskManager.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"

TaskManager* StaffController::AreaQueue() const {
    TaskGroupController* g = Find<TaskGroupController>();
    return g ? g->GetTaskManager(idArea) : nullptr;
}

void StaffController::LetGoTask() {
    if (CurTask == goRest) goRest = nullptr;
    if (CurTask) CurTask->Unhold();
    DropTask();
}

void StaffController::TakeTask(BotTask* task, bool matching) {
    if (CurTask) LetGoTask();  // the rest task, or a finished one
    CurTask = task;
    CurAction = nullptr;
    IsMatchingTask = matching;
    isResting = false;
    fromQueue_ = true;
}

void StaffController::GetNewTask(TaskType taskType) {
    TaskManager* q = AreaQueue();
    BotTask* task = q ? q->GetTask(taskType) : nullptr;
    if (task) TakeTask(task, false);
}

void StaffController::GetTaskMatching(TaskType taskType, EItemId itemId) {
    TaskManager* q = AreaQueue();
    BotTask* task = q ? q->GetTaskMatching(taskType, itemId) : nullptr;
    if (task) {
        TakeTask(task, true);
        return;
    }
    if (!CurListItemCarry.empty() && q) {
        if (CurTask) LetGoTask();
        q->AddLitterToBinTask(this);
        IsMatchingTask = false;
        CurAction = nullptr;
        fromQueue_ = false;
    }
}

void StaffController::CancelTask() {
    if (CurTask && fromQueue_ && CurTask->CanBackTask) {
        if (TaskManager* q = AreaQueue()) {
            BotTask* task = CurTask;
            CurAction = nullptr;
            CurTask = nullptr;
            q->BackTask(task);  // stays held: the queue holds it again
            ++tasksReturned;
            fromQueue_ = false;
            return;
        }
    }
    if (CurTask && fromQueue_ && CurTask->source) {
        // Dropped for good: its station hears the task is over, so it posts a fresh
        // one while its own state still needs the work (a table with litter left).
        CurAction = nullptr;
        CurTask->OnTaskComplete();
    }
    if (CurTask && fromQueue_) ++tasksDropped;
    if (CurTask) LetGoTask();
    CurAction = nullptr;
    CurTask = nullptr;
    fromQueue_ = false;
}

void StaffController::StartRest() {
    isResting = true;
    goRest = Tasks().Create(TaskType::Default, nullptr, idArea);
    goRest->CanBackTask = false;
    a = goRest->AddAction<ActionMove>();
    a->location = nullptr;
    StationRegistry* area = AreaManager();
    StaffRoom* staffRoom = StaffRoom::Of(area);
    a->target = staffRoom ? staffRoom->getRestPlace(this) : transform().position();
    goRest->Hold();
    CurTask = goRest;
    CurAction = nullptr;
    IsMatchingTask = false;
    fromQueue_ = false;
}

void StaffController::HandleTask() {
    if (!CurTask && !isResting) StartRest();
    if (isResting) {
        GetNewTask(myTaskType);  // a queued task replaces the rest walk at once
        if (!CurTask) return;    // at the rest place with nothing queued
    }
    bool done = StepCurrentTask(IsMatchingTask);
    // A task that ran out of steps this frame ends this frame.
    if (!done && CurTask && CurTask->TaskComplete) done = StepCurrentTask(IsMatchingTask);
    if (done) FinishTask();
}

void StaffController::FinishTask() {
    const bool wasRest = CurTask == goRest;
    if (fromQueue_)
        ++tasksFinished;
    else if (!wasRest)
        ++binTasksFinished;
    fromQueue_ = false;
    LetGoTask();
    if (wasRest || CurListItemCarry.empty()) return;  // next frame: rest or new work
    FollowUp();
}

void StaffController::FollowUp() {
    PrefabRegistry* tm = Find<PrefabRegistry>();
    for (const CarryColumn& column : CurListItemCarry) {
        const EItemId kind = column.itemId;
        switch (tm ? tm->GetItemType(kind) : ItemType::Default) {
            case ItemType::Litter:
                if (IsMaxCarry()) continue;  // full of litter: straight to the bin
                GetTaskMatching(TaskType::Clean, kind);
                return;
            case ItemType::Raw:
                GetTaskMatching(TaskType::MakeFood, kind);
                return;
            case ItemType::Cooked:
                GetTaskMatching(TaskType::Deliver, kind);
                return;
            default:
                continue;
        }
    }
    if (TaskManager* q = AreaQueue()) q->AddLitterToBinTask(this);
    IsMatchingTask = false;
    fromQueue_ = false;
}

void StaffController::OnDestroy() {
    if (CurTask) CurTask->Unhold();
    goRest = nullptr;
    BotController::OnDestroy();
}
