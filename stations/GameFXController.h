#pragma once
// Stand-in: the reward-effects subsystem owns the bursts; here the upgrade
// burst is only counted where it would play. The owner replaces this header.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameFXController : public engine::Component {
    SS_COMPONENT(GameFXController)
  public:
    int fxCount = 0;
    engine::Vector3 lastPosition{0};

    void GetFX(const engine::Vector3& position, int /*type, 0 = none*/) {
        ++fxCount;
        lastPosition = position;
    }

  protected:
    void Awake() override {
        if (!context()->Get<GameFXController>()) context()->Provide(this);
    }
    void OnDestroy() override {
        context()->Withdraw(this);
    }
};
