#pragma once
// Turns SDL events into what the game reads: mouse and fingers become pointer
// events for the UI's event system, and a press no widget takes starts the
// floating joystick there; keys steer the joystick too and report Back
// (Escape, the Android back button) and Action (Space, Enter).
#include <cstdint>

#include <SDL.h>

#include "app/Joystick.h"
#include "engine/core/Math.h"

namespace engine {
class EventSystem;
struct InputState;
}  // namespace engine

namespace app {

class Input {
  public:
    // Window size in points, for touch coordinates (SDL gives them as 0..1).
    void SetWindowSize(int w, int h) {
        windowW_ = w;
        windowH_ = h;
    }
    // Handles one event; `ui` may be null (no UI in the scene). Returns false
    // when the event asks to quit (Ctrl+Q).
    bool Handle(const SDL_Event& e, engine::EventSystem* ui);
    // After the frame's events: keys held now, values into the game's state.
    void Update(engine::InputState& state);
    // Call once the game has read the frame (clears one-frame presses, also in `state`).
    void EndFrame(engine::InputState& state);
    // Every pointer up without clicks (focus lost, background).
    void CancelAll(engine::EventSystem* ui);

    Joystick& joystick() { return joystick_; }
    float uiScale = 1;  // joystick radius follows the screen

  private:
    void Down(int64_t id, engine::Vector2 p, engine::EventSystem* ui);
    void Move(int64_t id, engine::Vector2 p, engine::EventSystem* ui);
    void Up(int64_t id, engine::Vector2 p, engine::EventSystem* ui);

    static constexpr int64_t kMouse = -1;
    Joystick joystick_;
    int windowW_ = 1, windowH_ = 1;
    bool back_ = false, action_ = false;
    bool mouseDown_ = false;
    engine::Vector2 pointer_{0};
    bool pointerDown_ = false;
};

}  // namespace app
