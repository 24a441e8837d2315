/*
 * Loads small JSON scenes into a World and checks the mesh that NavSystem makes from their
 * components. Component types are registered and the system added before a scene is loaded, and
 * the mesh is ready when the load returns. The tests then probe single points or send an agent
 * across. Switching an obstacle's object on or off shows in the mesh after a tick, and unloading
 * the scene takes its mesh away.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;

namespace {

// A 20 x 20 floor with one collider of each kind the build must tell apart.
const char* const kMap = R"({ "scene": "Map0", "objects": [
  { "name": "Floor", "pos": [10, 0, 10],
    "components": { "NavMeshSurface": { "size": [20, 0, 20], "agentRadius": 0.3 } } },
  { "name": "Wall", "pos": [10, 0, 10], "rotY": 90,
    "components": { "BoxCollider": { "size": [12, 2, 0.4] } } },
  { "name": "Zone", "pos": [4, 0, 4],
    "components": { "BoxCollider": { "size": [3, 1, 3], "isTrigger": true } } },
  { "name": "Cart", "pos": [16, 0, 4],
    "components": { "Rigidbody": {}, "BoxCollider": { "size": [2, 1, 2] } } },
  { "name": "Fryer", "pos": [4, 0, 16],
    "components": { "NavObstacle": {}, "BoxCollider": { "size": [2, 1, 2] } } },
  { "name": "Hidden", "pos": [16, 0, 16], "active": false,
    "components": { "BoxCollider": { "size": [2, 1, 2] } } }
]})";

class NavSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene text refers to components by name, so the types have to be registered before a
        // test loads a map.
        RegisterPhysicsComponents();
        RegisterNavComponents();
        nav = &world.AddSystem<NavSystem>();
    }
    // True when agents can stand at p (the nearest mesh point is p itself).
    bool Walkable(const Vector3& p) {
        Vector3 q;
        // FindNearest also succeeds for a blocked point by returning a spot beside it, so success
        // alone proves nothing; the distance of under 1 cm decides.
        return nav->mesh().FindNearest(p, q) && math::FlatDistance(p, q) < 0.01f;
    }

    World world;
    NavSystem* nav = nullptr;
};

}  // namespace

TEST_F(NavSceneTest, MapLoadBuildsFromTheSurfaceAndStaticSolidColliders) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneFromJson("Map0", kMap, &error)) << error;
    ASSERT_TRUE(nav->mesh().IsBuilt());
    EXPECT_EQ(nav->meshScene(), world.GetScene("Map0"));

    // Turned a quarter, the wall runs along z from 4 to 16.
    EXPECT_FALSE(Walkable({10, 0, 14}));
    EXPECT_FALSE(Walkable({10, 0, 6}));
    EXPECT_TRUE(Walkable({13, 0, 10}));
    EXPECT_TRUE(Walkable({10, 0, 17.5f}));
    EXPECT_TRUE(Walkable({4, 0, 4})) << "robots walk into trigger zones";
    EXPECT_TRUE(Walkable({16, 0, 4})) << "a moving body is not baked in";
    EXPECT_TRUE(Walkable({16, 0, 16})) << "an inactive object is not there";
    // The collider reaches z = 17 and the radius adds 0.3, so 17.2 is blocked. A 1 m box would end
    // at 16.5, or 16.8 with the radius, and leave the point open.
    EXPECT_FALSE(Walkable({4, 0, 17.2f})) << "the obstacle covers its collider, not its 1 m default";
    EXPECT_FALSE(Walkable({0.1f, 0, 10})) << "the floor's edge keeps the radius too";

    // The station goes: the obstacle leaves with it.
    world.Find("Fryer")->SetActive(false);
    // The mesh learns of the change during the tick, so probing before it would still see the
    // obstacle.
    world.Tick(1.0f / 60);
    EXPECT_TRUE(Walkable({4, 0, 16}));
    world.Find("Fryer")->SetActive(true);
    world.Tick(1.0f / 60);
    EXPECT_FALSE(Walkable({4, 0, 16}));
}

TEST_F(NavSceneTest, AgentsCrossTheMapAroundItsColliders) {
    ASSERT_TRUE(world.LoadSceneFromJson("Map0", kMap));
    Object* bot = world.CreateObject("Bot");
    // The straight line from here to the goal at x = 14 runs through the middle of the wall, so
    // the agent has to go round an end.
    bot->transform.SetPosition({6, 0, 10});
    auto* agent = bot->AddComponent<NavAgent>();
    agent->SetDestination({14, 0, 10});
    int frames = 0;
    // The frame count limits the walk to 20 seconds, so an agent that gets stuck fails the check
    // after the loop instead of hanging the run.
    while (!agent->reachedDestination() && frames++ < 1200) {
        world.Tick(1.0f / 60);
        const Vector3 p = bot->transform.position();
        // The band is the wall's half thickness of 0.2 plus the radius of 0.3 on each side of x =
        // 10.
        ASSERT_FALSE(p.x > 9.5f && p.x < 10.5f && p.z > 4 && p.z < 16) << "walked through the wall";
    }
    EXPECT_TRUE(agent->reachedDestination());
}

TEST_F(NavSceneTest, UnloadingTheMapDropsItsMesh) {
    ASSERT_TRUE(world.LoadSceneFromJson("Map0", kMap));
    Object* bot = world.CreateObject("Bot");  // in the base scene: it outlives the map
    bot->transform.SetPosition({6, 0, 10});
    auto* agent = bot->AddComponent<NavAgent>();
    agent->SetDestination({14, 0, 10});
    auto op = world.UnloadSceneAsync("Map0");
    // The unload finishes over world ticks, so the loop drives it and allows at most five.
    for (int i = 0; i < 5 && !op->isDone; ++i) world.Tick(1.0f / 60);
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(nav->mesh().IsBuilt());
    EXPECT_EQ(nav->meshScene(), nullptr);
    EXPECT_EQ(nav->obstacleCount(), 0);
    // The agent drops its path only when it next updates. Losing the mesh must not count as having
    // arrived.
    world.Tick(1.0f / 60);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->reachedDestination());
}

TEST_F(NavSceneTest, BadSurfaceIsReportedWithTheSceneAndObject) {
    Log::CaptureForTests(true);
    const char* map = R"({ "scene": "Broken", "objects": [
      { "name": "Floor", "components": { "NavMeshSurface": { "size": [0, 0, 20] } } } ]})";
    // The load itself still succeeds: a surface that cannot be built costs the scene its mesh and
    // is reported in the log only.
    ASSERT_TRUE(world.LoadSceneFromJson("Broken", map));
    // The text is copied before capturing is switched off, and the checks come after, so a failing
    // one does not leave capture on for later tests.
    const std::string log = Log::Captured();
    Log::CaptureForTests(false);
    EXPECT_FALSE(nav->mesh().IsBuilt());
    EXPECT_NE(log.find("Broken"), std::string::npos) << log;
    EXPECT_NE(log.find("Floor"), std::string::npos) << log;
    EXPECT_NE(log.find("floor rectangle"), std::string::npos) << log;
}

TEST_F(NavSceneTest, YawTurnsFootprintsTheWayTransformsTurn) {
    // A collider baked in and an obstacle carved at run time, both turned 30 degrees.
    const char* map = R"({ "scene": "Turned", "objects": [
      { "name": "Floor", "pos": [10, 0, 10], "components": { "NavMeshSurface": { "size": [20, 0, 20] } } },
      { "name": "Bar", "pos": [6, 0, 6], "rotY": 30,
        "components": { "BoxCollider": { "size": [8, 1, 0.4] } } },
      { "name": "Gate", "pos": [14, 0, 14], "rotY": 30,
        "components": { "NavObstacle": { "size": [8, 1, 0.4] } } } ]})";
    ASSERT_TRUE(world.LoadSceneFromJson("Turned", map));
    for (const char* name : {"Bar", "Gate"}) {
        SCOPED_TRACE(name);
        const Transform& t = world.Find(name)->transform;
        // Local x = 3.5 lies inside the bar, whose half length is 4.
        const Vector3 end = t.TransformPoint({3.5f, 0, 0});
        const Vector3 center = t.position();
        // The same point turned the other way round the centre.
        const Vector3 mirrored(end.x, 0, 2 * center.z - end.z);
        EXPECT_FALSE(Walkable(end));
        EXPECT_TRUE(Walkable(mirrored));
    }
}
