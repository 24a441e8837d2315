#pragma once
// A robot's script: an ordered list of steps, run one step per frame by the
// robot that holds the task. Stations post tasks for the staff; the customer
// controller builds them for customers.
//
// Tasks are recycled like their steps, each in its world's `BotTaskPool`:
// `pool.Create()` takes one from the free list and `BotTask::Release()` gives
// it back with its steps to the pool that made it. Release is
// deferred to the start of the next robot frame, so a step that drops its own
// task (a cancel while it runs) never runs on freed storage. A task made for a
// station's job that has not ended is not reused: the task groups still find
// it by its job, to stop it when the station ends the job itself.
#include <vector>

#include "bots/BotAction.h"
#include "bots/BotTaskPool.h"
#include "data/GameEnums.h"
#include "stations/JobBoard.h"

class Station;

class BotTask {
  public:
    TaskType taskType = TaskType::Default;
    Station* source = nullptr;
    int idArea = 0;
    int startPointMatching = 0;
    bool TaskComplete = false;
    bool CanBackTask = true;
    std::vector<BotAction*> botAction;
    int priority = 0;
    std::vector<EItemId> listItemIdMatching;

    // Tasks come from `pool.Create()`; a scripted subclass passes the pool its steps come from.
    // Room for a customer's whole script (seven steps) from the start: a task
    // made at a new peak of the crowd grows its lists once, not four times.
    explicit BotTask(BotTaskPool& pool) : pool_(&pool) {
        botAction.reserve(8);
        listItemIdMatching.reserve(4);
    }
    BotTask(const BotTask&) = delete;
    BotTask& operator=(const BotTask&) = delete;
    virtual ~BotTask();

    // Marks the task done and ends its job (the station that posted it hears it).
    virtual void OnTaskComplete();
    // Makes every step runnable again, for the next robot.
    virtual void BackTask();

    // The first unfinished step from the start (or from startPointMatching in
    // matching mode); null, and the task complete, when none is left.
    BotAction* GetNextAction(bool IsMatchingTask);
    bool CanMatchingTask(EItemId itemId) const;

    // Appends a fresh step of type T (from its pool's free list) and returns it to be filled in.
    template <class T>
    T* AddAction() {
        T* step = T::New(pool_->steps());
        botAction.push_back(step);
        return step;
    }

    // Drops a task nobody runs any more, into the pool that made it; null is ignored.
    static void Release(BotTask* task);
    BotTaskPool& pool() const { return *pool_; }

    // The staff queues and staff robots hold the tasks they keep or run. A
    // Release from anyone else (a station whose work the player finished)
    // waits until the holder lets go, so a held task is never reused under it.
    void Hold() { held_ = true; }
    // Lets go; a Release asked for while held happens now.
    void Unhold();
    bool IsHeld() const { return held_; }

    // The job this task does; ending the task ends the job on `board`.
    void AttachJob(JobBoard* board, JobHandle job);
    // The job ended elsewhere (its station did the work): the task is complete.
    void JobEnded();
    // The board goes: the task keeps its job's name but can no longer end it.
    void DetachBoard() { board_ = nullptr; }
    JobHandle job() const { return job_; }

  private:
    friend class BotTaskPool;
    void Clear();
    BotTaskPool* pool_;
    JobBoard* board_ = nullptr;
    JobHandle job_{};
    bool jobEnded_ = false;
    bool held_ = false;
    bool releaseWanted_ = false;
};
