#pragma once
// Stand-in: the UI subsystem owns the tutorial; only the hints the player asks for are here.
#include "engine/core/Component.h"

class Item;

class TutorialController : public engine::Component {
    SS_COMPONENT(TutorialController)
  public:
    engine::Transform* focused = nullptr;
    int showDeliverCalls = 0;
    int hideDeliverCalls = 0;

    void ShowFocusLocation(engine::Transform* target) { focused = target; }
    void CheckShowTutDeliver(int, Item*) { ++showDeliverCalls; }
    void CheckHideTutDeliver() { ++hideDeliverCalls; }

  protected:
    void Awake() override {
        if (!context()->Get<TutorialController>()) context()->Provide(this);
    }
    void OnDestroy() override {
        context()->Withdraw(this);
    }
};
