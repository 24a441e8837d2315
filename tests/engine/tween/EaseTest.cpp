/*
 * Checks the easing functions as plain maths, without a world or tweens. Ease maps progress to a
 * curve value, and the tests pin its ends exactly, a few mid points within a tolerance, and the
 * extremes through Peak and Trough, which scan a curve for its highest and lowest value. The name
 * lookup is tested in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
constexpr int kEaseCount = static_cast<int>(EaseType::Count);

// Samples 1001 evenly spaced points, both ends included. The start value of -10 only has to lie
// below the curve, so that the first sample replaces it.
float Peak(EaseType type, float overshoot) {
    float peak = -10;
    for (int i = 0; i <= 1000; ++i) peak = std::fmax(peak, Ease(type, i / 1000.f, overshoot));
    return peak;
}
float Trough(EaseType type) {
    float low = 10;
    for (int i = 0; i <= 1000; ++i) low = std::fmin(low, Ease(type, i / 1000.f));
    return low;
}
}  // namespace

// Uses EXPECT_EQ rather than a tolerance, because tweens rely on landing on their end value
// without a rounding error.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < kEaseCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        for (float overshoot : {kDefaultOvershoot, 2.70158f, 0.0f}) {
            SCOPED_TRACE(std::string(EaseName(type)) + " overshoot " + std::to_string(overshoot));
            EXPECT_EQ(Ease(type, 0, overshoot), 0.0f);
            EXPECT_EQ(Ease(type, 1, overshoot), 1.0f);
            EXPECT_EQ(Ease(type, -0.25f, overshoot), 0.0f) << "progress before the start clamps";
            EXPECT_EQ(Ease(type, 1.5f, overshoot), 1.0f) << "progress past the end clamps";
            // NaN compares false with everything, so an ordinary range check can let it through;
            // here it has to count as the start.
            EXPECT_EQ(Ease(type, nan, overshoot), 0.0f);
            EXPECT_TRUE(std::isfinite(Ease(type, 0.5f, overshoot)));
        }
    }
}

TEST(Ease, CurvesHaveTheirKnownShape) {
    struct Case {
        EaseType type;
        float t, expected;
    };
    // InOut curves are checked in both halves: InOutQuad gives 2 * 0.25^2 = 0.125 at a quarter and
    // 1 - 2 * 0.25^2 = 0.875 at three quarters.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InOutQuad, 0.75f, 0.875f},
        {EaseType::InCubic, 0.5f, 0.125f},
        {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::InOutCubic, 0.25f, 0.0625f},
        {EaseType::InOutCubic, 0.75f, 0.9375f},
        {EaseType::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {EaseType::OutSine, 0.5f, std::sqrt(0.5f)},
        {EaseType::InOutSine, 0.5f, 0.5f},
        {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease(c.type, c.t), c.expected, 1e-5f) << EaseName(c.type) << " at " << c.t;
}

TEST(Ease, BackOvershootIsSettable) {
    const float usual = Peak(EaseType::OutBack, kDefaultOvershoot);
    EXPECT_NEAR(usual, 1.1f, 0.005f) << "the default overshoots by about 10%";
    EXPECT_GT(Peak(EaseType::OutBack, 2.70158f), usual + 0.05f) << "popups open with a bigger swing";
    EXPECT_NEAR(Peak(EaseType::OutBack, 0), 1.0f, 1e-6f) << "no overshoot is a plain cubic";
    EXPECT_LT(Trough(EaseType::InBack), -0.09f);
    EXPECT_GT(Peak(EaseType::InOutBack, kDefaultOvershoot), 1.05f);
    EXPECT_LT(Trough(EaseType::InOutBack), -0.05f);
}

TEST(Ease, ElasticRingsAndBounceStaysInside) {
    EXPECT_GT(Peak(EaseType::OutElastic, kDefaultOvershoot), 1.2f);
    EXPECT_NEAR(Ease(EaseType::OutElastic, 0.99f), 1.0f, 0.01f) << "settled before the end";
    EXPECT_LE(Peak(EaseType::OutBounce, kDefaultOvershoot), 1.0f);
    EXPECT_GE(Trough(EaseType::OutBounce), 0.0f);
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        EaseType parsed = EaseType::Linear;
        // ASSERT stops the test here, since parsed would still hold its initial Linear if the name
        // were not recognised.
        ASSERT_TRUE(ParseEase(EaseName(type), parsed)) << EaseName(type);
        EXPECT_EQ(parsed, type);
    }
    EaseType untouched = EaseType::OutBack;
    EXPECT_FALSE(ParseEase("outback", untouched)) << "names are exact";
    EXPECT_FALSE(ParseEase("", untouched));
    EXPECT_EQ(untouched, EaseType::OutBack);
}
