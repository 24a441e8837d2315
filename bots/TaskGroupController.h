#pragma once
// The registries and staff task queues of every area of the loaded map, both
// indexed by area number and filled in the scene data in area order. An area
// listed without a queue gets one of its own at wake, so stations can always
// post their work. It keeps the session's job board: every job a station posts
// becomes a task in its area's queue at once, and a job the station ends itself
// completes its task wherever the task is.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/Wallet.h"
#include "stations/JobBoard.h"
#include "stations/StationAreas.h"
#include "stations/StationRegistry.h"

class BotTask;
class TaskManager;

class TaskGroupController : public engine::Component, public StationAreas {
    SS_COMPONENT(TaskGroupController)
  public:
    JobBoard jobBoard;

    float randCountArea = 0;
    std::vector<TaskManager*> taskManagerLists;
    std::vector<StationRegistry*> locationManagerLists;
    float randomValue = 0;
    float randCount = 0;

    void Fields(engine::FieldVisitor& v) override;

    // The list entries of area `idArea`; null when there is none.
    TaskManager* GetTaskManager(int idArea);
    StationRegistry* GetLocationManager(int idArea) const;
    StationRegistry* AreaRegistry(int idArea) const override { return GetLocationManager(idArea); }
    // The task doing an open job; null when there is none.
    BotTask* TaskOf(JobHandle job) const;
    // Queues a station's task in the queue of the task's own area (false when there is no such area).
    bool AddTask(BotTask* task);

    // An area drawn by the registries' RandomRate; 0 when none is drawn.
    int GetIdArea();
    // Every registry's DisableAllObjects, in list order (the map controller calls it at start).
    void InitAllLocation();
    // Whether a kitchen for one of the map's dishes is open; once true it stays true for the map.
    bool AnyKitchenAvailable();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void EnsureTaskManagers();
    void OnJobPosted(JobHandle job, const Job& what);
    void OnJobEnded(JobHandle job);
    std::vector<std::pair<JobHandle, BotTask*>> jobTasks_;  // open jobs and the tasks doing them
    // Declared after the board, so they go first.
    engine::ScopedConnection<JobHandle, const Job&> postedConnection_;
    engine::ScopedConnection<JobHandle> endedConnection_;
    // Money and gems decide the staff room's notice dot.
    void WatchWallet();
    void CheckStaffNotice();
    ContextConnection<Wallet, const BalanceChange&> moneyWatch_, gemsWatch_;
};
