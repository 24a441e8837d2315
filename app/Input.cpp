/*
 * Turns SDL events into joystick movement, UI pointer calls and a per-frame InputState. Handle
 * takes events one at a time and offers a press to the UI first; a press it declines goes to the
 * joystick, which then keeps that pointer's moves and release. Update copies the collected state
 * out, and EndFrame clears the one-shot presses, so it has to run after the frame's readers.
 */
#include "app/Input.h"

#include "engine/render/InputState.h"
#include "engine/ui/EventSystem.h"

namespace app {

void Input::Down(int64_t id, engine::Vector2 p, engine::EventSystem* ui) {
    pointer_ = p;
    pointerDown_ = true;
    if (ui && ui->PointerDown(id, p)) return;  // a widget took it
    // Set at each press, so a changed uiScale counts from the next one: a scale of 1.5 gives 96.
    joystick_.radius = 64 * uiScale;
    joystick_.Press(id, p);
}

void Input::Move(int64_t id, engine::Vector2 p, engine::EventSystem* ui) {
    pointer_ = p;
    // The id check lets one finger steer while others still reach the UI.
    if (joystick_.pointerActive() && joystick_.pointer() == id) {
        joystick_.Move(id, p);
        return;
    }
    if (ui) ui->PointerMove(id, p);
}

void Input::Up(int64_t id, engine::Vector2 p, engine::EventSystem* ui) {
    pointer_ = p;
    pointerDown_ = false;
    if (joystick_.pointerActive() && joystick_.pointer() == id) {
        joystick_.Release(id);
        return;
    }
    if (ui) ui->PointerUp(id, p);
}

// Drops held pointers without a release. With mouseDown_ cleared, a late button-up is ignored.
void Input::CancelAll(engine::EventSystem* ui) {
    joystick_.Cancel();
    if (ui) ui->CancelAll();
    mouseDown_ = pointerDown_ = false;
}

bool Input::Handle(const SDL_Event& e, engine::EventSystem* ui) {
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        // SDL reports touches as fractions of the window: x = 0.5 in a window 800 wide becomes
        // 400, matching mouse coordinates.
        return engine::Vector2(f.x * static_cast<float>(windowW_), f.y * static_cast<float>(windowH_));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events handle them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            Down(kMouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, ui);
            break;
        case SDL_MOUSEMOTION:
            // Movement without a press is dropped, so hovering does not change pointer_.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Move(kMouse, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, ui);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            Up(kMouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, ui);
            break;
        case SDL_FINGERDOWN:
            Down(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger), ui);
            break;
        case SDL_FINGERMOTION:
            Move(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger), ui);
            break;
        case SDL_FINGERUP:
            Up(static_cast<int64_t>(e.tfinger.fingerId), finger(e.tfinger), ui);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) return false;
            // A held key counts once, not again with each repeat.
            if (e.key.repeat) break;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) back_ = true;
            if (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER) action_ = true;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll(ui);
            break;
        default:
            break;
    }
    return true;
}

void Input::Update(engine::InputState& state) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // Scancodes name key positions, so WASD stays in place on other keyboard layouts.
    const bool left = keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT];
    const bool right = keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT];
    const bool up = keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP];
    const bool down = keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN];
    joystick_.SetKeys(left, right, up, down);
    joystick_.WriteTo(state);
    // Keeps a back press already set in the state, while the action flag below is overwritten.
    state.backPressed = state.backPressed || back_;
    state.actionPressed = action_;
    state.pointerDown = pointerDown_;
    state.pointerPosition = pointer_;
}

void Input::EndFrame(engine::InputState& state) {
    // Latched until here, so a tap pressed and released between two updates still counts.
    back_ = action_ = false;
    state.backPressed = false;
    state.actionPressed = false;
}

}  // namespace app
