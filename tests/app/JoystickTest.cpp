/*
 * Drives a Joystick directly with pointer ids, pixel positions and key flags, with no window or
 * events. Press sets the origin, Move drags the handle, and Value turns the offset into a
 * direction of length at most 1 whose y grows up the screen.
 */
#include <gtest/gtest.h>

#include "app/Joystick.h"
#include "engine/render/InputState.h"

using app::Joystick;
using engine::Vector2;

TEST(Joystick, ValueFollowsTheHandleWithScreenUpPositive) {
    Joystick j;
    j.radius = 100;
    j.deadZone = 0;
    ASSERT_TRUE(j.Press(7, {200, 300}));
    j.Move(7, {250, 300});
    EXPECT_NEAR(j.Value().x, 0.5f, 1e-5f);
    j.Move(7, {200, 200});  // up the screen: pixel y falls
    EXPECT_NEAR(j.Value().y, 1.0f, 1e-5f);
}

TEST(Joystick, HandleStopsAtTheRadius) {
    Joystick j;
    j.radius = 50;
    j.Press(1, {0, 0});
    // The drag is 500 pixels long and is cut to 50, which puts the handle at (30, 40). Divided by
    // the radius and with y flipped, that is (0.6, -0.8).
    j.Move(1, {300, 400});
    EXPECT_NEAR(glm::length(j.handle() - j.origin()), 50, 1e-3f);
    EXPECT_NEAR(glm::length(j.Value()), 1, 1e-4f);
    EXPECT_NEAR(j.Value().x, 0.6f, 1e-3f);
    EXPECT_NEAR(j.Value().y, -0.8f, 1e-3f);
}

TEST(Joystick, DeadZoneReadsZeroAndValuesStartNearZeroPastIt) {
    Joystick j;
    j.radius = 100;
    j.deadZone = 0.2f;
    j.Press(1, {0, 0});
    j.Move(1, {15, 0});
    EXPECT_EQ(j.Value(), Vector2(0, 0));
    // Just past the 20-pixel dead zone: rescaling gives (22 - 20) / (100 - 20) = 0.025, while a
    // plain 22 / 100 would break the 0.05 limit.
    j.Move(1, {22, 0});
    EXPECT_GT(j.Value().x, 0);
    EXPECT_LT(j.Value().x, 0.05f);
    j.Move(1, {100, 0});
    EXPECT_NEAR(j.Value().x, 1, 1e-5f);
}

TEST(Joystick, OnlyThePointerThatStartedItSteers) {
    Joystick j;
    j.radius = 100;
    j.deadZone = 0;
    ASSERT_TRUE(j.Press(1, {0, 0}));
    EXPECT_FALSE(j.Press(2, {500, 500}));
    j.Move(2, {90, 0});
    EXPECT_EQ(j.Value(), Vector2(0, 0));
    j.Release(2);
    EXPECT_TRUE(j.pointerActive());
    j.Release(1);
    EXPECT_FALSE(j.pointerActive());
    EXPECT_EQ(j.Value(), Vector2(0, 0));
}

TEST(Joystick, KeysWinAndDiagonalsAreNoFaster) {
    Joystick j;
    j.radius = 100;
    j.Press(1, {0, 0});
    j.Move(1, {-100, 0});
    // Right plus up is (1, 1), of length 1.414, so each axis is scaled to 0.7071. The drag to the
    // left stays remembered underneath.
    j.SetKeys(false, true, true, false);  // right + up
    EXPECT_NEAR(j.Value().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(j.Value().y, 0.7071f, 1e-3f);
    engine::InputState s;
    j.WriteTo(s);
    EXPECT_TRUE(s.joystickActive);
    EXPECT_NEAR(s.horizontal, 0.7071f, 1e-3f);
    j.SetKeys(false, false, false, false);
    EXPECT_NEAR(j.Value().x, -1, 1e-4f);  // the finger again
}
