#pragma once
// Box2D in the floor plane, hooked into the frame loop. Add it once per world:
//   auto& physics = world.AddSystem<engine::PhysicsSystem>(world);
// Rigidbody and collider components register themselves while enabled.
//
// Every fixed step: transforms that game code moved are pushed into Box2D
// (static and kinematic bodies follow them, a moved dynamic body is
// teleported), Box2D steps with the world's fixedDeltaTime, dynamic bodies write
// x, z and yaw back into their transforms, and then the contact events of the
// step are delivered. Box2D's listener only queues; no game code runs inside
// b2World::Step.
//
// Events, per pair of colliders:
// - OnTriggerEnter/Exit and OnCollisionEnter/Exit once per begin and end of
//   touching, however many pieces the shapes have; OnTriggerStay on every
//   later step while the pair still overlaps (not on the step of the enter).
// - Both sides are told: every component of the collider's object and, when
//   the collider belongs to a body on another object, every component of that
//   object. Disabled components are told too, so a handler can enable them.
// - Within a step, pairs go in order of collider ids (registration order),
//   the lower id's side first.
// - When a collider stops touching because it was disabled, its object was
//   deactivated or destroyed, the other side gets its exit at once, from
//   inside that call (while the collider still exists); the side that went
//   away gets none. Nothing is delivered while the world is torn down.
// - Contacts need at least one moving body: static colliders never report
//   to each other. A kinematic body's triggers see static and kinematic
//   colliders (Box2D would not pair them, so they are tested here).
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

class b2World;
class b2Fixture;
class b2Contact;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public System {
  public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void FixedStep() override;

    // Pushes transform changes of game code into Box2D now (queries do this).
    void SyncTransforms();

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit& hit, QueryTriggers triggers);
    int OverlapSphere(const Vector3& center, float radius, unsigned layerMask, std::vector<Collider*>& out,
                      QueryTriggers triggers);

    World& world() const { return world_; }
    b2World& box2d() const { return *b2world_; }
    int velocityIterations = 8;
    int positionIterations = 3;

    // Called by the components.
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void Register(Collider& c);
    void Unregister(Collider& c);

  private:
    class Listener;
    class Filter;
    friend class Listener;
    friend class Filter;

    struct RawContact {
        Collider* a;
        Collider* b;
        int delta;
        bool trigger;
        uint8_t partA, partB;
        int pointCount;
        b2Vec2 point, normal;  // normal from a to b
        b2Vec2 velocityA, velocityB;
    };
    struct Pair {
        uint32_t idA, idB;  // idA < idB
        bool trigger;
        Collider* a;
        Collider* b;
        int count = 0;         // touching piece pairs
        bool entered = false;  // the enter event was queued
        bool deliveredA = false, deliveredB = false;
        bool remove = false;
        bool hasContact = false;
        uint16_t contactParts = 0;
        int pointCount = 0;
        b2Vec2 point{0, 0}, normal{0, 0}, velocityA{0, 0}, velocityB{0, 0};
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        bool toA, toB;  // sides still owed this event
        uint32_t idA, idB;
        Collider* a;  // null once the event is void
        Collider* b;
        Rigidbody* bodyA;  // the bodies the colliders moved with when it happened
        Rigidbody* bodyB;
        int pointCount;
        b2Vec2 point, normal, velocityA, velocityB;
    };
    struct Overlap {  // a trigger overlap tested here (no dynamic body involved)
        uint32_t idA;
        uint8_t partA;
        uint32_t idB;
        uint8_t partB;
        Collider* a;
        Collider* b;
        bool operator<(const Overlap& o) const;
        bool operator==(const Overlap& o) const;
    };

    // Syncing (PhysicsSystem.cpp).
    void SyncBody(Rigidbody& rb);
    void SyncCollider(Collider& c, bool refilterAll);
    void ApplyMass(Rigidbody& rb);
    Rigidbody* FindBody(const Collider& c) const;
    void DropFixtures(Collider& c);
    void WriteBack();
    void RegisterExisting(Object& o);

    // Contacts and events (PhysicsContacts.cpp).
    void Queue(b2Contact* contact, int delta);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
    void FindKinematicOverlaps();
    void CollectEvents();
    void DispatchEvents();
    void Deliver(size_t index, bool sideA);
    bool CallSide(size_t index, bool sideA, Object& receiver);
    Collision MakeCollision(const Event& e, bool sideA) const;
    void EndContactsOf(Collider& c, Rigidbody* body);
    size_t FindPair(uint32_t idA, uint32_t idB, bool trigger) const;
    bool Silent() const;

    World& world_;
    std::unique_ptr<b2World> b2world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<Rigidbody*> rigidbodies_;  // registration order
    std::vector<Collider*> colliders_;
    uint32_t nextId_ = 1;
    unsigned attachEpoch_ = 1;
    unsigned matrixVersion_ = 0;
    std::vector<RawContact> raw_;
    std::vector<Pair> pairs_;  // sorted by (idA, idB, trigger)
    std::vector<Event> events_;
    int deliveryDepth_ = 0;
    std::vector<Overlap> overlaps_, overlapsScratch_;
    std::vector<Collider*> queryScratch_;
};

}  // namespace engine
