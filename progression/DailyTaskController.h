#pragma once
// The daily goals: progress counted from what the game reports on TaskProgress,
// a claim per reached goal paid in talent tokens, a gem chest once five goals
// are reached, and a reset of everything at the stored reset time. One per
// session, in the base scene.
//
// A claim is stored and paid at the tap, before any icon flies: closing and
// reopening the popup during the flight finds the goal claimed, a kill keeps
// the reward, and a reset during the flight cannot mark the new day's goal.
// A reset date further ahead than one period (the device clock was moved back
// after a jump forward) is brought back to the next midnight.
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/TaskProgress.h"
#include "progression/DailyTaskData.h"

class DailyTaskController : public engine::Component {
    SS_COMPONENT(DailyTaskController)
  public:
    static constexpr int kGoalsForChest = 5;

    std::string tasksAsset = "DailyTaskData";
    DailyTaskData tasks;
    engine::DateTime resetDate;
    std::vector<int> currentQuantityTask;
    bool isUnlockedDailyTask = false;
    int64_t timeLeftTillReset = 0;  // seconds, refreshed every frame

    // Raised after the day was reset while the game runs: an open popup redraws.
    engine::Signal<> dayReset;

    void Fields(engine::FieldVisitor& v) override;

    int GoalCount() const { return static_cast<int>(tasks.taskData.size()); }
    int Progress(int goal) const;
    int Required(int goal) const;
    bool IsReached(int goal) const {
        return goal >= 0 && goal < GoalCount() && Progress(goal) >= Required(goal);
    }
    bool IsClaimed(int goal) const;
    bool IsChestClaimed() const;
    // Reached goals, at most five.
    int ReachedCount() const;
    bool ChestReady() const { return ReachedCount() >= kGoalsForChest && !IsChestClaimed(); }

    // Counted only once the feature is unlocked.
    void IncreaseTask(int typeQuest, int amount);
    // Stores the claim and pays it; false when the goal is not reached or was claimed.
    bool ClaimGoal(int goal);
    bool ClaimChest();

    void CheckNotice();
    bool CheckNewDay();
    void IngameResetNewDay();
    // The goal's name, as a key of the string table.
    static std::string GetNameOfQuest(int id);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LoadTasks();
    void ResetDay();
    void LoadProgress();
    int64_t Period() const;
    float gateCheckIn_ = 0;
    std::string gateKey_;  // the store key of the unlocking funding level, made once
    ContextConnection<TaskProgress, DailyTaskType, int> progressWatch_;
};
