#pragma once
// The game's button: sinks while held, then bounces (grow, shrink, rest) on
// release, on real time so it also bounces over a paused game.
#include <string>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

class BLButton : public engine::Button {
    SS_COMPONENT(BLButton)
  public:
    // How fast a held button sinks toward pressScale, in scale units per second.
    static constexpr float kPressSpeed = 1.5f;

    BLButtonFXType fxType = BLButtonFXType::ALL;
    bool fullCycle = true;
    engine::Vector3 minScale{0.95f, 0.95f, 0.95f};
    engine::Vector3 maxScale{1.15f, 1.15f, 1.15f};
    float scaleTime = 0.1f;
    engine::Vector3 pressScale{0.9f, 0.9f, 0.9f};
    engine::Vector3 originalScale{1, 1, 1};
    bool pressing = false;

    void Fields(engine::FieldVisitor& v) override;

    virtual void OnClickSound() {}
    // Drops every click listener but the click sound.
    void RemoveAllListener();

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Bounce();
    void Settle();
    int soundListener_ = 0;
};

// A button with a click sound of its own.
class BLCustomSoundButton : public BLButton {
    SS_COMPONENT(BLCustomSoundButton)
  public:
    std::string buttonSound;  // clip name

    void Fields(engine::FieldVisitor& v) override;
    void OnClickSound() override;
};
