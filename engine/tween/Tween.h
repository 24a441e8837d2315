#pragma once
// Creating tweens: static functions over a world's TweenSystem, so game code
// needs no system pointer of its own. A transform tween runs in its
// transform's world; a value tween, and a control call on something that is
// not a transform or a component, names its world:
//
//   Tween::Jump(item.transform, holder.position(), 1.0f, 1, 0.3f).OnComplete([this] { Landed(); });
//   Tween::Scale(popup.transform, 1.0f, 0.3f).SetEase(EaseType::OutBack, 2.70158f).SetUnscaled();
//   Tween::IntTo(*world(), 0, reward, 0.5f, [label](int v) { label->SetNumber(v); });
//   Tween::KillTweensOf(&money.transform);
//
// Transform tweens target their transform, capture their start when they
// start, and end exactly on the end value. Value tweens start at `from` and
// hand every value to `setter` (a small-buffer callable: capture pointers).
// With no TweenSystem in the world a call logs an error (once per world) and
// returns an empty handle, on which everything does nothing; a transform in no
// world yet (still being loaded) gets an empty handle too.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Component;
class Transform;
class World;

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
    static TweenHandle FloatTo(World& world, float from, float to, float duration,
                               Function<void(float)> setter);
    static TweenHandle DoubleTo(World& world, double from, double to, float duration,
                                Function<void(double)> setter);
    // Rounded to the nearest integer (count-up labels).
    static TweenHandle IntTo(World& world, int from, int to, float duration, Function<void(int)> setter);
    static TweenHandle Vector2To(World& world, const Vector2& from, const Vector2& to, float duration,
                                 Function<void(Vector2)> setter);
    static TweenHandle Vector3To(World& world, const Vector3& from, const Vector3& to, float duration,
                                 Function<void(Vector3)> setter);
    static TweenHandle ColorTo(World& world, const Color& from, const Color& to, float duration,
                               Function<void(Color)> setter);
    // Only the alpha moves; the colour's r, g, b stay as in `from`.
    static TweenHandle AlphaTo(World& world, const Color& from, float alpha, float duration,
                               Function<void(Color)> setter);

    // --- control (the handle has Kill, Complete, Pause, Play, IsActive too)
    // A transform's or a component's tweens, in its own world.
    static int KillTweensOf(const Transform* target, bool complete = false);
    static int KillTweensOf(const Component* target, bool complete = false);
    static bool IsTweening(const Transform* target);
    static bool IsTweening(const Component* target);
    // Any other target (a value tween's SetTarget), in `world`.
    static int KillTweensOf(World& world, const void* target, bool complete = false);
    static bool IsTweening(World& world, const void* target);
    static int KillAll(World& world, bool complete = false);

  private:
    // `data` is null (and the handle empty) when there is no system.
    static TweenHandle Make(World* world, TweenKind kind, float duration, TweenData*& data);
    static TweenHandle MakeTransform(TweenKind kind, Transform& t, const Vector3& to, float duration,
                                     TweenData*& data);
};

}  // namespace engine
