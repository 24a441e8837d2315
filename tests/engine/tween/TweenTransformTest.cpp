/*
 * Plays tweens on transforms a counted number of frames at a time and checks the path as well as
 * the end. The tests rely on sixty frames making one second, so a frame count divided by sixty
 * gives the elapsed part of a one second tween. Linear easing is set wherever a value in mid
 * flight is compared with a number worked out by hand. Rotations are followed by summing small
 * heading changes per frame, because the final orientation alone cannot tell two full turns from
 * none.
 */
#include <glm/gtc/quaternion.hpp>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::TweenTest;

namespace {
// Heading about y in degrees, from the forward vector.
float Yaw(const Transform& t) {
    // atan2 takes x first, so the heading is 0 along +z and 90 along +x. The result wraps at 180
    // either way, which is why callers pass differences through Unwrap.
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}
// Brings a heading change back to the nearest equivalent within half a turn. Going from 180 to
// -168 reads as -348 and becomes 12. This holds only while the real turn in one frame stays under
// 180 degrees; the spins here make 12.
float Unwrap(float delta) {
    while (delta > 180) delta -= 360;
    while (delta < -180) delta += 360;
    return delta;
}
void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(TweenTest, AJumpArcsOverTheStraightLineAndLandsExactly) {
    Object* item = Make("item", {0, 1, 0});
    Tween::Jump(item->transform, {4, 1, 2}, 2, 1, 1).SetEase(EaseType::Linear);
    float highest = 0;
    // Only the first half is sampled, which is enough to include the peak at frame 30.
    for (int k = 0; k < 30; ++k) {
        Frames(1);
        highest = std::fmax(highest, item->transform.position().y);
    }
    ExpectNear(item->transform.position(), {2, 3, 1}, 1e-3f);  // mid flight: the jump power above the line
    Frames(29);
    EXPECT_GT(item->transform.position().y, 1);
    // One frame before landing, a parabola of height 2 is still 8 x 59/60 x 1/60, about 0.13,
    // above the line.
    EXPECT_LT(item->transform.position().y, 1.2f) << "coming down";
    Frames(1);
    // Compared exactly, so rounding left over from the arc would fail here.
    EXPECT_EQ(item->transform.position(), Vector3(4, 1, 2));
    EXPECT_LE(highest, 3.0001f);
}

TEST_F(TweenTest, SeveralJumpsTouchTheLineBetweenHops) {
    Object* ball = Make("ball");
    // The straight line climbs from 0 to 2 while each of the two hops lasts half a second. Their
    // tops therefore come at frames 15 and 45, where the line is at 0.5 and 1.5.
    Tween::Jump(ball->transform, {0, 2, 0}, 1, 2, 1).SetEase(EaseType::Linear);
    Frames(15);
    EXPECT_NEAR(ball->transform.position().y, 0.5f + 1, 1e-3f) << "top of the first hop";
    Frames(15);
    EXPECT_NEAR(ball->transform.position().y, 1, 1e-3f) << "between hops: on the line";
    Frames(15);
    EXPECT_NEAR(ball->transform.position().y, 1.5f + 1, 1e-3f);
    Frames(15);
    EXPECT_EQ(ball->transform.position(), Vector3(0, 2, 0));
}

TEST_F(TweenTest, ALocalJumpLandsOnItsHolderWhileTheHolderMoves) {
    Object* holder = Make("holder", {5, 0, 5});
    Object* item = world->CreateObject("item", &holder->transform);
    item->transform.SetLocalPosition({0, 0, -3});
    Tween::LocalJump(item->transform, {0, 0.5f, 0}, 1, 1, 0.3f);
    Tween::Move(holder->transform, {8, 0, 5}, 0.3f);
    // Longer than both 0.3 second tweens, so the holder is at rest when the item's world position
    // is checked.
    Seconds(0.5f);
    EXPECT_EQ(item->transform.localPosition(), Vector3(0, 0.5f, 0));
    ExpectNear(item->transform.position(), {8, 0.5f, 5}, 1e-5f);
}

TEST_F(TweenTest, AWorldMoveUnderAParentEndsOnTheWorldTarget) {
    Object* parent = Make("parent", {1, 0, 1});
    parent->transform.SetLocalRotation(math::Euler({0, 90, 0}));
    parent->transform.SetLocalScale(Vector3(2));
    Object* child = world->CreateObject("child", &parent->transform);
    // The world target is (-4, 2, 6) away from the parent. Undoing its quarter turn and its scale
    // of 2 makes that (-3, 1, -2) in local space.
    Tween::Move(child->transform, {-3, 2, 7}, 0.5f);
    Seconds(1);
    ExpectNear(child->transform.position(), {-3, 2, 7}, 1e-5f);
}

TEST_F(TweenTest, ABeyond360RotationSpinsEveryTurn) {
    Object* o = Make("o");
    Tween::Rotate(o->transform, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(EaseType::Linear);
    float turned = 0, last = Yaw(o->transform);
    for (int k = 1; k <= 60; ++k) {
        Frames(1);
        const float yaw = Yaw(o->transform);
        turned += Unwrap(yaw - last);
        last = yaw;
        if (k == 15) {
            EXPECT_NEAR(turned, 180, 0.1f);
        }
        if (k == 30) {
            EXPECT_NEAR(turned, 360, 0.1f);
            const Quaternion q = o->transform.rotation();
            // Half of 360 degrees gives w = -1, and a quaternion and its negative are the same
            // rotation, so the sign is dropped.
            EXPECT_NEAR(std::abs(q.w), 1, 1e-5f) << "passes through a full turn: facing forward again";
        }
    }
    EXPECT_NEAR(turned, 720, 0.1f) << "two full turns";
    EXPECT_EQ(o->transform.rotation(), glm::normalize(math::Euler({0, 720, 0}))) << "lands exactly";
}

TEST_F(TweenTest, AFastRotationTakesTheShortWay) {
    Object* a = Make("a");
    a->transform.SetRotation(math::Euler({0, 350, 0}));
    Tween::Rotate(a->transform, {0, 20, 0}, 1).SetEase(EaseType::Linear);
    Object* b = Make("b");
    Tween::LocalRotate(b->transform, {0, 720, 0}, 1);
    float turnedA = 0, lastA = Yaw(a->transform);
    // The turn of b is summed frame by frame as well, since two full spins would end at the same
    // heading as no movement.
    float turnedB = 0, lastB = Yaw(b->transform);
    for (int k = 0; k < 60; ++k) {
        Frames(1);
        turnedA += Unwrap(Yaw(a->transform) - lastA);
        lastA = Yaw(a->transform);
        turnedB += Unwrap(Yaw(b->transform) - lastB);
        lastB = Yaw(b->transform);
    }
    EXPECT_NEAR(turnedA, 30, 0.1f) << "350 to 20 through 0, not back through 180";
    EXPECT_NEAR(turnedB, 0, 0.1f) << "720 is where it already faces";
    EXPECT_EQ(a->transform.rotation(), glm::normalize(math::Euler({0, 20, 0})))
        << "as the transform stores it";
}

TEST_F(TweenTest, ARelativeSpinAddsTurnsToTheCurrentHeading) {
    Object* o = Make("o");
    o->transform.SetLocalRotation(math::Euler({0, 90, 0}));
    // Each loop adds a full turn in 30 frames, so three loops fill the 90 frames below and end at
    // the starting heading of 90.
    Tween::LocalRotate(o->transform, {0, 360, 0}, 0.5f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(EaseType::Linear)
        .SetLoops(3);
    float turned = 0, last = Yaw(o->transform);
    for (int k = 0; k < 90; ++k) {
        Frames(1);
        turned += Unwrap(Yaw(o->transform) - last);
        last = Yaw(o->transform);
    }
    EXPECT_NEAR(turned, 3 * 360, 0.5f);
    EXPECT_NEAR(Yaw(o->transform), 90, 1e-3f);
}

TEST_F(TweenTest, ScaleAndPunchReturnToWhereTheyShould) {
    Object* a = Make("a");
    Tween::Scale(a->transform, {2, 3, 4}, 0.3f);
    Object* b = Make("b");
    b->transform.SetLocalScale(Vector3(1.5f));
    Tween::PunchScale(b->transform, Vector3(0.3f), 0.4f, 4, 0.5f);
    // Both start outside the values the scale can take, so the first sample replaces them.
    float high = 0, low = 10;
    // 30 frames outlast the scale tween (18) and the punch (24).
    for (int k = 0; k < 30; ++k) {
        Frames(1);
        high = std::fmax(high, b->transform.localScale().x);
        low = std::fmin(low, b->transform.localScale().x);
    }
    EXPECT_EQ(a->transform.localScale(), Vector3(2, 3, 4));
    EXPECT_EQ(b->transform.localScale(), Vector3(1.5f));
    EXPECT_GT(high, 1.65f) << "swings out";
    EXPECT_LT(low, 1.5f) << "and rebounds past the start";
    EXPECT_GT(low, 1.5f - 0.3f * 0.5f) << "by no more than the elasticity allows";
}
