#pragma once
// One area's staff task queue. Stations append work; idle staff robots of the
// area take the first task they may do. Waiting tasks age: every cycle raises
// each one's priority by 1 and re-sorts the queue, highest first, so work that
// was given back (2 below where it was) waits its turn again before anyone
// takes it. The queue holds its tasks (BotTask::Hold) until a robot takes one.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class BotController;
class BotTask;

class TaskManager : public engine::Component {
    SS_COMPONENT(TaskManager)
  public:
    std::vector<BotTask*> tasks;
    bool IsUpPriorityTask = false;
    float TimeUpPriorityTask = 2;
    BotTask* a = nullptr;  // scratch of the sort
    // Running totals for the state dump and the books: every task that ever came in is
    // queued, handed out or dropped (added + returned == handedOut + dropped + queued).
    int countAdded = 0;
    int countReturned = 0;
    int countHandedOut = 0;
    int countDropped = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Queues a task; null or one already queued is ignored, so nothing runs twice.
    void AddTask(BotTask* task);
    // The first task of `type` (any kind for Default) with priority >= 0, taken out of
    // the queue; null when none. A completed task met first is dropped instead (null).
    BotTask* GetTask(TaskType type);
    // As GetTask, for a robot that already carries `itemId`.
    BotTask* GetTaskMatching(TaskType type, EItemId itemId);
    // A robot gives a task back: reset, 2 lower, at the end of the queue.
    void BackTask(BotTask* task);
    // Gives `bot` a task of its own to throw what it carries into the area's bin;
    // nothing happens when the area has no bin.
    void AddLitterToBinTask(BotController* bot);

    // One ageing cycle's work: priorities up by 1, then the exchange sort.
    void UpPriority();
    // Seconds into the running ageing cycle.
    float CycleTime() const { return cycleTime_; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    BotTask* Take(TaskType type, bool matching, EItemId itemId);
    float cycleTime_ = 0;
};
