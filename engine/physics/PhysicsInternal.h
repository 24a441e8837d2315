#pragma once
// Box2D callbacks of the physics system. Internal to engine/physics.
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

inline Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Runs inside b2World::Step (and inside fixture destruction): it only queues.
class PhysicsSystem::Listener : public b2ContactListener {
  public:
    explicit Listener(PhysicsSystem& s) : system_(s) {}
    void BeginContact(b2Contact* contact) override { system_.Queue(contact, +1); }
    void EndContact(b2Contact* contact) override { system_.Queue(contact, -1); }

  private:
    PhysicsSystem& system_;
};

// The collision matrix has 32 layers; Box2D's filter bits hold 16, so the
// matrix is asked here instead.
class PhysicsSystem::Filter : public b2ContactFilter {
  public:
    explicit Filter(const PhysicsSystem& s) : system_(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return system_.ShouldCollide(a, b); }

  private:
    const PhysicsSystem& system_;
};

}  // namespace engine
