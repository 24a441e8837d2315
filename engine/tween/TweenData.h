#pragma once
// One pooled tween as the TweenSystem stores it. Game code never holds one of
// these: it holds a TweenHandle, which finds the record only while the
// generation it was issued with is still current.
#include <cstdint>
#include <variant>

#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

enum class LoopType : uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // every other loop runs back; an even loop count ends at the start
};

enum class RotateMode : uint8_t {
    Fast,           // shortest way to the target orientation (quaternion slerp)
    FastBeyond360,  // Euler angles interpolated as given: 720 about y spins twice
};

enum class TweenKind : uint8_t {
    Float,
    Double,
    Int,
    Vector2,
    Vector3,
    Color,
    Move,
    LocalMove,
    Jump,
    LocalJump,
    Scale,
    PunchScale,
    Rotate,
    LocalRotate,
};

using TweenSetter =
    std::variant<std::monostate, Function<void(float)>, Function<void(double)>, Function<void(int)>,
                 Function<void(Vector2)>, Function<void(Vector3)>, Function<void(Color)>>;

struct TweenData {
    enum class State : uint8_t { Free, Alive, Dead };

    uint32_t generation = 1;
    State state = State::Free;
    TweenKind kind = TweenKind::Float;
    EaseType ease = EaseType::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool unscaled = false;
    bool paused = false;
    bool started = false;  // start value captured (after the delay)
    bool relative = false;
    bool completed = false;  // OnComplete has run

    float overshoot = kDefaultOvershoot;
    float duration = 0;
    int loops = 1;  // -1: forever
    long long loopsDone = 0;
    double delayLeft = 0;
    double time = 0;  // seconds into the current loop
    long long createdFrame = 0;

    const void* target = nullptr;
    Transform* transform = nullptr;

    // Start and end: floats, vectors, colours (r, g, b, a), positions, Euler angles.
    Vector4 from{0}, to{0};
    double fromD = 0, toD = 0;  // double and int tweens
    Quaternion qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
    // Jumps: height and count. Punches: direction, swings and rebound.
    Vector3 punch{0};
    float power = 0;
    int count = 1;

    TweenSetter setter;
    Action onComplete, onUpdate, onKill;
};

}  // namespace engine
