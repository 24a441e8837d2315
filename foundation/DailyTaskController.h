#pragma once
// Stand-in: the progression subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"

// Daily tasks.
class DailyTaskController : public engine::Component {
    SS_COMPONENT(DailyTaskController)
  public:
    static inline DailyTaskController* instance = nullptr;
    bool isUnLockedDailyTask = false;

  protected:
    void Awake() override {
        if (!instance) instance = this;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
