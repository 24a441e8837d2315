#pragma once
// Reward icons flying into a HUD counter. No icon is drawn yet: the completion
// runs once, after the time the first icon would take to land. The funding bar
// and the world map's money wait for it when the session has one; the HUD
// layout places none today, so without it they land at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

class HudRewardFx : public engine::Component {
    SS_COMPONENT(HudRewardFx)
  public:
    float flySpeed = 0.5f;

    void Fields(engine::FieldVisitor& v) override { v("flySpeed", flySpeed); }
    void CallSequenceSpawnItem(const std::string&, int, engine::Vector3, engine::Vector3,
                               engine::Action onComplete) {
        StartSequence(Land(std::move(onComplete)));
    }

  protected:
    void Awake() override {
        if (!context()->Get<HudRewardFx>()) context()->Provide(this);
    }
    void OnDestroy() override { context()->Withdraw(this); }

  private:
    engine::Sequence Land(engine::Action onComplete) {
        co_await engine::WaitSecondsRealtime(0.4f + flySpeed);
        if (onComplete) onComplete();
    }
};
