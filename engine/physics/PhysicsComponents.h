#pragma once
namespace engine {
// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider for
// scene files. Layer names are the game's (engine::Layers::Define).
void RegisterPhysicsComponents();
}  // namespace engine
