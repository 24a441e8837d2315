#pragma once
// What the player does that daily tasks count: money earned at counters and
// from tips, stations upgraded, goods carried, litter cleared, shipper orders
// completed. Raised as it happens; progression's DailyTaskController counts it.
// One per session, in the base scene.
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

class TaskProgress : public engine::Component {
    SS_COMPONENT(TaskProgress)
  public:
    engine::Signal<DailyTaskType, int> progressed;

    void Report(DailyTaskType type, int amount) { progressed.Emit(type, amount); }

  protected:
    void Awake() override {
        if (!context()->Get<TaskProgress>()) context()->Provide(this);
    }
    void OnDestroy() override { context()->Withdraw(this); }
};
