#pragma once
// Small HUD helpers other screens reuse: a pulsing scaler, an animated on/off
// switch, a billboard label, a held-pointer flag and grid places for scroll lists.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

// Breathes between minScale and maxScale on real time.
class ScaleInOut : public engine::Component {
    SS_COMPONENT(ScaleInOut)
  public:
    engine::Vector3 maxScale{1.1f, 1.1f, 1.1f};
    engine::Vector3 minScale{0.9f, 0.9f, 0.9f};
    float speed = 1;  // scale units per second
    bool active = true;
    bool up = true;

    void Fields(engine::FieldVisitor& v) override;
    // Off also puts the scale back to 1.
    void SetStatus(bool on);

  protected:
    void Update() override;
};

// Slides a toggle's knob between its "on" place and the mirror of it.
class SwitchToggle : public engine::Component {
    SS_COMPONENT(SwitchToggle)
  public:
    static constexpr float kSlideTime = 0.4f;

    engine::RectTransform* uiHandleRectTransform = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Vector2 handlePosition{0, 0};
    bool IsInit = false;

    void Fields(engine::FieldVisitor& v) override;
    void IsOn(bool value);

  protected:
    void Start() override { Init(); }

  private:
    void Init();
    void OnSwitch(bool on);
};

// A world-space label that always faces the screen.
class LookAtCamera : public engine::Component {
    SS_COMPONENT(LookAtCamera)
  protected:
    void LateUpdate() override;
};

// True between a pointer going down on this widget and coming up.
class PointerHandleEventCustom : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler {
    SS_COMPONENT(PointerHandleEventCustom)
  public:
    bool IsPointDown = false;

    void OnPointerDown(const engine::PointerEvent&) override { IsPointDown = true; }
    void OnPointerUp(const engine::PointerEvent&) override { IsPointDown = false; }

  protected:
    void OnDisable() override { IsPointDown = false; }
};

// Places of items in a scroll list laid out as columns at `floatX`.
class ScrollViewArranger : public engine::Component {
    SS_COMPONENT(ScrollViewArranger)
  public:
    std::vector<float> floatX;
    float initY = 0;
    float deltaRow = 0;
    float DeltaHeightOfEachRow = 0;
    engine::RectTransform* content = nullptr;  // the content whose height follows the rows

    void Fields(engine::FieldVisitor& v) override;
    std::vector<engine::Vector3> initScrollViewItem(int count);
    void ChangeConTentParentSize(int count);
};
