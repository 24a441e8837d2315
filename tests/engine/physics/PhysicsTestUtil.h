/*
 * Provides the world, shape builders and recording components on which the physics tests are
 * built. PhysicsTest owns a World with a PhysicsSystem; tests add objects through Make, Box and
 * Ball, attach a Recorder where callbacks matter, and advance with Steps. Recorders append to one
 * log shared by the process, which Take hands over and empties. Component registrations, layer
 * names, the collision matrix and that log are global, so the fixture sets them up again for each
 * test.
 */
#pragma once
// Shared pieces of the physics tests: a world with physics, shape helpers and
// a component that writes down every physics callback it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace phystest {

// The layers these tests use, named as the game names them.
namespace layers {
// These numbers are bit positions in layer masks, as in 1u << kWall, so they have to be distinct
// and below 32.
inline constexpr int kDefault = 0;
inline constexpr int kInteractSpace = 6;
inline constexpr int kPlayer = 13;
inline constexpr int kBot = 14;
inline constexpr int kWall = 15;
inline constexpr int kCar = 17;
inline constexpr int kItem = 18;
// Scene data refers to layers by these names, so they must be defined before a scene is loaded.
inline void Define() {
    engine::Layers::Define(kInteractSpace, "InteractSpace");
    engine::Layers::Define(kPlayer, "Player");
    engine::Layers::Define(kBot, "Bot");
    engine::Layers::Define(kWall, "Wall");
    engine::Layers::Define(kCar, "Car");
    engine::Layers::Define(kItem, "Item");
}
}  // namespace layers

// A function-local static in an inline function gives all test files the same log. It outlives any
// world, so entries written while a world is destroyed can still be read.
inline std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

// "label:TriggerEnter(Other)" for each callback, in the order delivered.
class Recorder : public engine::Component {
    SS_COMPONENT(Recorder)
  public:
    std::string label = "?";
    // Overwritten by each enter and exit, so read it before the next collision event arrives.
    engine::Collision lastCollision;
    // Makes the label settable from scene data; lastCollision is only for tests to read.
    void Fields(engine::FieldVisitor& v) override { v("label", label); }

    void OnTriggerEnter(engine::Collider* c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(engine::Collider* c) override { Note("TriggerStay", c); }
    void OnTriggerExit(engine::Collider* c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) override {
        // The callback gets a reference, so the data is copied for tests to look at after the
        // step.
        lastCollision = c;
        Note("CollisionEnter", c.collider);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        lastCollision = c;
        Note("CollisionExit", c.collider);
    }

  private:
    // Builds entries such as "player:TriggerEnter(Zone)". Tests compare whole strings, so a change
    // of format here breaks their expectations. The other collider must not be null.
    void Note(const char* what, engine::Collider* other) {
        EventLog().push_back(label + ":" + what + "(" + other->gameObject()->name + ")");
    }
};

// Holds a velocity on its Rigidbody every step, as the player's input does.
class Walker : public engine::Component {
    SS_COMPONENT(Walker)
  public:
    engine::Vector3 velocity{0, 0, 0};
    void Fields(engine::FieldVisitor& v) override { v("velocity", velocity); }

  protected:
    void FixedUpdate() override {
        // Does nothing when the object has no Rigidbody. Otherwise it replaces the velocity,
        // including whatever a contact did to it in the step before.
        if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetVelocity(velocity);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // The body runs after the members are built, so the world and its physics system already exist
    // when the components are registered.
    PhysicsTest() {
        engine::RegisterPhysicsComponents();
        layers::Define();
        engine::ComponentRegistry::Global().Add<Recorder>();
        engine::ComponentRegistry::Global().Add<Walker>();
        engine::Physics::ResetCollisionMatrix();
        EventLog().clear();
    }
    ~PhysicsTest() override { engine::Physics::ResetCollisionMatrix(); }

    // The position is local to the parent, and equals the world position only when there is no
    // parent or the parent is not moved, turned or scaled.
    engine::Object* Make(const std::string& name, const engine::Vector3& pos,
                         engine::Transform* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->transform.SetLocalPosition(pos);
        return o;
    }
    // Adds no Rigidbody, so the box is static until a test gives it one.
    engine::BoxCollider* Box(const std::string& name, const engine::Vector3& pos, const engine::Vector3& size,
                             bool trigger = false) {
        engine::Object* o = Make(name, pos);
        auto* b = o->AddComponent<engine::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    // A dynamic ball with a Recorder labelled by its name.
    engine::Rigidbody* Ball(const std::string& name, const engine::Vector3& pos, float radius = 0.5f) {
        engine::Object* o = Make(name, pos);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        o->AddComponent<engine::SphereCollider>()->radius = radius;
        return rb;
    }
    // Box and Ball leave recording out, so an object appears as a listener in the log only after
    // this call.
    Recorder* Record(engine::Object* o, const std::string& label) {
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // One fixed step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Tick(world.time().fixedDeltaTime);
    }
    // Copies the log before clearing it, so a second call right after returns nothing; tests also
    // call it just to drop earlier entries.
    static std::vector<std::string> Take() {
        auto log = EventLog();
        EventLog().clear();
        return log;
    }
    static int Count(const std::vector<std::string>& log, const std::string& entry) {
        int n = 0;
        for (auto& e : log) n += e == entry;
        return n;
    }

    // Must be declared before physics, whose initialiser uses it.
    engine::World world;
    engine::PhysicsSystem& physics = world.AddSystem<engine::PhysicsSystem>(world);
};

}  // namespace phystest
