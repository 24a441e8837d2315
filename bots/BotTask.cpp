#include "bots/BotTask.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace {

struct TaskLists {
    // Every plain task ever made is owned here, whoever holds it now (a robot,
    // a station, a queue), so none is lost when its holder forgets it.
    std::vector<std::unique_ptr<BotTask>> owned;
    std::vector<BotTask*> free;
    std::vector<BotTask*> pending;
    // Dropped while their job was still open: kept so the task groups' reference stays valid.
    std::vector<BotTask*> retained;
    ~TaskLists() {
        // Scripted subclasses are made elsewhere and never owned here.
        for (BotTask* t : pending)
            if (typeid(*t) != typeid(BotTask)) delete t;
    }
};

TaskLists& Lists() {
    static TaskLists lists;
    return lists;
}

}  // namespace

BotTask::~BotTask() {
    // Plain delete, not Recycle: this also runs at exit, after the step free lists may be gone.
    for (BotAction* a : botAction) delete a;
}

void BotTask::OnTaskComplete() {
    TaskComplete = true;
    if (!job_ || jobEnded_) return;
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

BotTask* BotTask::Create(TaskType type, Station* src, int area) {
    TaskLists& l = Lists();
    BotTask* t = nullptr;
    if (l.free.empty()) {
        t = new BotTask();
        l.owned.emplace_back(t);
    } else {
        t = l.free.back();
        l.free.pop_back();
    }
    t->taskType = type;
    t->source = src;
    t->idArea = area;
    return t;
}

void BotTask::Release(BotTask* task) {
    if (!task) return;
    if (task->held_) {
        task->releaseWanted_ = true;
        return;
    }
    std::vector<BotTask*>& pending = Lists().pending;
    if (std::find(pending.begin(), pending.end(), task) == pending.end()) pending.push_back(task);
}

void BotTask::FlushReleased() {
    TaskLists& l = Lists();
    // Recycling a step may not release tasks, but keep the loop safe if it ever does.
    while (!l.pending.empty()) {
        BotTask* t = l.pending.back();
        l.pending.pop_back();
        if (t->held_) {  // released twice, the second time while a queue or robot held it again
            t->releaseWanted_ = true;
            continue;
        }
        if (t->job_ && !t->jobEnded_) {
            l.retained.push_back(t);
            continue;
        }
        if (typeid(*t) != typeid(BotTask)) {  // a scripted subclass is not reused as a plain task
            delete t;
            continue;
        }
        t->Clear();
        l.free.push_back(t);
    }
}

void BotTask::Unhold() {
    held_ = false;
    if (!releaseWanted_) return;
    releaseWanted_ = false;
    Release(this);
}

size_t BotTask::FreeCount() {
    return Lists().free.size();
}
size_t BotTask::PendingCount() {
    return Lists().pending.size();
}

void BotTask::Clear() {
    for (BotAction* a : botAction)
        if (a) a->Recycle();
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
