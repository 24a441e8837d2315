/*
 * Counts the player's events towards the daily goals, pays the claims and starts the day over once
 * the reset date has passed. Reports come in through TaskProgress, reach IncreaseTask and are
 * written to the store at once; the counters in memory are a copy that LoadProgress fills from
 * there. Claims live only in the store, so each question about them reads it. Awake has to load
 * the goals before Start runs, because the reset and the loading of progress both walk the goal
 * list. Changes to progress or claims end in CheckNotice, which works out the Daily notice from
 * scratch.
 */
#include "progression/DailyTaskController.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FeatureGates.h"
#include "foundation/GlobalStat.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"

namespace {
constexpr int64_t kDay = 86400;
}  // namespace

void DailyTaskController::Fields(engine::FieldVisitor& v) {
    v("tasksAsset", tasksAsset);
}

void DailyTaskController::Awake() {
    // The first controller to wake stays the one found through the context; a later one leaves it
    // in place.
    if (!context()->Get<DailyTaskController>()) context()->Provide(this);
    LoadTasks();
    if (TaskProgress* progress = Find<TaskProgress>()) {
        DailyTaskController* self = this;
        // The handler holds a plain pointer to this controller, so OnDestroy has to reset the
        // connection before the object goes.
        progressWatch_.Connect(
            *context(), *progress, progress->progressed,
            [self](DailyTaskType type, int amount) { self->IncreaseTask(static_cast<int>(type), amount); });
    }
}

void DailyTaskController::OnDestroy() {
    progressWatch_.Reset();
    if (context()->Get<DailyTaskController>() == this) context()->Withdraw(this);
}

void DailyTaskController::LoadTasks() {
    if (tasksAsset.empty()) return;
    std::string error;
    if (!data::LoadDataAsset(data::DataAssetPath(world()->options().assetRoot, tasksAsset), tasks, error))
        engine::Log::Error(error);
    // Progress is stored by goal type: a goal out of place would count another goal's events.
    for (size_t i = 0; i < tasks.taskData.size(); ++i)
        if (static_cast<size_t>(tasks.taskData[i].type) != i)
            engine::Log::Error(tasksAsset, ": taskData[", std::to_string(i), "] must be the goal of type ",
                               std::to_string(i));
}

void DailyTaskController::Start() {
    // The reset writes only to the store, so it must come before LoadProgress; the other way round
    // the counters would still show the old day.
    if (CheckNewDay()) ResetDay();
    LoadProgress();
    isUnlockedDailyTask = FeatureGates::CheckUnlockDailyTask(world()->store());
    CheckNotice();
}

int64_t DailyTaskController::Period() const {
    // At least one day, whatever the data says. With 0 the next reset would be today's midnight,
    // already past, and Update would reset again on every frame.
    return std::max(1, tasks.dayToResetBPQuest);
}

void DailyTaskController::LoadProgress() {
    const engine::PreferenceStore& store = world()->store();
    // One counter per goal, so a goal type can be used directly as the index.
    currentQuantityTask.assign(tasks.taskData.size(), 0);
    for (int i = 0; i < GoalCount(); ++i)
        currentQuantityTask[static_cast<size_t>(i)] = store.GetInt(StoreKey::TaskStat(i), 0);
}

int DailyTaskController::Progress(int goal) const {
    if (goal < 0 || static_cast<size_t>(goal) >= currentQuantityTask.size()) return 0;
    return currentQuantityTask[static_cast<size_t>(goal)];
}

int DailyTaskController::Required(int goal) const {
    if (goal < 0 || goal >= GoalCount()) return 0;
    return tasks.taskData[static_cast<size_t>(goal)].NumberRequired;
}

bool DailyTaskController::IsClaimed(int goal) const {
    return world()->store().GetBool(StoreKey::ClaimQuest(goal), false);
}

bool DailyTaskController::IsChestClaimed() const {
    return world()->store().GetBool(StoreKey::ClaimDiamondDailyTask, false);
}

int DailyTaskController::ReachedCount() const {
    int reached = 0;
    for (int i = 0; i < GoalCount(); ++i)
        if (IsReached(i)) ++reached;
    // Held to five: with seven goals reached this returns 5, which still satisfies the test in
    // ChestReady.
    return std::min(reached, kGoalsForChest);
}

// ---- the day

bool DailyTaskController::CheckNewDay() {
    // True tells the caller that a new day began and ResetDay is due; this method itself only
    // moves the reset date.
    const engine::DateTime now = world()->clock().Now();
    engine::DateTime stored;
    const bool known = StoredDates::TryGetDate(*world(), StoreKey::DailyTaskResetDate, stored);
    // A date that can't be read counts as passed, so the first run starts a fresh day.
    if (!known || now >= stored) {
        // Counted from today's midnight and not from the old date, so several missed days give one
        // reset. With a period of 1, a check at 10:00 on the 5th sets the next reset to 00:00 on
        // the 6th.
        resetDate = now.Date().AddDays(static_cast<int>(Period()));
        StoredDates::SaveDate(*world(), StoreKey::DailyTaskResetDate, resetDate);
        return true;
    }
    // With a period of 1, anything over 86400 seconds ahead ends up here. The date is pulled in,
    // but false is returned, so progress and claims stay.
    if (stored - now > Period() * kDay) {
        // The clock went back after a jump forward: nobody waits days for the next reset.
        resetDate = now.Date().AddDays(1);
        StoredDates::SaveDate(*world(), StoreKey::DailyTaskResetDate, resetDate);
        return false;
    }
    resetDate = stored;
    return false;
}

// Clears the stored counts and claims only; currentQuantityTask keeps the old numbers until
// LoadProgress runs.
void DailyTaskController::ResetDay() {
    engine::PreferenceStore& store = world()->store();
    for (int i = 0; i < GoalCount(); ++i) {
        store.SetInt(StoreKey::TaskStat(i), 0);
        store.SetBool(StoreKey::ClaimQuest(i), false);
    }
    store.SetBool(StoreKey::ClaimDiamondDailyTask, false);
}

void DailyTaskController::IngameResetNewDay() {
    if (CheckNewDay()) ResetDay();
    LoadProgress();
    CheckNotice();
    // Raised last, so whoever redraws on it reads the reloaded counters.
    dayReset.Emit();
}

void DailyTaskController::Update() {
    // The gate is read from the store now and then, not on every report.
    gateCheckIn_ -= world()->time().unscaledDeltaTime;
    // The countdown starts at 0, so the first frame reads the gate, and after that about once a
    // second of unscaled time.
    if (gateCheckIn_ <= 0) {
        gateCheckIn_ = 1;
        // FeatureGates::CheckUnlockDailyTask, with its key kept instead of made each time.
        if (gateKey_.empty())
            gateKey_ = StoreKey::CurrentFundingLevelMap(GlobalStat::LevelUnlockDailyTask[0]);
        // The first element of the constant picks the map whose level is read, the second is the
        // level it needs. A key not stored yet reads as level 0.
        isUnlockedDailyTask = world()->store().GetInt(gateKey_, 0) >= GlobalStat::LevelUnlockDailyTask[1];
    }
    timeLeftTillReset = resetDate - world()->clock().Now();
    // The second test catches a clock set back while the game runs. CheckNewDay then shortens the
    // date without a reset, and the stored progress is loaded again unchanged.
    if (timeLeftTillReset <= 0 || timeLeftTillReset > Period() * kDay) {
        IngameResetNewDay();
        // Computed again because the reset date has just moved; otherwise readers would see the
        // expired value for a frame.
        timeLeftTillReset = resetDate - world()->clock().Now();
    }
}

// ---- counting and claiming

void DailyTaskController::IncreaseTask(int typeQuest, int amount) {
    // Events reported while the feature is locked are dropped, not saved up for later.
    if (!isUnlockedDailyTask || amount <= 0 || typeQuest < 0 || typeQuest >= GoalCount()) return;
    // The index below needs a counter for each goal, so a list that is too short is filled from
    // the store first.
    if (currentQuantityTask.size() < tasks.taskData.size()) LoadProgress();
    int& progress = currentQuantityTask[static_cast<size_t>(typeQuest)];
    // The count may run past the required number; IsReached compares with >=, so it still reads as
    // reached.
    progress = Wallet::SaturatingAdd(progress, amount);
    world()->store().SetInt(StoreKey::TaskStat(typeQuest), progress);
    CheckNotice();
}

bool DailyTaskController::ClaimGoal(int goal) {
    // IsReached also rejects a goal outside the list, which keeps the index into taskData below in
    // range.
    if (!IsReached(goal) || IsClaimed(goal)) return false;
    world()->store().SetBool(StoreKey::ClaimQuest(goal), true);
    if (Wallet* wallet = Find<Wallet>())
        wallet->ChangeToken(tasks.taskData[static_cast<size_t>(goal)].TokenReward, false);
    CheckNotice();
    return true;
}

bool DailyTaskController::ClaimChest() {
    if (!ChestReady()) return false;
    world()->store().SetBool(StoreKey::ClaimDiamondDailyTask, true);
    if (Wallet* wallet = Find<Wallet>()) wallet->ChangeGem(tasks.quantityOfGem, true);
    CheckNotice();
    return true;
}

void DailyTaskController::CheckNotice() {
    UiRequests* requests = Find<UiRequests>();
    if (!requests) return;
    bool on = false;
    int reachedClaimed = 0;
    // Stops at the first reached goal that is unclaimed, since that alone lights the notice.
    for (int i = 0; i < GoalCount() && !on; ++i) {
        if (!IsReached(i)) continue;
        if (!IsClaimed(i))
            on = true;
        else
            ++reachedClaimed;
    }
    // Gets here with the notice still off only if every reached goal is claimed, so the count is
    // complete. Five claimed goals and an unopened chest light it; four don't.
    if (!on) on = reachedClaimed >= kGoalsForChest && !IsChestClaimed();
    requests->SetNotice(Notice::Daily, on);
}

std::string DailyTaskController::GetNameOfQuest(int id) {
    switch (static_cast<DailyTaskType>(id)) {
        case DailyTaskType::ClearTrash:
            return "dailyTasks.clearTrash";
        case DailyTaskType::EarnMoneyFromCashier:
            return "dailyTasks.earnAtCounter";
        case DailyTaskType::EarnMoneyFromTips:
            return "dailyTasks.earnTips";
        case DailyTaskType::UpgradeLocation:
            return "dailyTasks.upgradeStation";
        case DailyTaskType::TransferItem:
            return "dailyTasks.carryGoods";
        case DailyTaskType::Shipper:
            return "dailyTasks.shipperOrder";
    }
    // An id that matches none of the goal types gets an empty key.
    return "";
}
