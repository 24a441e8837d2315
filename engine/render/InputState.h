#pragma once
// What the player is pressing, as the game reads it: the floating joystick
// (mouse, touch or WASD / arrow keys, all giving the same values) and a few
// keys. Each world has its own (`world.input()`; this folder defines
// World::input()). The window build writes its world's each frame before the
// world ticks; headless runs and tests write it themselves (the autopilot
// steers through it too).
#include "engine/core/Math.h"

namespace engine {

struct InputState {
    // Joystick, each in -1..1 after the dead zone; +horizontal is screen
    // right, +vertical is screen up (away from the camera on the floor).
    float horizontal = 0;
    float vertical = 0;
    bool joystickActive = false;  // a finger, the mouse or a key is steering
    // For drawing the floating joystick: pixels, y down.
    Vector2 joystickOrigin{0};
    Vector2 joystickHandle{0};
    float joystickRadius = 0;

    // "Back" (Escape, the Android back button): true for the one frame it was
    // pressed; the game closes its top popup.
    bool backPressed = false;
    // The action key (Space / Enter) pressed this frame.
    bool actionPressed = false;
    // The pointer (mouse or first finger), pixels, y down.
    bool pointerDown = false;
    Vector2 pointerPosition{0};

    // Reads and clears the back press, so only one popup closes per press.
    bool ConsumeBack() {
        const bool b = backPressed;
        backPressed = false;
        return b;
    }
    Vector2 Axes() const { return {horizontal, vertical}; }
};

}  // namespace engine
