// Physics: one fixed step of a busy floor — 200 dynamic bodies steering among
// static walls, through trigger zones, with kinematic robots carrying sensors.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// Counts the events a step delivers, as game handlers would receive them.
class EventCounter : public engine::Component {
    SS_COMPONENT(EventCounter)
  public:
    // A running total that is not reset between steps, so it includes the warm-up.
    long long events = 0;
    void OnTriggerEnter(engine::Collider*) override { ++events; }
    void OnTriggerStay(engine::Collider*) override { ++events; }
    void OnTriggerExit(engine::Collider*) override { ++events; }
    void OnCollisionEnter(const engine::Collision&) override { ++events; }
    void OnCollisionExit(const engine::Collision&) override { ++events; }
};

// Owns the world and keeps plain pointers to the parts the benchmark steers or reads. The world
// must stay declared before the physics reference, whose initialiser uses it.
struct Floor {
    engine::World world;
    engine::PhysicsSystem& physics = world.AddSystem<engine::PhysicsSystem>(world);
    std::vector<engine::Rigidbody*> walkers;
    std::vector<engine::Object*> robots;
    std::vector<EventCounter*> counters;

    engine::BoxCollider* Box(const Vector3& pos, const Vector3& size, float yaw, bool trigger) {
        engine::Object* o = world.CreateObject("Box");
        o->transform.SetLocalPosition(pos);
        o->transform.SetLocalEulerAngles({0, yaw, 0});
        auto* b = o->AddComponent<engine::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        // Walls and counters get an event counter too, so one contact can be counted on both of
        // its sides.
        counters.push_back(o->AddComponent<EventCounter>());
        return b;
    }

    // A 40 x 40 m room: outer walls, 36 counters in rows (some turned), 20
    // trigger zones, 200 walkers and 10 robots.
    Floor() {
        // The walls are 1 m thick and centred half a metre outside the room, which puts their
        // inner faces at 0 and 40.
        Box({20, 1, -0.5f}, {41, 2, 1}, 0, false);
        Box({20, 1, 40.5f}, {41, 2, 1}, 0, false);
        Box({-0.5f, 1, 20}, {1, 2, 41}, 0, false);
        Box({40.5f, 1, 20}, {1, 2, 41}, 0, false);
        for (int i = 0; i < 36; ++i)
            Box({3 + static_cast<float>(i % 6) * 6.5f, 0.5f, 3 + static_cast<float>(i / 6) * 6.5f},
                {2.4f, 1, 0.8f}, static_cast<float>((i * 37) % 90), false);
        for (int i = 0; i < 20; ++i)
            Box({6 + static_cast<float>(i % 5) * 7.0f, 0, 6 + static_cast<float>(i / 5) * 8.0f}, {2, 1, 2}, 0,
                true);
        for (int i = 0; i < 200; ++i) {
            engine::Object* o = world.CreateObject("Walker");
            // Twenty to a row: walker 25 is column 5 of row 1, so it starts at x = 11, z = 5.4.
            o->transform.SetLocalPosition(
                {1.5f + static_cast<float>(i % 20) * 1.9f, 0, 1.5f + static_cast<float>(i / 20) * 3.9f});
            walkers.push_back(o->AddComponent<engine::Rigidbody>());
            o->AddComponent<engine::CapsuleCollider>()->radius = 0.35f;
            counters.push_back(o->AddComponent<EventCounter>());
        }
        for (int i = 0; i < 10; ++i) {
            engine::Object* o = world.CreateObject("Robot");
            // Robots are placed through their transforms in Steer instead of by velocity. They get
            // no position here, so Steer must run before the first step.
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* s = o->AddComponent<engine::SphereCollider>();
            s->radius = 0.6f;
            s->isTrigger = true;
            counters.push_back(o->AddComponent<EventCounter>());
            robots.push_back(o);
        }
    }

    // What the game does between steps: walkers steer, robots walk their loops.
    void Steer(int step) {
        // Motion depends only on the step number, not on the clock, so each run steers the same
        // way.
        const float t = static_cast<float>(step) * world.time().fixedDeltaTime;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float a = t * 0.7f + static_cast<float>(i) * 0.37f;
            // Speed is always 3, since only the angle changes; the index offset sends the walkers
            // in different directions.
            walkers[i]->SetVelocity({3 * std::cos(a), 0, 3 * std::sin(a)});
        }
        for (size_t i = 0; i < robots.size(); ++i) {
            // Ten robots 0.63 radians apart span about one full turn, so they are spread evenly
            // round a circle of radius 14 at the room's centre.
            const float a = t * 0.3f + static_cast<float>(i) * 0.63f;
            robots[i]->transform.SetPosition({20 + 14 * std::cos(a), 0, 20 + 14 * std::sin(a)});
        }
    }
};

// Calls the physics step directly instead of ticking the world, so the timing covers steering and
// physics alone.
void BM_PhysicsStep200Bodies(benchmark::State& state) {
    engine::RegisterPhysicsComponents();
    Floor floor;
    int step = 0;
    for (; step < 50; ++step) {  // contacts formed, bodies spread out
        floor.Steer(step);
        floor.physics.FixedStep();
    }
    for (auto _ : state) {
        // The count carries on from the warm-up, so the steering angles do not jump when timing
        // starts.
        floor.Steer(step++);
        floor.physics.FixedStep();
    }
    long long events = 0;
    for (EventCounter* c : floor.counters) events += c->events;
    // Both the events and the step count include the 50 warm-up steps: after 1000 timed steps the
    // divisor is 1050.
    state.counters["events/step"] = static_cast<double>(events) / step;
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
