#pragma once
// The floating joystick: a press that no widget takes becomes its centre, the
// handle follows the pointer up to `radius`, and the value is the handle's
// offset as a fraction of the radius, with a dead zone in the middle. Keys
// (WASD, arrows) steer the same values and win while any is held.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
struct InputState;
}

namespace app {

class Joystick {
  public:
    float radius = 64;       // points
    float deadZone = 0.12f;  // fraction of the radius that reads as zero

    // Starts steering with `pointer` at `at`, unless another pointer steers.
    bool Press(int64_t pointer, engine::Vector2 at);
    void Move(int64_t pointer, engine::Vector2 at);
    void Release(int64_t pointer);
    // Drops the pointer whatever it is doing (the window lost focus).
    void Cancel();
    void SetKeys(bool left, bool right, bool up, bool down);

    bool pointerActive() const { return pointerActive_; }
    int64_t pointer() const { return pointer_; }
    // x to the screen's right, y to the screen's top, each in -1..1, length <= 1.
    engine::Vector2 Value() const;
    engine::Vector2 origin() const { return origin_; }
    engine::Vector2 handle() const { return handle_; }
    // Writes the values and the drawing positions into the game's input state.
    void WriteTo(engine::InputState& state) const;

  private:
    bool pointerActive_ = false;
    int64_t pointer_ = 0;
    engine::Vector2 origin_{0}, handle_{0};
    engine::Vector2 keys_{0};
};

}  // namespace app
