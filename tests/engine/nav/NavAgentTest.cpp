/*
 * Drives agents through World ticks on a small floor and watches where they go. With a mesh in
 * place, SetDestination plans at once and the ticks do the walking. Obstacle changes reach the
 * mesh during a tick, after the agents have moved, so an agent reacts to them one tick later. Most
 * tests share the fixture's way of building a world, but two make their own because they need a
 * different start or a repeatable run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestUtil.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSystem.h"

using namespace engine;
using namespace navtest;

namespace {

constexpr float kFrame = 1.0f / 60;

// A fresh world and mesh for each test. The world holds the nav system, and nav is only a
// reference to it, valid as long as the world lives.
class NavAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nav = &world.AddSystem<NavSystem>();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so tests may rely on a built
        // mesh.
        ASSERT_TRUE(nav->Build(Floor(20, kRadius), &error)) << error;
    }

    // The position is set before the component is added, so the agent never exists at the origin.
    NavAgent* Spawn(const Vector3& at) {
        Object* o = world.CreateObject("Bot");
        o->transform.SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    // Size is the full extent, unlike the half sizes Box takes. The mesh does not have the
    // obstacle until the world has ticked.
    NavObstacle* Block(const Vector3& at, const Vector3& size) {
        Object* o = world.CreateObject("Station");
        o->transform.SetPosition(at);
        auto* ob = o->AddComponent<NavObstacle>();
        ob->size = size;
        return ob;
    }
    // Ticks until the agent reports arrival; the frames it took, or -1.
    int WalkUntilReached(NavAgent* a, int maxFrames = 1200) {
        // Arrival is tested after the tick, so success is at least 1 and callers can check for
        // more than 0. The default limit is 20 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            world.Tick(kFrame);
            if (a->reachedDestination()) return i + 1;
        }
        return -1;
    }
    static Vector3 Pos(NavAgent* a) { return a->transform().position(); }

    static constexpr float kRadius = 0.3f;
    World world;
    NavSystem* nav = nullptr;
};

}  // namespace

TEST_F(NavAgentTest, WalksAroundAnObstacleAddedOnTheWay) {
    NavAgent* a = Spawn({3, 0, 10});
    a->SetDestination({17, 0, 10});
    ASSERT_TRUE(a->hasPath());
    EXPECT_EQ(a->path().corners.size(), 2u) << "an empty floor is crossed in a straight line";
    for (int i = 0; i < 20; ++i) world.Tick(kFrame);
    const float xBefore = Pos(a).x;
    EXPECT_GT(xBefore, 3.5f);

    Block({10, 0, 10}, {2, 1, 6});
    // The same footprint in half sizes: 2 by 6 becomes 1 and 3. Distances are measured to this
    // box, independently of the mesh.
    const NavBox footprint = Box(10, 10, 1, 3);
    float closest = 1e9f;
    int frames = -1;
    for (int i = 0; i < 1200 && frames < 0; ++i) {
        world.Tick(kFrame);
        // Sampled on each frame, because a check at the end would miss an agent that cut through a
        // corner on the way.
        closest = std::min(closest, DistanceToBox(Pos(a), footprint));
        if (a->reachedDestination()) frames = i;
    }
    ASSERT_GE(frames, 0) << "never arrived; stuck at " << Pos(a).x << ", " << Pos(a).z;
    EXPECT_GE(closest, kRadius - 0.01f) << "walked through or grazed the obstacle";
    EXPECT_LE(math::FlatDistance(Pos(a), {17, 0, 10}), a->endReachedDistance);
    EXPECT_FLOAT_EQ(Pos(a).y, 0) << "height is left alone";
}

TEST_F(NavAgentTest, PlansAgainWhenAnObstacleGoes) {
    // The wall covers z from 4 to 16, leaving a way round at either end, so the path bends but
    // stays complete.
    NavObstacle* wall = Block({10, 0, 10}, {1, 1, 12});
    world.Tick(kFrame);  // the system carves it
    NavAgent* a = Spawn({5, 0, 10});
    a->SetDestination({15, 0, 10});
    ASSERT_TRUE(a->hasPath());
    EXPECT_GT(a->path().corners.size(), 2u);
    // The direct way is 10 m, so more than 12 shows the distance follows the detour and not the
    // straight line.
    EXPECT_GT(a->remainingDistance(), 12.0f);

    for (int i = 0; i < 10; ++i) world.Tick(kFrame);
    wall->gameObject()->SetActive(false);
    world.Tick(kFrame);  // the mesh changes after the agents moved
    world.Tick(kFrame);  // the agent notices
    EXPECT_EQ(a->path().corners.size(), 2u) << "with the wall gone the way is straight";
    // On a path of two corners the remaining length and the flat distance must agree.
    EXPECT_NEAR(a->remainingDistance(), math::FlatDistance(Pos(a), {15, 0, 10}), 1e-3f);
    EXPECT_GT(WalkUntilReached(a), 0);
}

TEST_F(NavAgentTest, DestinationOffTheMeshEndsAtTheNearestReachablePoint) {
    struct Case {
        const char* what;
        Vector3 start, target;
        bool addBlock;
    };
    const Case cases[] = {
        {"beyond the floor's edge", {5, 0, 10}, {26, 0, 10}, false},
        {"inside an obstacle", {2, 0, 10}, {9, 0, 10.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavObstacle* block = c.addBlock ? Block({10, 0, 10}, {4, 1, 4}) : nullptr;
        world.Tick(kFrame);
        NavAgent* a = Spawn(c.start);
        a->SetDestination(c.target);
        ASSERT_TRUE(a->hasPath());
        EXPECT_TRUE(a->pathPartial());
        // The block is 4 wide around x = 10, so its near face is at 8 and the limit is 7.7; for
        // the floor it is 19.7.
        ASSERT_GT(WalkUntilReached(a), 0);
        // It ends on the near side, a radius clear of the edge, on the line towards the target.
        const float edge = c.addBlock ? 8.0f - kRadius : 20.0f - kRadius;
        const float x = Pos(a).x;
        EXPECT_LE(x, edge + 0.01f);
        // The agent counts as arrived a little early, so it may stand somewhat short of the limit
        // but hardly past it.
        EXPECT_GE(x, edge - 0.4f);
        EXPECT_NEAR(Pos(a).z, c.target.z, 0.3f);
        world.Destroy(a->gameObject());
        if (block) world.Destroy(block->gameObject());
        // The tick lets the removals reach the mesh, so a case does not inherit the obstacle of
        // the one before.
        world.Tick(kFrame);
    }
}

TEST_F(NavAgentTest, StopsWhenToldAndCarriesOn) {
    NavAgent* a = Spawn({2, 0, 2});
    a->SetDestination({18, 0, 18});
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);
    a->isStopped = true;
    world.Tick(kFrame);
    // Taken one tick after the stop, then compared exactly: a held agent must not drift at all in
    // the next second.
    const Vector3 held = Pos(a);
    for (int i = 0; i < 60; ++i) world.Tick(kFrame);
    EXPECT_EQ(Pos(a), held);
    EXPECT_EQ(a->velocity(), Vector3(0));
    EXPECT_TRUE(a->hasPath()) << "stopping keeps the path";
    EXPECT_FALSE(a->reachedDestination());

    a->isStopped = false;
    world.Tick(kFrame);
    // One tick is enough to be back at full speed, so there is no ramp to wait for.
    EXPECT_NEAR(glm::length(a->velocity()), a->maxSpeed, 1e-3f);
    EXPECT_GT(WalkUntilReached(a), 0);
}

TEST_F(NavAgentTest, DisabledAgentStandsStill) {
    NavAgent* a = Spawn({2, 0, 2});
    a->SetDestination({18, 0, 2});
    // The destination is given first and not repeated after enabling, so it has to survive the
    // time spent disabled.
    a->SetEnabled(false);
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);
    EXPECT_EQ(Pos(a), Vector3(2, 0, 2));
    a->SetEnabled(true);
    EXPECT_GT(WalkUntilReached(a), 0);
}

TEST_F(NavAgentTest, WalksAtMaxSpeedAndArrivesOnTime) {
    NavAgent* a = Spawn({2, 0, 5});
    a->maxSpeed = 2;
    a->SetDestination({12, 0, 5});
    const int frames = WalkUntilReached(a);
    // 10 m at 2 m/s, stopping endReachedDistance early.
    EXPECT_NEAR(frames * kFrame, (10 - a->endReachedDistance) / 2, 2 * kFrame);
    // Arrival is reported before the exact point, so this extra half second lets the agent cover
    // the rest; the flag must then stay set.
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);
    EXPECT_NEAR(Pos(a).x, 12, 1e-4f) << "it finishes the walk to the exact point";
    EXPECT_EQ(a->velocity(), Vector3(0));
    EXPECT_TRUE(a->reachedDestination());
}

TEST_F(NavAgentTest, TurnsSmoothlyToFaceWhereItWalks) {
    NavAgent* a = Spawn({10, 0, 15});  // faces +z
    a->rotationSpeed = 180;
    a->SetDestination({10, 0, 5});  // behind it
    float lastYaw = 0;
    for (int i = 0; i < 90; ++i) {
        world.Tick(kFrame);
        const Vector3 f = a->transform().forward();
        // Yaw 0 faces +z and 90 faces +x, hence x before z in atan2.
        const float yaw = std::atan2(f.x, f.z) * math::kRad2Deg;
        // The remainder folds the difference into -180 to 180, so going from 179 to -179 counts as
        // 2 degrees and not 358.
        float step = std::abs(std::remainder(yaw - lastYaw, 360.0f));
        // 180 degrees a second is 3 per frame. The half turn therefore needs about 60 of the 90
        // frames.
        EXPECT_LE(step, 180 * kFrame + 0.01f) << "frame " << i;
        lastYaw = yaw;
    }
    EXPECT_NEAR(a->transform().forward().z, -1, 1e-3f) << "after a second it faces its way";
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndPlansFromThere) {
    NavAgent* a = Spawn({2, 0, 2});
    a->SetDestination({18, 0, 2});
    // No new destination follows, so the path checked below must be planned from the new place to
    // the old goal.
    a->Warp({10, 0, 15});
    EXPECT_EQ(Pos(a), Vector3(10, 0, 15));
    ASSERT_TRUE(a->hasPath());
    EXPECT_NEAR(a->path().corners.front().x, 10, 0.05f);
    EXPECT_NEAR(a->path().corners.front().z, 15, 0.05f);
    EXPECT_GT(WalkUntilReached(a), 0);
}

TEST_F(NavAgentTest, DestinationSetBeforeTheMeshIsPlannedWhenItComes) {
    // The fixture's world already has a mesh, so a separate one is needed to start without it.
    World other;
    auto& sys = other.AddSystem<NavSystem>();
    Object* o = other.CreateObject("Bot");
    o->transform.SetPosition({2, 0, 2});
    auto* a = o->AddComponent<NavAgent>();
    a->SetDestination({8, 0, 2});
    other.Tick(kFrame);
    EXPECT_FALSE(a->hasPath());
    // Waiting for a mesh must not pass for arrival, or game code would act on a walk that never
    // began.
    EXPECT_FALSE(a->reachedDestination());
    ASSERT_TRUE(sys.Build(Floor(10, kRadius)));
    for (int i = 0; i < 240 && !a->reachedDestination(); ++i) other.Tick(kFrame);
    EXPECT_TRUE(a->reachedDestination());
}

TEST_F(NavAgentTest, SameRunGivesTheSameWalk) {
    // The trail comes back through a parameter because ASSERT macros need a function that returns
    // void.
    auto run = [](std::vector<Vector3>& trail) {
        World w;
        auto& sys = w.AddSystem<NavSystem>();
        NavBuildInput in = Floor(20, kRadius);
        in.obstacles.push_back(Box(10, 10, 1, 4, 30));
        ASSERT_TRUE(sys.Build(in));
        Object* o = w.CreateObject("Bot");
        o->transform.SetPosition({3, 0, 9});
        auto* a = o->AddComponent<NavAgent>();
        a->SetDestination({17, 0, 11});
        for (int i = 0; i < 300; ++i) {
            w.Tick(kFrame);
            // Dropping an obstacle near the route mid-walk brings run-time carving into the
            // comparison as well as the baked box.
            if (i == 60) {
                Object* s = w.CreateObject("Station");
                s->transform.SetPosition({14, 0, 12});
                s->AddComponent<NavObstacle>()->size = {2, 1, 2};
            }
            trail.push_back(o->transform.position());
        }
    };
    std::vector<Vector3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    // Equality is exact, with no tolerance, and the first frame that differs ends the test.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}
