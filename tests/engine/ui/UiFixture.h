/*
 * Gives each UI test a fresh world, canvas and UI system, with shorthands that build widgets and
 * read back where they landed. The builders stack up: a button is a panel with a Button, and a
 * panel is a widget with an Image. Screen and Center run a layout pass before they read, while
 * Rect hands back the rectangle as the last pass left it. Tests that care about when layout
 * happens use Rect with Frames, which ticks the world.
 */
#pragma once
// A world with one canvas of 1080 x 1920 units on a 1080 x 1920 screen (so
// canvas units are pixels) and helpers to hang widgets under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"

namespace uitest {

using namespace engine;

// The tolerance holds for each of the four values separately. A NaN in either rectangle fails,
// since its comparison is false.
inline ::testing::AssertionResult RectNear(const UiRect& a, const UiRect& b, float eps = 0.01f) {
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.width - b.width) <= eps &&
        std::abs(a.height - b.height) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") != (" << b.x << ", "
           << b.y << ", " << b.width << ", " << b.height << ")";
}

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUiComponents();
        canvasObject = world.CreateObject("HUD");
        canvas = canvasObject->AddComponent<Canvas>();
        ui = world.GetSystem<UiSystem>();
        ASSERT_NE(ui, nullptr) << "the first canvas brings the UI system";
    }

    // A widget with a rectangle placed at one anchor point.
    Object* Widget(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                   Vector2 pos = {0, 0}, Vector2 pivot = {0.5f, 0.5f}) {
        Object* o = world.CreateObject(name, parent ? parent : &canvasObject->transform);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->Place(anchor, size, pos);
        // Place takes no pivot, so it is set afterwards; the pivot point then sits at pos from the
        // anchor.
        rt->pivot = pivot;
        return o;
    }
    Object* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                  Vector2 pos = {0, 0}) {
        Object* o = Widget(name, parent, anchor, size, pos);
        o->AddComponent<Image>();
        return o;
    }
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                       Vector2 pos = {0, 0}) {
        Object* o = Panel(name, parent, anchor, size, pos);
        return o->AddComponent<Button>();
    }
    static RectTransform* Rect(Object* o) { return RectOf(o); }
    UiRect Screen(Object* o) {
        ui->UpdateLayout();
        return RectOf(o)->screenRect();
    }
    Vector2 Center(Object* o) {
        ui->UpdateLayout();
        return RectOf(o)->screenCenter();
    }
    EventSystem& events() { return ui->events(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0f / 60.0f);
    }

    // World owns the objects; the pointers below only refer into it.
    World world;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace uitest
