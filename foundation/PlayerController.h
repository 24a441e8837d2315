#pragma once
// Stand-in: the player subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"

// The player character.
class PlayerController : public engine::Component {
    SS_COMPONENT(PlayerController)
  public:
    static inline PlayerController* instance = nullptr;
    int clearHandCalls = 0;
    void ClearHand() { ++clearHandCalls; }

  protected:
    void Awake() override {
        if (!instance) instance = this;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
