#pragma once
// A value between minValue and maxValue, shown by a fill that grows and a
// handle that slides; pressing or dragging on it sets the value.
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragBeginHandler, public DragHandler {
    SS_COMPONENT(Slider)
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;  // set through SetValue from code; data may set it directly
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    RectTransform* fillRect = nullptr;    // anchored from the start to the value
    RectTransform* handleRect = nullptr;  // anchored at the value
    UiEvent<float> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override {
        Selectable::Link(l);
        l.driver = this;
    }

    // Clamped to the range (and rounded with wholeNumbers); listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Value() const { return Clamp(value); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDragBegin(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    // Anchors the fill and the handle; the layout pass calls it.
    void DriveLayout() override;

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    bool vertical() const {
        return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
};

}  // namespace engine

SS_ENUM_NAMES(engine::SliderDirection, {0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"},
              {3, "TopToBottom"})
