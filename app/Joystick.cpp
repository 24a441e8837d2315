/*
 * Tracks one steering pointer and the held keys, and turns them into a direction. Press fixes the
 * origin, Move and Release ignore other pointers, and WriteTo reads both sources through Value.
 */
#include "app/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/render/InputState.h"

namespace app {

bool Joystick::Press(int64_t pointer, engine::Vector2 at) {
    if (pointerActive_) return false;
    pointerActive_ = true;
    pointer_ = pointer;
    origin_ = handle_ = at;
    return true;
}

void Joystick::Move(int64_t pointer, engine::Vector2 at) {
    if (!pointerActive_ || pointer != pointer_) return;
    const engine::Vector2 d = at - origin_;
    const float len = glm::length(d);
    // Pulls the handle back onto the circle: with radius 64 and a pointer 128 away, d is scaled by
    // 0.5. Testing len > 0 keeps the division defined.
    handle_ = len > radius && len > 0 ? origin_ + d * (radius / len) : at;
}

void Joystick::Release(int64_t pointer) {
    if (pointerActive_ && pointer == pointer_) Cancel();
}

void Joystick::Cancel() {
    pointerActive_ = false;
    handle_ = origin_;
}

void Joystick::SetKeys(bool left, bool right, bool up, bool down) {
    keys_ = {(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const float len = glm::length(keys_);
    if (len > 1) keys_ /= len;  // diagonals are no faster
}

engine::Vector2 Joystick::Value() const {
    // Keys skip the dead zone, since SetKeys yields zero or full length.
    if (keys_ != engine::Vector2(0)) return keys_;
    if (!pointerActive_ || radius <= 0) return {0, 0};
    // Screen y grows downwards; the joystick's up is the screen's top.
    const engine::Vector2 d = (handle_ - origin_) / radius;
    const engine::Vector2 v(d.x, -d.y);
    const float len = std::min(1.0f, glm::length(v));
    // With deadZone 0.12, a length of 0.56 gives 0.44 / 0.88 = 0.5. Returning here also keeps
    // normalize away from a zero vector.
    if (len <= deadZone) return {0, 0};
    // Rescaled past the dead zone so values still start near zero.
    return glm::normalize(v) * ((len - deadZone) / (1 - deadZone));
}

void Joystick::WriteTo(engine::InputState& s) const {
    const engine::Vector2 v = Value();
    s.horizontal = v.x;
    s.vertical = v.y;
    s.joystickActive = pointerActive_ || keys_ != engine::Vector2(0);
    s.joystickOrigin = origin_;
    s.joystickHandle = handle_;
    s.joystickRadius = pointerActive_ ? radius : 0;
}

}  // namespace app
