/*
 * Builds tweens and hands them to the world's TweenSystem. A factory call finds the system, has it
 * create an entry of the right kind, then fills in that entry's data and returns the handle.
 * Transform tweens take their world from the transform and record just an end value here, while
 * value tweens are given the world, both ends and a setter. Without a system a factory returns a
 * default handle and the control calls report nothing killed or running, so callers need no check
 * of their own.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// A null world gives null without a log entry; only a world that lacks the system is reported.
TweenSystem* SystemOrReport(World* world) {
    TweenSystem* s = world ? world->GetSystem<TweenSystem>() : nullptr;
    if (!s && world) {
        // Once per world: a missing system is a start-up mistake, not a per-frame event.
        static const World* reported = nullptr;
        if (reported != world) {
            reported = world;
            Log::Error("Tween: the world has no TweenSystem (call TweenSystem::Install at start-up)");
        }
    }
    return s;
}

// Null for a null transform or one without a game object, which the callers turn into an empty
// handle, 0 or false.
World* WorldOf(const Transform* t) {
    return t && t->gameObject() ? t->gameObject()->world() : nullptr;
}

World* WorldOf(const Component* c) {
    return c ? c->world() : nullptr;
}

// Colours travel in the same Vector4 fields as the other values, with alpha as the fourth
// component.
Vector4 Rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Clears data before anything can fail, because the factories pass in an uninitialised pointer and
// then test it to see whether there is an entry to fill.
TweenHandle Tween::Make(World* world, TweenKind kind, float duration, TweenData*& data) {
    data = nullptr;
    TweenSystem* s = SystemOrReport(world);
    return s ? s->Create(kind, duration, data) : TweenHandle{};
}

// Common part of the transform tweens. The end value goes into to with a fourth component of 0,
// whether it is a position, a scale or Euler angles. No start value is set here. The transform's
// address is also stored as target, the same address the Transform overload of KillTweensOf passes
// on.
TweenHandle Tween::MakeTransform(TweenKind kind, Transform& t, const Vector3& to, float duration,
                                 TweenData*& data) {
    TweenHandle h = Make(WorldOf(&t), kind, duration, data);
    if (data) {
        data->transform = &t;
        data->target = &t;
        data->to = Vector4(to, 0);
    }
    return h;
}

// ---------------------------------------------------------------- transforms

TweenHandle Tween::Move(Transform& t, const Vector3& to, float duration) {
    // Safe to leave unset: Make writes null to it first.
    TweenData* d;
    return MakeTransform(TweenKind::Move, t, to, duration, d);
}

TweenHandle Tween::LocalMove(Transform& t, const Vector3& to, float duration) {
    TweenData* d;
    return MakeTransform(TweenKind::LocalMove, t, to, duration, d);
}

TweenHandle Tween::Jump(Transform& t, const Vector3& to, float power, int jumps, float duration) {
    TweenData* d;
    TweenHandle h = MakeTransform(TweenKind::Jump, t, to, duration, d);
    if (d) {
        d->power = power;
        // At least one jump: 0 or -3 becomes 1, while 3 stays 3.
        d->count = jumps > 0 ? jumps : 1;
    }
    return h;
}

TweenHandle Tween::LocalJump(Transform& t, const Vector3& to, float power, int jumps, float duration) {
    TweenData* d;
    TweenHandle h = MakeTransform(TweenKind::LocalJump, t, to, duration, d);
    if (d) {
        d->power = power;
        d->count = jumps > 0 ? jumps : 1;
    }
    return h;
}

TweenHandle Tween::Scale(Transform& t, const Vector3& to, float duration) {
    TweenData* d;
    return MakeTransform(TweenKind::Scale, t, to, duration, d);
}

TweenHandle Tween::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3(to), duration);
}

// A punch has no end value of its own, so to is zero and the punch vector goes into its own field.
// The power field, which holds the jump power in Jump, carries the elasticity here.
TweenHandle Tween::PunchScale(Transform& t, const Vector3& punch, float duration, int swings,
                              float elasticity) {
    TweenData* d;
    TweenHandle h = MakeTransform(TweenKind::PunchScale, t, Vector3(0), duration, d);
    if (d) {
        d->punch = punch;
        d->count = swings > 0 ? swings : 1;
        // Clamped to 0..1: -0.2 becomes 0 and 1.5 becomes 1.
        d->power = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
    }
    return h;
}

// The angles are stored as given, neither wrapped nor turned into a quaternion, so 450 stays 450.
// The mode is stored beside them.
TweenHandle Tween::Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    TweenData* d;
    TweenHandle h = MakeTransform(TweenKind::Rotate, t, euler, duration, d);
    if (d) d->rotateMode = mode;
    return h;
}

TweenHandle Tween::LocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    TweenData* d;
    TweenHandle h = MakeTransform(TweenKind::LocalRotate, t, euler, duration, d);
    if (d) d->rotateMode = mode;
    return h;
}

// ---------------------------------------------------------------- values

TweenHandle Tween::FloatTo(World& world, float from, float to, float duration, Function<void(float)> setter) {
    // Value tweens set no target here, so they carry no object address from this call.
    TweenData* d;
    TweenHandle h = Make(&world, TweenKind::Float, duration, d);
    if (d) {
        d->from.x = from;
        d->to.x = to;
        // The alternative is chosen by the function's type, which has to stay paired with the
        // TweenKind passed to Make. Without an entry the setter is dropped uncalled.
        d->setter.emplace<Function<void(float)>>(std::move(setter));
    }
    return h;
}

// Uses the double fields fromD and toD, so the ends are not narrowed to float.
TweenHandle Tween::DoubleTo(World& world, double from, double to, float duration,
                            Function<void(double)> setter) {
    TweenData* d;
    TweenHandle h = Make(&world, TweenKind::Double, duration, d);
    if (d) {
        d->fromD = from;
        d->toD = to;
        d->setter.emplace<Function<void(double)>>(std::move(setter));
    }
    return h;
}

TweenHandle Tween::IntTo(World& world, int from, int to, float duration, Function<void(int)> setter) {
    TweenData* d;
    TweenHandle h = Make(&world, TweenKind::Int, duration, d);
    if (d) {
        // An int of 32 bits fits a double exactly, whereas a float would turn 16777217 into
        // 16777216.
        d->fromD = from;
        d->toD = to;
        d->setter.emplace<Function<void(int)>>(std::move(setter));
    }
    return h;
}

TweenHandle Tween::Vector2To(World& world, const Vector2& from, const Vector2& to, float duration,
                             Function<void(Vector2)> setter) {
    TweenData* d;
    TweenHandle h = Make(&world, TweenKind::Vector2, duration, d);
    if (d) {
        // The unused components are padded with zeros.
        d->from = Vector4(from, 0, 0);
        d->to = Vector4(to, 0, 0);
        d->setter.emplace<Function<void(Vector2)>>(std::move(setter));
    }
    return h;
}

TweenHandle Tween::Vector3To(World& world, const Vector3& from, const Vector3& to, float duration,
                             Function<void(Vector3)> setter) {
    TweenData* d;
    TweenHandle h = Make(&world, TweenKind::Vector3, duration, d);
    if (d) {
        d->from = Vector4(from, 0);
        d->to = Vector4(to, 0);
        d->setter.emplace<Function<void(Vector3)>>(std::move(setter));
    }
    return h;
}

TweenHandle Tween::ColorTo(World& world, const Color& from, const Color& to, float duration,
                           Function<void(Color)> setter) {
    TweenData* d;
    TweenHandle h = Make(&world, TweenKind::Color, duration, d);
    if (d) {
        d->from = Rgba(from);
        d->to = Rgba(to);
        d->setter.emplace<Function<void(Color)>>(std::move(setter));
    }
    return h;
}

// Fades alpha while red, green and blue are the same at both ends: from (1, 0.5, 0, 1) with alpha
// 0 runs to (1, 0.5, 0, 0). The setter still receives a whole Color, and the tween's kind is
// Color.
TweenHandle Tween::AlphaTo(World& world, const Color& from, float alpha, float duration,
                           Function<void(Color)> setter) {
    return ColorTo(world, from, Color(from.r, from.g, from.b, alpha), duration, std::move(setter));
}

// ---------------------------------------------------------------- control

int Tween::KillTweensOf(const Transform* target, bool complete) {
    World* w = WorldOf(target);
    return w ? KillTweensOf(*w, target, complete) : 0;
}

int Tween::KillTweensOf(const Component* target, bool complete) {
    World* w = WorldOf(target);
    return w ? KillTweensOf(*w, target, complete) : 0;
}

bool Tween::IsTweening(const Transform* target) {
    World* w = WorldOf(target);
    return w && IsTweening(*w, target);
}

bool Tween::IsTweening(const Component* target) {
    World* w = WorldOf(target);
    return w && IsTweening(*w, target);
}

// Passes the address on without dereferencing it here. Looks the system up directly rather than
// through SystemOrReport, so a world without one gives 0 and logs nothing.
int Tween::KillTweensOf(World& world, const void* target, bool complete) {
    TweenSystem* s = world.GetSystem<TweenSystem>();
    return s ? s->KillTweensOf(target, complete) : 0;
}

bool Tween::IsTweening(World& world, const void* target) {
    TweenSystem* s = world.GetSystem<TweenSystem>();
    return s && s->IsTweening(target);
}

// Covers the whole world's system, whatever the targets, and gives 0 when there is none.
int Tween::KillAll(World& world, bool complete) {
    TweenSystem* s = world.GetSystem<TweenSystem>();
    return s ? s->KillAll(complete) : 0;
}

}  // namespace engine
