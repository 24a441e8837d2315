// The value side of the TweenSystem: what a tween reads when it starts and
// writes at a given progress.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Exact at both ends, so the last tick writes the end value itself.
template <class T>
T Lerp(const T& a, const T& b, float e) {
    // The early return is needed because a + (b - a) can round to something other than b. e is not
    // clamped, so an ease that overshoots carries the value past b.
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}

// Takes its endpoints as doubles because a float cannot hold every large count: 16777217 would
// already be rounded. Only the progress e is a float.
double LerpD(double a, double b, float e) {
    if (e == 1.0f) return b;
    return a + (b - a) * static_cast<double>(e);
}

// One parabola per jump, peaking at `power` half way through each.
float JumpHeight(float power, int jumps, float e) {
    // Clamping e keeps an overshooting ease from starting an extra hop. With power 2 and 2 jumps,
    // e = 0.25 gives p = 0.5, f = 0.5 and height 2 * 4 * 0.25 = 2; at e = 1, f is 0 and so is the
    // height.
    const float p = std::fmin(std::fmax(e, 0.0f), 1.0f) * static_cast<float>(jumps);
    const float f = p - std::floor(p);
    return power * 4 * f * (1 - f);
}

// Swings out along the punch, back past the start (scaled by `rebound`), and
// settles as the tween ends; zero at both ends.
float PunchWave(int swings, float rebound, float e) {
    // Each swing is half a sine wave, so odd swings go out and even ones go back. With 2 swings
    // and rebound 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -0.5 * 0.25 = -0.125. The
    // factor 1 - t fades the swings and makes the end exactly zero, which the rounded pi alone
    // would not.
    const float t = std::fmin(std::fmax(e, 0.0f), 1.0f);
    float s = std::sin(t * static_cast<float>(swings) * 3.14159265f);
    if (s < 0) s *= rebound;
    return s * (1 - t);
}

Vector3 Xyz(const Vector4& v) {
    return {v.x, v.y, v.z};
}

Vector3 CurrentEuler(const TweenData& d) {
    return d.kind == TweenKind::Rotate ? d.transform->eulerAngles() : d.transform->localEulerAngles();
}

Quaternion CurrentRotation(const TweenData& d) {
    return d.kind == TweenKind::Rotate ? d.transform->rotation() : d.transform->localRotation();
}

// Stores the ends twice because RotationAt needs both forms: Euler angles for FastBeyond360,
// quaternions for slerp and the exact ends. A relative turn adds angles per axis, so 350 plus 20
// is kept as 370.
void BeginRotation(TweenData& d) {
    const Vector3 fromEuler = CurrentEuler(d);
    const Vector3 toEuler = d.relative ? fromEuler + Xyz(d.to) : Xyz(d.to);
    d.from = Vector4(fromEuler, 0);
    d.to = Vector4(toEuler, 0);
    d.qFrom = CurrentRotation(d);
    d.qTo = math::Euler(toEuler);
}

// Going from 0 to 720 about y, FastBeyond360 is at 180 when e = 0.25; slerp sees only the two
// orientations, which are the same here, and would not turn. The ends return the stored
// quaternions, untouched by interpolation.
Quaternion RotationAt(const TweenData& d, float e) {
    if (e == 0.0f) return d.qFrom;
    if (e == 1.0f) return d.qTo;
    if (d.rotateMode == RotateMode::FastBeyond360) return math::Euler(Lerp(Xyz(d.from), Xyz(d.to), e));
    return glm::normalize(glm::slerp(d.qFrom, d.qTo, e));
}

// The setter's type must match the kind: get_if gives null on a mismatch, and then, as with an
// empty function, nothing is called.
void SetValue(const TweenData& d, float e) {
    switch (d.kind) {
        case TweenKind::Float:
            if (auto* f = std::get_if<Function<void(float)>>(&d.setter); f && *f)
                (*f)(Lerp(d.from.x, d.to.x, e));
            break;
        case TweenKind::Double:
            if (auto* f = std::get_if<Function<void(double)>>(&d.setter); f && *f)
                (*f)(LerpD(d.fromD, d.toD, e));
            break;
        case TweenKind::Int:
            // lround rounds halves away from zero, so 0 to 5 at e = 0.5 is 2.5 and reports 3.
            if (auto* f = std::get_if<Function<void(int)>>(&d.setter); f && *f)
                (*f)(static_cast<int>(std::lround(LerpD(d.fromD, d.toD, e))));
            break;
        case TweenKind::Vector2:
            if (auto* f = std::get_if<Function<void(Vector2)>>(&d.setter); f && *f)
                (*f)(Lerp(Vector2(d.from), Vector2(d.to), e));
            break;
        case TweenKind::Vector3:
            if (auto* f = std::get_if<Function<void(Vector3)>>(&d.setter); f && *f)
                (*f)(Lerp(Xyz(d.from), Xyz(d.to), e));
            break;
        case TweenKind::Color:
            if (auto* f = std::get_if<Function<void(Color)>>(&d.setter); f && *f) {
                const Vector4 c = Lerp(d.from, d.to, e);
                (*f)(Color(c.r, c.g, c.b, c.a));
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Must run once per tween, which the callers ensure through `started`: a second run would add the
// start to a relative end again. Only the transform kinds use t, so it may be null for value
// tweens.
void TweenSystem::Begin(TweenData& d) {
    Transform* t = d.transform;
    switch (d.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            d.from = Vector4(t->position(), 0);
            break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump:
            d.from = Vector4(t->localPosition(), 0);
            break;
        case TweenKind::Scale:
            d.from = Vector4(t->localScale(), 0);
            break;
        case TweenKind::PunchScale:
            // A punch has no end value of its own: both ends are the current scale, and returning
            // here keeps `relative` from doubling it.
            d.from = d.to = Vector4(t->localScale(), 0);
            return;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
            return BeginRotation(d);
        case TweenKind::Double:
        case TweenKind::Int:
            if (d.relative) d.toD += d.fromD;
            return;
        default:  // the other values were given their start
            break;
    }
    if (d.relative) d.to += d.from;
}

// Here t is the linear progress within a loop and e the eased one. A setter called from here can
// kill the tween, so callers check that it is still alive afterwards.
void TweenSystem::ApplyAt(TweenData& d, float t) {
    const float e = Ease(d.ease, t, d.overshoot);
    Transform* tr = d.transform;
    switch (d.kind) {
        case TweenKind::Move:
            return tr->SetPosition(Lerp(Xyz(d.from), Xyz(d.to), e));
        case TweenKind::LocalMove:
            return tr->SetLocalPosition(Lerp(Xyz(d.from), Xyz(d.to), e));
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            Vector3 p = Lerp(Xyz(d.from), Xyz(d.to), e);
            // The hop is added to y on top of the straight move, in world space for Jump and in
            // the parent's space for LocalJump.
            p.y += JumpHeight(d.power, d.count, e);
            return d.kind == TweenKind::Jump ? tr->SetPosition(p) : tr->SetLocalPosition(p);
        }
        case TweenKind::Scale:
            return tr->SetLocalScale(Lerp(Xyz(d.from), Xyz(d.to), e));
        case TweenKind::PunchScale:
            return tr->SetLocalScale(Xyz(d.from) + d.punch * PunchWave(d.count, d.power, e));
        case TweenKind::Rotate:
            return tr->SetRotation(RotationAt(d, e));
        case TweenKind::LocalRotate:
            return tr->SetLocalRotation(RotationAt(d, e));
        default:
            return SetValue(d, e);
    }
}

}  // namespace engine
