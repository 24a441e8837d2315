#pragma once
// A body on the floor. Dynamic bodies are moved by Box2D and written back to
// their transform (x, z and yaw; the height is left alone); kinematic and
// static bodies follow their transform. Colliders on the object and on its
// children (down to the next Rigidbody) make up its shape.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class RigidbodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class ForceMode {
    Force,           // mass-dependent, over the next step
    Acceleration,    // mass-independent, over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

class Rigidbody : public Component {
    SS_COMPONENT(Rigidbody)
  public:
    RigidbodyType bodyType = RigidbodyType::Dynamic;
    float mass = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool freezeRotation = true;  // characters do not spin when they brush a corner
    bool isKinematic = false;    // a Dynamic body set kinematic follows its transform

    // The type Box2D uses: Dynamic turned Kinematic by isKinematic.
    RigidbodyType effectiveType() const;

    // Velocity on the floor (y is always 0). A kinematic body moves by it too.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Degrees per second about +y (positive turns +z towards +x); always 0
    // while freezeRotation is on.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Only dynamic bodies take forces; the y part is ignored.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;

    // Bookkeeping of the physics system.
    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    uint32_t id_ = 0;
    unsigned syncedVersion_ = 0;
    float pushedX_ = 0, pushedY_ = 0, pushedAngle_ = 0;
    RigidbodyType builtType_ = RigidbodyType::Dynamic;
    bool builtFreeze_ = true;
    float builtMass_ = 0, builtLinearDamping_ = 0, builtAngularDamping_ = 0;
    bool massDirty_ = true;
    // Velocity and forces asked for before Box2D has the body.
    Vector2 pendingVelocity_{0, 0};
    Vector2 pendingForce_{0, 0};
    float pendingAngularVelocity_ = 0;
};

}  // namespace engine

SS_ENUM_NAMES(engine::RigidbodyType, {0, "Dynamic"}, {1, "Kinematic"}, {2, "Static"})
