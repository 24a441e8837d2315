/*
 * Reduces each collider to at most three boxes and circles on the floor, which the physics system
 * can turn into Box2D shapes. Sizes pass through ScaledHalfExtents, which applies the object's
 * absolute scale, and FloorPieces then drops the height and enforces a minimum extent.
 * ShapeSignature returns the raw fields, so an edit shows up by comparing arrays. Enabling and
 * disabling only register and unregister with the world's physics system.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/FloorMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// Box2D cannot take degenerate shapes; a zero-sized collider is a speck.
constexpr float kMinExtent = 0.01f;

// Drops the sign before clamping, so -2 gives 2 and 0 gives 0.01.
float AtLeast(float v) {
    return std::max(std::abs(v), kMinExtent);
}
}  // namespace

// ---------------------------------------------------------------- Collider

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object and climbs; a disabled or inactive body is passed over,
    // so one further up can still claim the collider.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    }
    return nullptr;
}

ColliderBox Collider::WorldBox() const {
    const Transform& t = transform();
    ColliderBox box;
    box.center = t.TransformPoint(center);
    box.halfExtents = ScaledHalfExtents();
    box.yaw = floorplane::YawOf(t.rotation()) * math::kRad2Deg;
    return box;
}

Vector3 Collider::AbsScale() const {
    return glm::abs(transform().lossyScale());
}

void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("center", center);
    // The enabled state sits behind a setter, so a copy is visited and written back only when
    // reading; merely saving never calls SetEnabled.
    bool on = enabled();
    v("enabled", on);
    if (v.reading()) SetEnabled(on);
}

void Collider::OnEnable() {
    World* w = gameObject()->world();
    if (PhysicsSystem* s = w ? w->GetSystem<PhysicsSystem>() : nullptr) s->Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// ---------------------------------------------------------------- BoxCollider

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size);
}

Vector3 BoxCollider::ScaledHalfExtents() const {
    return glm::abs(size) * AbsScale() * 0.5f;
}

int BoxCollider::FloorPieces(Piece* out) const {
    const Vector3 h = ScaledHalfExtents();
    out[0].kind = Piece::Kind::Box;
    // Pieces are placed relative to the collider's world centre, so `center` must not be added
    // here again.
    out[0].offset = {0, 0};
    out[0].halfExtents = {AtLeast(h.x), AtLeast(h.z)};
    return 1;
}

std::array<float, 6> BoxCollider::ShapeSignature() const {
    return {center.x, center.y, center.z, size.x, size.y, size.z};
}

// ---------------------------------------------------------------- SphereCollider

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
}

Vector3 SphereCollider::ScaledHalfExtents() const {
    const Vector3 s = AbsScale();
    // The largest axis wins, height included: radius 0.5 under scale (1, 3, 2) gives 1.5, so a
    // tall scale also widens the circle on the floor.
    const float r = std::abs(radius) * std::max({s.x, s.y, s.z});
    return {r, r, r};
}

int SphereCollider::FloorPieces(Piece* out) const {
    out[0].kind = Piece::Kind::Circle;
    out[0].offset = {0, 0};
    out[0].radius = AtLeast(ScaledHalfExtents().x);
    return 1;
}

std::array<float, 6> SphereCollider::ShapeSignature() const {
    // Zeros fill the slots a sphere does not need, as every shape shares the six-value signature.
    return {center.x, center.y, center.z, radius, 0, 0};
}

// ---------------------------------------------------------------- CapsuleCollider

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
}

float CapsuleCollider::ScaledRadius() const {
    // As common tools do: the radius scales with the larger of the two axes
    // across the capsule.
    const Vector3 s = AbsScale();
    // The capsule's own axis is left out: lying along x with radius 0.5 and scale (4, 1, 2), the
    // radius becomes 1, not 2.
    switch (direction) {
        case CapsuleDirection::X:
            return std::abs(radius) * std::max(s.y, s.z);
        case CapsuleDirection::Z:
            return std::abs(radius) * std::max(s.x, s.y);
        default:
            return std::abs(radius) * std::max(s.x, s.z);
    }
}

Vector3 CapsuleCollider::ScaledHalfExtents() const {
    const Vector3 s = AbsScale();
    const float r = ScaledRadius();
    switch (direction) {
        case CapsuleDirection::X:
            // The half length never falls below the radius, so a capsule shorter than its two caps
            // becomes a sphere.
            return {std::max(std::abs(height) * s.x * 0.5f, r), r, r};
        case CapsuleDirection::Z:
            return {r, r, std::max(std::abs(height) * s.z * 0.5f, r)};
        default:
            return {r, std::max(std::abs(height) * s.y * 0.5f, r), r};
    }
}

int CapsuleCollider::FloorPieces(Piece* out) const {
    const float r = AtLeast(ScaledRadius());
    const Vector3 h = ScaledHalfExtents();
    const bool alongX = direction == CapsuleDirection::X;
    const float half = direction == CapsuleDirection::Y ? 0.0f : (alongX ? h.x : h.z);
    // Height 2 and radius 0.5 at unit scale give half 1 and bar 0.5: a box reaching 0.5 each way,
    // with circles centred at -0.5 and 0.5 whose far edges lie at -1 and 1.
    const float bar = half - r;  // from the middle to a cap's centre
    // A bar this short would make a degenerate box, so one circle stands for the whole capsule.
    // The test also catches a negative bar, possible because r is clamped to the minimum and h is
    // not.
    if (direction == CapsuleDirection::Y || bar < kMinExtent) {
        out[0].kind = Piece::Kind::Circle;
        out[0].offset = {0, 0};
        out[0].radius = r;
        return 1;
    }
    const Vector2 axis = alongX ? Vector2(1, 0) : Vector2(0, 1);
    out[0].kind = Piece::Kind::Box;
    out[0].offset = {0, 0};
    out[0].halfExtents = alongX ? Vector2(bar, r) : Vector2(r, bar);
    for (int i = 1; i <= 2; ++i) {
        out[i].kind = Piece::Kind::Circle;
        out[i].offset = axis * (i == 1 ? -bar : bar);
        out[i].radius = r;
    }
    return 3;
}

std::array<float, 6> CapsuleCollider::ShapeSignature() const {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
}

}  // namespace engine
