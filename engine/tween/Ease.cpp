/*
 * Maps linear progress to eased progress with closed-form curves. Ease pins both ends and passes
 * what lies strictly between them to Curve, which works out the short formulas itself and sends
 * powers, Back, Elastic and Bounce to helpers. Polynomial reads its power and direction from the
 * numeric order of EaseType, and the name table is indexed by the same numbers, so reordering the
 * enum affects both. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness. n is d * d, so the first reaches 1 at t = 1/d; the others are
// centred on 1.5/d, 2.25/d and 2.625/d and lifted so that they meet at 1. At t = 1 the last gives
// 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1. Changing one constant alone opens a jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Needs n >= 1: a smaller n skips the loop and still returns t.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) {
    return Power(t, n);
}
float OutPow(float t, int n) {
    return 1 - Power(1 - t, n);
}
float InOutPow(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

float Back(EaseType type, float t, float s) {
    switch (type) {
        case EaseType::InBack:
            return (s + 1) * t * t * t - s * t * t;
        case EaseType::OutBack: {
            const float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        // InOutBack: each half gives 0.5 at t = 0.5 whatever c is, so a changed overshoot leaves
        // no jump in the middle.
        default: {
            const float c = s * 1.525f;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
    }
}

float Elastic(EaseType type, float t) {
    // The phase shifts belong to these periods: OutElastic starts at sin(-0.75 * c4) + 1 = 0, and
    // both InOut halves give 0.5 at t = 0.5 because the sine is -1 there.
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (type) {
        case EaseType::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case EaseType::OutElastic:
            return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        default:
            if (t < 0.5f) return -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2;
            return std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    }
}

// Quad to Quint are In, Out, InOut of the powers 2 to 5, in that order.
static_assert(static_cast<int>(EaseType::InOutQuint) - static_cast<int>(EaseType::InQuad) == 11);
// OutQuart, for example, has i = 7, so n = 2 + 7 / 3 = 4 and the remainder 1 picks OutPow.
float Polynomial(EaseType type, float t) {
    const int i = static_cast<int>(type) - static_cast<int>(EaseType::InQuad);
    const int n = 2 + i / 3;
    return i % 3 == 0 ? InPow(t, n) : (i % 3 == 1 ? OutPow(t, n) : InOutPow(t, n));
}

float Curve(EaseType type, float t, float s) {
    // Must come before the switch, which has no cases for the powers and would return t for them.
    if (type >= EaseType::InQuad && type <= EaseType::InOutQuint) return Polynomial(type, t);
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::InSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::OutSine:
            return std::sin(t * kPi / 2);
        case EaseType::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case EaseType::InExpo:
            return std::exp2(10 * t - 10);
        case EaseType::OutExpo:
            return 1 - std::exp2(-10 * t);
        case EaseType::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case EaseType::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case EaseType::InBack:
        case EaseType::OutBack:
        case EaseType::InOutBack:
            return Back(type, t, s);
        case EaseType::InElastic:
        case EaseType::OutElastic:
        case EaseType::InOutElastic:
            return Elastic(type, t);
        case EaseType::InBounce:
            return 1 - OutBounce(1 - t);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        // Count or a value outside the enum moves linearly, in line with the name EaseName gives
        // it.
        default:
            break;
    }
    return t;
}

// Same order as EaseType; the assert below checks the length, not the order.
constexpr const char* kNames[] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(EaseType::Count));

}  // namespace

float Ease(EaseType type, float t, float overshoot) {
    // The ends are pinned rather than computed: Expo and Elastic only approach
    // them, and `!(t > 0)` also sends NaN to the start.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    // Here 0 < t < 1, which keeps the square roots of the Circ curves from going negative.
    return Curve(type, t, overshoot);
}

const char* EaseName(EaseType type) {
    const auto i = static_cast<size_t>(type);
    return i < static_cast<size_t>(EaseType::Count) ? kNames[i] : "Linear";
}

// Exact, case-sensitive match by linear search.
bool ParseEase(std::string_view name, EaseType& out) {
    for (size_t i = 0; i < static_cast<size_t>(EaseType::Count); ++i)
        if (name == kNames[i]) {
            out = static_cast<EaseType>(i);
            return true;
        }
    return false;
}

}  // namespace engine
