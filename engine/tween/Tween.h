#pragma once
// Creating tweens: static functions over World::Current()'s TweenSystem, so
// game code needs no system pointer of its own:
//
//   Tween::Jump(item.transform, holder.position(), 1.0f, 1, 0.3f).OnComplete([this] { Landed(); });
//   Tween::Scale(popup.transform, 1.0f, 0.3f).SetEase(EaseType::OutBack, 2.70158f).SetUnscaled();
//   Tween::IntTo(0, reward, 0.5f, [label](int v) { label->SetNumber(v); });
//   Tween::KillTweensOf(&money.transform);
//
// Transform tweens target their transform, capture their start when they
// start, and end exactly on the end value. Value tweens start at `from` and
// hand every value to `setter` (a small-buffer callable: capture pointers).
// With no TweenSystem in the current world a call logs an error and returns an
// empty handle, on which everything does nothing.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

class Tween {
  public:
    // --- transforms
    static TweenHandle Move(Transform& t, const Vector3& to, float duration);
    static TweenHandle LocalMove(Transform& t, const Vector3& to, float duration);
    // `jumps` hops of height `power` over the straight move from start to `to`.
    static TweenHandle Jump(Transform& t, const Vector3& to, float power, int jumps, float duration);
    static TweenHandle LocalJump(Transform& t, const Vector3& to, float power, int jumps, float duration);
    static TweenHandle Scale(Transform& t, const Vector3& to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);
    // Swings the scale by `punch` and back, `swings` times, each rebound scaled
    // by `elasticity` (0: never below the start); ends on the start scale.
    static TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int swings = 10,
                                  float elasticity = 1);
    // Euler angles in degrees; FastBeyond360 spins through every degree given.
    static TweenHandle Rotate(Transform& t, const Vector3& euler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& t, const Vector3& euler, float duration,
                                   RotateMode mode = RotateMode::Fast);

    // --- values
    static TweenHandle FloatTo(float from, float to, float duration, Function<void(float)> setter);
    static TweenHandle DoubleTo(double from, double to, float duration, Function<void(double)> setter);
    // Rounded to the nearest integer (count-up labels).
    static TweenHandle IntTo(int from, int to, float duration, Function<void(int)> setter);
    static TweenHandle Vector2To(const Vector2& from, const Vector2& to, float duration,
                                 Function<void(Vector2)> setter);
    static TweenHandle Vector3To(const Vector3& from, const Vector3& to, float duration,
                                 Function<void(Vector3)> setter);
    static TweenHandle ColorTo(const Color& from, const Color& to, float duration,
                               Function<void(Color)> setter);
    // Only the alpha moves; the colour's r, g, b stay as in `from`.
    static TweenHandle AlphaTo(const Color& from, float alpha, float duration, Function<void(Color)> setter);

    // --- control (the handle has Kill, Complete, Pause, Play, IsActive too)
    static int KillTweensOf(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
    static int KillAll(bool complete = false);

  private:
    // `data` is null (and the handle empty) when there is no system.
    static TweenHandle Make(TweenKind kind, float duration, TweenData*& data);
    static TweenHandle MakeTransform(TweenKind kind, Transform& t, const Vector3& to, float duration,
                                     TweenData*& data);
};

}  // namespace engine
