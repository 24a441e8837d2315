#pragma once
// Stand-in: the player subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"

// The player's stats and bonuses.
class PlayerStatManager : public engine::Component {
    SS_COMPONENT(PlayerStatManager)
  public:
    static inline PlayerStatManager* Instance = nullptr;
    int checkNoticeCalls = 0;
    void CheckNotice() { ++checkNoticeCalls; }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
