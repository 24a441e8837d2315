/*
 * Steps a task through its script and settles how it ends. GetNextAction hands out steps until
 * none is left, OnTaskComplete closes the station's job, and Release queues the task for its pool,
 * or waits for Unhold while somebody holds it.
 */
#include "bots/BotTask.h"

#include <algorithm>

BotTask::~BotTask() {
    // Plain delete, not Recycle: a scripted subclass may go after the pool its steps came from.
    for (BotAction* a : botAction) delete a;
}

void BotTask::OnTaskComplete() {
    TaskComplete = true;
    if (!job_ || jobEnded_) return;
    // Both marks change before End is called, so a call back into this task cannot end the job
    // twice.
    jobEnded_ = true;
    if (JobBoard* board = board_) {
        board_ = nullptr;
        board->End(job_);
    }
}

void BotTask::AttachJob(JobBoard* board, JobHandle job) {
    board_ = board;
    job_ = job;
    jobEnded_ = false;
}

void BotTask::JobEnded() {
    TaskComplete = true;
    jobEnded_ = true;
    board_ = nullptr;
}

void BotTask::BackTask() {
    TaskComplete = false;
    for (BotAction* a : botAction)
        if (a) a->BackTask();
}

BotAction* BotTask::GetNextAction(bool IsMatchingTask) {
    // With startPointMatching 2, matching mode passes over steps 0 and 1 even if unfinished; a
    // negative value counts as 0.
    const size_t start = IsMatchingTask ? static_cast<size_t>(std::max(0, startPointMatching)) : 0;
    for (size_t i = start; i < botAction.size(); ++i)
        if (botAction[i] && !botAction[i]->ActionComplete) return botAction[i];
    TaskComplete = true;
    return nullptr;
}

bool BotTask::CanMatchingTask(EItemId itemId) const {
    return listItemIdMatching.empty() || std::find(listItemIdMatching.begin(), listItemIdMatching.end(),
                                                   itemId) != listItemIdMatching.end();
}

void BotTask::Release(BotTask* task) {
    if (!task) return;
    if (task->held_) {
        task->releaseWanted_ = true;
        return;
    }
    task->pool_->QueueRelease(task);
}

void BotTask::Unhold() {
    // Cleared before Release, which would otherwise see the task as held and only note the wish
    // again.
    held_ = false;
    if (!releaseWanted_) return;
    releaseWanted_ = false;
    Release(this);
}

void BotTask::Clear() {
    // Steps return to the pool's step storage before the list is emptied, or their pointers would
    // be lost.
    for (BotAction* a : botAction)
        if (a) a->Recycle(pool_->steps());
    botAction.clear();  // keeps its capacity for the next script
    listItemIdMatching.clear();
    taskType = TaskType::Default;
    source = nullptr;
    idArea = 0;
    startPointMatching = 0;
    TaskComplete = false;
    CanBackTask = true;
    priority = 0;
    board_ = nullptr;
    job_ = {};
    jobEnded_ = false;
    held_ = false;
    releaseWanted_ = false;
}
