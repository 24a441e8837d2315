/*
 * Shows the on-screen stick and hands out the movement axes. Both the axes and the handle's place
 * come from the world's input state; pointer events only decide when the pictures appear, move and
 * hide.
 */
#include "player/CustomJoyStick.h"

#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/ui/RectTransform.h"

void CustomJoyStick::Fields(engine::FieldVisitor& v) {
    v("background", background);
    v("handle", handle);
    v("handleRange", handleRange);
}

void CustomJoyStick::Awake() {
    if (background) background->SetActive(false);
}

float CustomJoyStick::Horizontal() const {
    return interactable_ && enabled() ? world()->input().horizontal : 0.0f;
}

float CustomJoyStick::Vertical() const {
    return interactable_ && enabled() ? world()->input().vertical : 0.0f;
}

void CustomJoyStick::SetInteractable(bool on) {
    // Turning it on hides the background too, so the stick appears only at the next press.
    interactable_ = on;
    ResetHandle();
    if (background) background->SetActive(false);
}

void CustomJoyStick::ResetHandle() {
    if (handle) handle->anchoredPosition = {0, 0};
}

void CustomJoyStick::OnPointerDown(const engine::PointerEvent& e) {
    if (!interactable_) return;
    // Places the handle first, so it follows the press even without a background.
    OnDrag(e);
    if (!background) return;
    background->SetActive(true);
    if (auto* rect = background->GetComponent<engine::RectTransform>()) {
        // Pixels (y down) to the parent's units, measured from the screen centre.
        rect->anchoredPosition = {e.position.x, -e.position.y};
    }
}

void CustomJoyStick::OnDrag(const engine::PointerEvent&) {
    if (!interactable_ || !handle) return;
    const engine::InputState& in = world()->input();
    // Axes (0.6, 0.8) with radius 100 and handleRange 1 put the handle at (60, 80).
    handle->anchoredPosition = engine::Vector2(in.horizontal, in.vertical) * in.joystickRadius * handleRange;
}

void CustomJoyStick::OnPointerUp(const engine::PointerEvent&) {
    ResetHandle();
    if (background) background->SetActive(false);
}
