#pragma once
// A staff robot: asks its area's queue for the best task it may do, runs it,
// chains a follow-up for goods it still carries (another task for the same
// goods, or the bin), and walks to its rest place when there is nothing to do.
// The tasks it runs are held (BotTask::Hold) so nobody else can recycle them.
#include "bots/BotController.h"

class ActionMove;
class TaskManager;

class StaffController : public BotController {
    SS_COMPONENT(StaffController)
  public:
    bool isResting = false;
    BotTask* goRest = nullptr;
    ActionMove* a = nullptr;
    bool IsMatchingTask = false;

    StaffController() { unitType = UnitType::Staff; }

    void GetNewTask(TaskType taskType);
    void GetTaskMatching(TaskType taskType, EItemId itemId);
    void CancelTask() override;
    void HandleTask() override;

    // The queue of the robot's area; null when there is none.
    TaskManager* AreaQueue() const;
    // For the state dump and the books: queued tasks this robot finished, gave back
    // to the queue, or dropped (not to be given back).
    int tasksFinished = 0;
    int tasksReturned = 0;
    int tasksDropped = 0;
    int binTasksFinished = 0;  // the bin trips it gave itself

  protected:
    void OnDestroy() override;

  private:
    void StartRest();
    void TakeTask(BotTask* task, bool matching);
    void FinishTask();
    void FollowUp();
    // Lets go of the current task (given back, dropped or done) and clears the slots.
    void LetGoTask();
    bool fromQueue_ = false;  // the current task came from the area queue
};
