#pragma once
namespace engine {
// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider for
// scene files, and names the physics layers (RegisterPhysicsLayers).
void RegisterPhysicsComponents();
}  // namespace engine
