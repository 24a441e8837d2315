#pragma once
// The money a cleaning pays, floating up from the cleaner's head: it grows
// from half size while it rises, then fades and goes back to the pool. A label
// without money (`showsMoney` off: the "clean" cheer) plays as soon as it is taken.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class WorldLabel;
}

class EffectMoneyCleanReward : public engine::Component {
    SS_COMPONENT(EffectMoneyCleanReward)
  public:
    engine::WorldLabel* txt = nullptr;  // shows the coin icon and the amount
    float timeScale = 1;
    float timeFade = 2;
    float heightPosition = 3;
    bool showsMoney = true;

    void Fields(engine::FieldVisitor& v) override;
    void Play(int money);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    float elapsed_ = 0;
    bool playing_ = false;
};
