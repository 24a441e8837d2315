/*
 * Feeds hand-built SDL mouse, finger and key events through one app::Input and checks where they
 * end up: at the UI, in the joystick or in the input state. The fixture loads a one-button scene
 * and counts that button's clicks in clicks_. Handle gets each event together with the UI's event
 * object, and Update then writes the outcome into an InputState, so the tests call Update before
 * they read a state.
 */
#include <gtest/gtest.h>

#include "app/Input.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/ui/UiComponents.h"

namespace {

// A 1080 x 1920 screen with one button of 400 x 200 in the middle.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene text below names its components by string, so their types are registered
        // before it loads.
        engine::RegisterUiComponents();
        std::string error;
        ASSERT_TRUE(world_.LoadSceneFromJson("Ui", R"({ "scene": "Ui", "objects": [
            { "name": "Canvas", "components": { "Canvas": { "scaleMode": "ConstantPixelSize" } }, "children": [
              { "name": "Button", "components": {
                  "RectTransform": { "sizeDelta": [400, 200] }, "Image": {}, "Button": {} } } ] } ] })",
                                             &error))
            << error;
        ui_ = &engine::UiSystem::Of(world_);
        ui_->SetScreenSize({1080, 1920});
        world_.Tick(1 / 60.0f);
        button_ = world_.Find("Canvas/Button")->GetComponent<engine::Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
        // The window and the UI screen have the same size, so an event's pixel is also the UI's
        // pixel. The button then covers x 340..740 and y 860..1060, with its centre at (540, 960).
        input_.SetWindowSize(1080, 1920);
    }
    // SDL_Event is a union, so the position must go into the member that matches the type: motion
    // for moves, button for presses and releases.
    void Mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(x);
            e.motion.y = static_cast<Sint32>(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(x);
            e.button.y = static_cast<Sint32>(y);
        }
        input_.Handle(e, &ui_->events());
    }
    // SDL gives touch positions as fractions of the window, so pixels are divided by its size:
    // (540, 960) is sent as (0.5, 0.5).
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 1080;
        e.tfinger.y = y / 1920;
        input_.Handle(e, &ui_->events());
    }

    engine::World world_;
    engine::UiSystem* ui_ = nullptr;
    engine::Button* button_ = nullptr;
    app::Input input_;
    int clicks_ = 0;
};

TEST_F(InputTest, APressOnAWidgetGoesToTheUiNotTheJoystick) {
    Mouse(SDL_MOUSEBUTTONDOWN, 540, 960);
    EXPECT_FALSE(input_.joystick().pointerActive());
    Mouse(SDL_MOUSEBUTTONUP, 540, 960);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(InputTest, APressNoWidgetTakesStartsTheJoystickThere) {
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 1500);
    ASSERT_TRUE(input_.joystick().pointerActive());
    EXPECT_EQ(input_.joystick().origin(), engine::Vector2(300, 1500));
    Mouse(SDL_MOUSEMOTION, 400, 1500);
    engine::InputState state;
    input_.Update(state);
    EXPECT_TRUE(state.joystickActive);
    EXPECT_GT(state.horizontal, 0.5f);
    EXPECT_NEAR(state.vertical, 0, 1e-5f);
    // Dragging over the button while steering does not press it.
    Mouse(SDL_MOUSEMOTION, 540, 960);
    // The release lands on the button, but the press began outside it, so no click may count.
    Mouse(SDL_MOUSEBUTTONUP, 540, 960);
    EXPECT_EQ(clicks_, 0);
    // The same state object is written again, so Update has to overwrite the earlier steering
    // values, not just skip them.
    input_.Update(state);
    EXPECT_FALSE(state.joystickActive);
    EXPECT_EQ(state.horizontal, 0);
}

TEST_F(InputTest, FingersSteerAndPressAtTheSameTime) {
    Finger(SDL_FINGERDOWN, 11, 200, 1600);  // the joystick
    Finger(SDL_FINGERMOTION, 11, 200, 1500);
    Finger(SDL_FINGERDOWN, 12, 540, 960);  // a second finger on the button
    Finger(SDL_FINGERUP, 12, 540, 960);
    // The click arrives while finger 11 is still down, and lifting finger 12 must leave the
    // steering alone.
    EXPECT_EQ(clicks_, 1);
    engine::InputState state;
    input_.Update(state);
    EXPECT_TRUE(state.joystickActive);
    EXPECT_GT(state.vertical, 0.5f);  // up the screen
    Finger(SDL_FINGERUP, 11, 200, 1500);
    input_.Update(state);
    EXPECT_FALSE(state.joystickActive);
}

TEST_F(InputTest, EscapeIsOneBackPressAndCtrlQQuits) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(input_.Handle(e, &ui_->events()));
    engine::InputState& state = world_.input();
    input_.Update(state);
    EXPECT_TRUE(state.ConsumeBack());
    EXPECT_FALSE(state.ConsumeBack());
    // No key-up event is sent, so it is EndFrame that must keep the next Update from reporting the
    // same press again.
    input_.EndFrame(state);
    input_.Update(state);
    EXPECT_FALSE(state.backPressed);
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.mod = KMOD_LCTRL;
    // Handle returning false is the signal to quit; Escape above returned true.
    EXPECT_FALSE(input_.Handle(e, &ui_->events()));
}

}  // namespace
