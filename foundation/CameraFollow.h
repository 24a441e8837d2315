#pragma once
// Stand-in: the player subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"

// The map camera.
class CameraFollow : public engine::Component {
    SS_COMPONENT(CameraFollow)
  public:
    static inline CameraFollow* Instance = nullptr;
    int resetCalls = 0;
    void Reset() { ++resetCalls; }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
