/*
 * Adds the body type and the three collider types to the one global component registry, always in
 * this order.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsComponents() {
    auto& r = ComponentRegistry::Global();
    r.Add<Rigidbody>();
    r.Add<BoxCollider>();
    r.Add<SphereCollider>();
    r.Add<CapsuleCollider>();
}

}  // namespace engine
