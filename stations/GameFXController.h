#pragma once
// Stand-in: the reward-effects subsystem owns the bursts; here the upgrade
// burst is only counted where it would play. The owner replaces this header.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameFXController : public engine::Component {
    SS_COMPONENT(GameFXController)
  public:
    static inline GameFXController* Instance = nullptr;
    int fxCount = 0;
    engine::Vector3 lastPosition{0};

    void GetFX(const engine::Vector3& position, int /*type, 0 = none*/) {
        ++fxCount;
        lastPosition = position;
    }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
