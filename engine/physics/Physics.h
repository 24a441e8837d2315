#pragma once
// Physics queries and settings for game code. Queries go to the given
// world's PhysicsSystem; without one they find nothing.
//
// Queries work in the floor plane: a ray's height is ignored and distances
// are measured on the floor. Pending transform changes are pushed into Box2D
// first, so a query sees objects where their transforms are now.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class World;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    Vector3 point{0, 0, 0};          // on the floor at the ray's height
    Vector3 normal{0, 0, 0};         // unit, on the floor, facing the ray
    float distance = 0;              // along the floor from the origin
    Transform* transform() const;
};

class Physics {
  public:
    static constexpr unsigned kAllLayers = 0xffffffffu;

    // The nearest collider the ray meets within maxDistance (on the floor) on
    // a layer in layerMask. A ray that starts inside a shape does not hit it.
    static bool Raycast(World& world, const Vector3& origin, const Vector3& direction, float maxDistance,
                        unsigned layerMask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders on layerMask whose footprint meets the circle, in id order.
    // Clears `out` first (its capacity is kept); returns how many.
    static int OverlapSphere(World& world, const Vector3& center, float radius, unsigned layerMask,
                             std::vector<Collider*>& out, QueryTriggers triggers = QueryTriggers::Ignore);

    // The collision matrix: which layer pairs touch. Triggers obey it too.
    // It is shared by every world, like a project setting.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit i is set when `layer` touches layer i.
    static unsigned CollisionMask(int layer);
    // Every layer touches every layer again.
    static void ResetCollisionMatrix();
    // Bumped on every change, so the physics system knows to refilter.
    static unsigned MatrixVersion();
};

}  // namespace engine
