#pragma once
// Stand-in: the UI subsystem owns sound and haptics; here only the light tick
// the player asks for goes straight to the world's haptics.
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/platform/Device.h"

class SoundManager : public engine::Component {
    SS_COMPONENT(SoundManager)
  public:
    static inline SoundManager* Instance = nullptr;

    static void OnHaptic(engine::Haptics& haptics, HapticType) { haptics.Play(engine::HapticKind::Light); }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
