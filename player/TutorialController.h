#pragma once
// Stand-in: the UI subsystem owns the tutorial; only the hints the player asks for are here.
#include "engine/core/Component.h"

class Item;

class TutorialController : public engine::Component {
    SS_COMPONENT(TutorialController)
  public:
    static inline TutorialController* Instance = nullptr;
    engine::Transform* focused = nullptr;
    int showDeliverCalls = 0;
    int hideDeliverCalls = 0;

    void ShowFocusLocation(engine::Transform* target) { focused = target; }
    void CheckShowTutDeliver(int, Item*) { ++showDeliverCalls; }
    void CheckHideTutDeliver() { ++hideDeliverCalls; }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
