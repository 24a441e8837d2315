#pragma once
// Stand-in: the progression subsystem fills this in; only what the foundation calls is here.
#include <array>

#include "data/GameEnums.h"
#include "engine/core/Component.h"

// Daily tasks.
class DailyTaskController : public engine::Component {
    SS_COMPONENT(DailyTaskController)
  public:
    bool isUnlockedDailyTask = false;
    std::array<int, 6> increased{};  // by DailyTaskType

    void IncreaseTask(DailyTaskType type, int amount) {
        const auto i = static_cast<size_t>(type);
        if (i < increased.size()) increased[i] += amount;
    }

  protected:
    void Awake() override {
        if (!context()->Get<DailyTaskController>()) context()->Provide(this);
    }
    void OnDestroy() override {
        context()->Withdraw(this);
    }
};
