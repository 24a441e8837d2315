#pragma once
// Base of every popup. A popup is open exactly while its object is active;
// opening pops its panel up from startingScale on real time (it must run
// while an advert holds the game's time scale at 0); closing is immediate.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BLBasePopUp : public engine::Component {
    SS_COMPONENT(BLBasePopUp)
  public:
    // The out-back overshoot of the open animation: a livelier pop than the usual 1.70158.
    static constexpr float kOpenOvershoot = 2.70158f;

    engine::Object* popupPanel = nullptr;
    engine::Vector3 startingScale{0.5f, 0.5f, 0.5f};
    float scaleTime = 0.25f;
    bool isPlaySound = true;
    std::string mySound;  // clip name; empty plays the common popup sound
    bool fullScreen = false;
    engine::Object* btnClose = nullptr;  // a button that closes the popup, bound when it wakes

    void Fields(engine::FieldVisitor& v) override;

    bool IsOpen() const { return gameObject()->activeSelf(); }

    // A derived Show fills its content first, then calls this one.
    virtual void Show();
    virtual engine::Sequence ShowFx(float timeDelay);
    virtual void OnCompleteShow() {}
    // A derived HideEndTask cleans up first, then calls this one.
    virtual void HideEndTask();
    // The language changed while it is open: a popup that writes texts itself writes them again
    // (the layout's own labels follow the string table by themselves).
    virtual void Relabel() {}

  protected:
    void Awake() override;
};
