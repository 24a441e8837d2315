#pragma once
// Colliders: the shapes objects have on the floor. Box2D runs in the floor
// plane (world x, z); height stays in the transform, so a box is its x-z
// footprint, a sphere is a circle and a capsule is a circle when it stands
// upright, or a rounded bar when it lies along x or z.
//
// A collider attaches to the nearest active Rigidbody on its object or above
// it (a body with several colliders is one compound body); without one it is
// static. Toggle a collider with SetEnabled; while disabled it touches nothing.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody;
class PhysicsSystem;

// A collider's box in world space, for tools that need the footprint (the
// navmesh builder reads static boxes this way).
struct ColliderBox {
    Vector3 center{0, 0, 0};       // world position of the collider's centre
    Vector3 halfExtents{0, 0, 0};  // along the collider's own x, y (height) and z, scale applied
    float yaw = 0;                 // degrees about +y; positive turns +z towards +x
};

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vector3 center{0, 0, 0};  // in the object's local space

    // The body this collider moves with: the nearest active, enabled Rigidbody
    // on this object or a parent; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    ColliderBox WorldBox() const;
    // Registration order in the physics system (0 until first enabled); event
    // order and query ties follow it, never pointer values.
    uint32_t id() const { return id_; }

    void Fields(FieldVisitor& v) override;

    // One convex piece of the footprint, in the collider's own floor frame
    // (origin at the world centre, x and z along the collider's axes).
    struct Piece {
        enum class Kind : uint8_t { Box, Circle };
        Kind kind = Kind::Circle;
        Vector2 offset{0, 0};
        Vector2 halfExtents{0, 0};  // Box
        float radius = 0;           // Circle
    };
    static constexpr int kMaxPieces = 3;
    // Fills `out` and returns how many pieces the footprint has (1..kMaxPieces).
    virtual int FloorPieces(Piece* out) const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Half size along the collider's own axes with the object's scale applied.
    virtual Vector3 ScaledHalfExtents() const = 0;
    // The fields that shape the collider, so the physics system notices a change.
    virtual std::array<float, 6> ShapeSignature() const = 0;
    Vector3 AbsScale() const;

  private:
    friend class PhysicsSystem;

    // Bookkeeping of the physics system, which alone touches Box2D.
    PhysicsSystem* system_ = nullptr;
    Rigidbody* body_ = nullptr;     // the Rigidbody the fixtures are on, as built
    b2Body* staticBody_ = nullptr;  // own static body when not attached
    b2Fixture* fixtures_[kMaxPieces] = {};
    int fixtureCount_ = 0;
    uint32_t id_ = 0;
    bool built_ = false;
    bool builtTrigger_ = false;
    int builtLayer_ = 0;
    unsigned syncedVersion_ = 0;
    unsigned attachEpoch_ = 0;
    std::array<float, 6> builtSignature_{};
    std::array<float, 7 * kMaxPieces> builtGeometry_{};
};

class BoxCollider : public Collider {
    SS_COMPONENT(BoxCollider)
  public:
    Vector3 size{1, 1, 1};

    void Fields(FieldVisitor& v) override;
    int FloorPieces(Piece* out) const override;

  protected:
    Vector3 ScaledHalfExtents() const override;
    std::array<float, 6> ShapeSignature() const override;
};

// A sphere is a circle on the floor.
class SphereCollider : public Collider {
    SS_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;

    void Fields(FieldVisitor& v) override;
    int FloorPieces(Piece* out) const override;

  protected:
    Vector3 ScaledHalfExtents() const override;
    std::array<float, 6> ShapeSignature() const override;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// Upright (along y) a capsule is a circle on the floor; lying along x or z it
// is a bar with round ends: a box between two circles.
class CapsuleCollider : public Collider {
    SS_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2;  // end to end, including both caps
    CapsuleDirection direction = CapsuleDirection::Y;

    void Fields(FieldVisitor& v) override;
    int FloorPieces(Piece* out) const override;

  protected:
    Vector3 ScaledHalfExtents() const override;
    std::array<float, 6> ShapeSignature() const override;

  private:
    float ScaledRadius() const;
};

}  // namespace engine

SS_ENUM_NAMES(engine::CapsuleDirection, {0, "X"}, {1, "Y"}, {2, "Z"})
