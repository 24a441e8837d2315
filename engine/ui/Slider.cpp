/*
 * Turns presses and drags into a slider value and that value into anchors for the fill and handle.
 * Pointer positions become a fraction along the track, then a value in the range, and Set stores
 * it and tells listeners. Drawing goes the other way: DriveLayout turns the stored value back into
 * a fraction and moves the anchors during layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
    v("wholeNumbers", wholeNumbers);
    v("direction", direction);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
}

// The ends may come in either order. With wholeNumbers they first move inwards to whole values, so
// 0.5 to 3.7 allows 1 to 3 and rounding can't leave the range.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (wholeNumbers) {
        lo = std::ceil(lo);
        hi = std::max(lo, std::floor(hi));
    }
    if (!(v >= lo)) v = lo;  // NaN too
    if (v > hi) v = hi;
    return wholeNumbers ? std::clamp(std::round(v), lo, hi) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Compared with the clamped old value: with 5 stored in a 0 to 1 range, setting 1 stores 1 but
    // notifies nobody.
    const bool changed = v != Value();
    value = v;
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

// The signed range lets a reversed one work: from 10 to 0, a value of 4 gives -6 / -10 = 0.6. An
// empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return range == 0 ? 0.0f : std::clamp((Value() - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDragBegin(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 screen) {
    // The area the handle (or the fill) moves in is the track.
    const RectTransform* track = nullptr;
    // The parent is measured because the part itself moves with the value. The handle's parent is
    // tried first, then the fill's, then this widget.
    for (const RectTransform* part : {handleRect, fillRect})
        if (!track && part && part->transform().parent())
            track = RectOf(part->transform().parent()->gameObject());
    if (!track) track = RectOf(gameObject());
    Vector2 local;
    if (!track || !track->visible() || !track->ScreenToLocal(screen, local)) return;
    const UiRect& r = track->rect();
    const int axis = vertical() ? 1 : 0;
    const float extent = axis ? r.height : r.width;
    if (extent <= 0) return;
    // On a track starting at x -100 and 200 wide, local x 50 gives 0.75, or 0.25 when reversed.
    // Positions beyond the ends are clamped by SetNormalizedValue.
    float t = ((axis ? local.y - r.y : local.x - r.x)) / extent;
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::DriveLayout() {
    // Data may have stored a value out of range; it is corrected here without telling listeners.
    value = Value();
    const float n = normalizedValue();
    const int axis = vertical() ? 1 : 0;
    if (fillRect) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (reversed())
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        fillRect->anchorMin = lo;
        fillRect->anchorMax = hi;
    }
    if (handleRect) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Equal anchors on the axis pin the handle to a point; on the other axis it still spans
        // the track.
        lo[axis] = hi[axis] = reversed() ? 1 - n : n;
        handleRect->anchorMin = lo;
        handleRect->anchorMax = hi;
    }
}

}  // namespace engine
