#pragma once
// Stand-in: the UI subsystem owns sound and haptics; here only the light tick
// the player asks for goes straight to the device.
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/platform/Device.h"

class SoundManager : public engine::Component {
    SS_COMPONENT(SoundManager)
  public:

    static void OnHaptic(HapticType) { engine::Haptics::Current().Play(engine::HapticKind::Light); }

  protected:
    void Awake() override {
        if (!context()->Get<SoundManager>()) context()->Provide(this);
    }
    void OnDestroy() override {
        context()->Withdraw(this);
    }
};
