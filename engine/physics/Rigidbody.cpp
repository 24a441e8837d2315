/*
 * Gives game code one way to read and change a body's motion, whether or not Box2D has the body
 * yet. While body_ is null, velocities and forces collect in the pending fields; once it is set,
 * calls go straight to the b2Body. Enabling and disabling only register and unregister the
 * component: nothing here assigns system_ or body_, which PhysicsSystem manages as a friend.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/b2_body.h>

#include "engine/core/World.h"
#include "engine/physics/FloorMath.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

RigidbodyType Rigidbody::effectiveType() const {
    if (bodyType == RigidbodyType::Dynamic && isKinematic) return RigidbodyType::Kinematic;
    return bodyType;
}

// pendingVelocity_ keeps the floor's x and z as its x and y, so a pending (3, 4) reads back as (3,
// 0, 4).
Vector3 Rigidbody::velocity() const {
    if (body_) return floorplane::FromB2(body_->GetLinearVelocity());
    return {pendingVelocity_.x, 0, pendingVelocity_.y};
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (body_) {
        body_->SetLinearVelocity(floorplane::ToB2(v));
        // A zero velocity leaves a sleeping body asleep, as there is no motion to resume.
        if (v.x != 0 || v.z != 0) body_->SetAwake(true);
    } else {
        pendingVelocity_ = {v.x, v.z};
    }
}

float Rigidbody::angularVelocity() const {
    const float w = body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_;
    // The pending value is stored already converted, in radians, so both sources need this same
    // conversion back.
    return floorplane::YawFromBody(w) * math::kRad2Deg;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body by a given angular
    // velocity, leaving its shapes askew of the transform.
    if (freezeRotation) degreesPerSecond = 0;
    const float w = floorplane::BodyAngle(degreesPerSecond * math::kDeg2Rad);
    if (body_)
        body_->SetAngularVelocity(w);
    else
        pendingAngularVelocity_ = w;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Judged by the current fields, so a Dynamic body with isKinematic set drops the force too; it
    // is not kept for later.
    if (effectiveType() != RigidbodyType::Dynamic) return;
    const b2Vec2 f = floorplane::ToB2(force);
    if (!body_) {
        // Not in Box2D yet (enabled this frame): keep it for the first step.
        const float m = mass > 0 ? mass : 1.0f;
        // Forces wait as force, impulses turn into velocity at once. With mass 2, an Acceleration
        // of 3 adds 6 to pendingForce_ and an Impulse of 3 adds 1.5 to pendingVelocity_. A mass of
        // zero or less counts as 1, which keeps the division valid.
        switch (mode) {
            case ForceMode::Force:
                pendingForce_ += Vector2(f.x, f.y);
                break;
            case ForceMode::Acceleration:
                pendingForce_ += Vector2(f.x, f.y) * m;
                break;
            case ForceMode::Impulse:
                pendingVelocity_ += Vector2(f.x, f.y) / m;
                break;
            case ForceMode::VelocityChange:
                pendingVelocity_ += Vector2(f.x, f.y);
                break;
        }
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            body_->ApplyForceToCenter(f, true);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass Box2D holds cancels its own division by mass.
            body_->ApplyForceToCenter(body_->GetMass() * f, true);
            break;
        case ForceMode::Impulse:
            body_->ApplyLinearImpulseToCenter(f, true);
            break;
        case ForceMode::VelocityChange:
            body_->SetLinearVelocity(body_->GetLinearVelocity() + f);
            body_->SetAwake(true);
            break;
    }
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("bodyType", bodyType);
    v("mass", mass);
    v("linearDamping", linearDamping);
    v("angularDamping", angularDamping);
    v("freezeRotation", freezeRotation);
    v("isKinematic", isKinematic);
}

void Rigidbody::OnEnable() {
    World* w = gameObject()->world();
    if (PhysicsSystem* s = w ? w->GetSystem<PhysicsSystem>() : nullptr) s->Register(*this);
}

void Rigidbody::OnDisable() {
    // system_ is null when no system took the component, and then there is nothing to undo.
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
