#pragma once
// Easing curves: progress t in [0, 1] in, eased progress out. Every curve
// gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween that lands on
// its last frame lands on its end value, not a hair beside it. Curves may leave
// [0, 1] in between (Back overshoots, Elastic rings).
#include <cstdint>
#include <string_view>

namespace engine {

enum class EaseType : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// How far the Back curves swing past their ends; 1.70158 is a 10% overshoot.
constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` only shapes the Back curves.
float Ease(EaseType type, float t, float overshoot = kDefaultOvershoot);

// "OutBack" and so on, for data files and logs.
const char* EaseName(EaseType type);
// False (and `out` untouched) for an unknown name.
bool ParseEase(std::string_view name, EaseType& out);

}  // namespace engine
