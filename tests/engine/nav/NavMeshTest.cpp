/*
 * Exercises NavMesh directly, without a World or agents. A mesh is built from floors and boxes,
 * then asked for paths and nearest points, and the answers are measured against the boxes' own
 * geometry. Boxes in the build input are part of the mesh from the start, whereas added or removed
 * obstacles wait until Update. A goal that cannot be reached still yields a path, marked partial,
 * that ends as near as possible.
 */
#include <gtest/gtest.h>

#include "NavTestUtil.h"
#include "engine/core/Math.h"

using namespace engine;
using namespace navtest;

TEST(NavMeshTest, PathGoesAroundAWall) {
    NavBuildInput in = Floor(20);
    // A wall across the middle with a gap only at the far end (x > 17).
    const NavBox wall = Box(8.5f, 10, 8.5f, 0.2f);
    in.obstacles.push_back(wall);
    NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(in, &error)) << error;

    NavPath path;
    ASSERT_TRUE(mesh.FindPath({3, 0, 5}, {3, 0, 15}, path));
    EXPECT_FALSE(path.partial);
    // A route round the end needs at least one corner between start and goal.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.end().x, 3, 0.05f);
    EXPECT_NEAR(path.end().z, 15, 0.05f);
    bool wentRound = false;
    for (const Vector3& c : path.corners) wentRound |= c.x > 17;
    EXPECT_TRUE(wentRound) << "the only way across is past the end of the wall";
    EXPECT_GE(Clearance(path.corners, wall), in.agentRadius - 0.02f);
    // Each half runs from x = 3 to the wall's end at 17 and 5 across, about 14.9 m. Twice that
    // less the slack is about 29.2, which no path through the wall could reach.
    EXPECT_GT(path.Length(), 2 * std::hypot(14.0f, 5.0f) - 0.5f);
}

namespace {

// Paths across the floor past the box from eight directions.
float WorstClearance(NavMesh& mesh, const NavBox& box) {
    float worst = 1e9f;
    for (int k = 0; k < 8; ++k) {
        // Eight steps cover half a turn. Start and end lie opposite each other, so the other half
        // would only repeat the same lines backwards. Each line passes through (10, 10), at k = 0
        // from x = 17 to x = 3.
        const float a = static_cast<float>(k) * 0.3927f;  // 22.5 degrees
        const Vector3 from(10 + 7 * std::cos(a), 0, 10 + 7 * std::sin(a));
        const Vector3 to(10 - 7 * std::cos(a), 0, 10 - 7 * std::sin(a));
        NavPath path;
        if (!mesh.FindPath(from, to, path)) return -1;
        worst = std::min(worst, Clearance(path.corners, box));
    }
    return worst;
}

}  // namespace

TEST(NavMeshTest, PathsKeepTheAgentRadiusFromBoxes) {
    // Built-in and run-time boxes enter the mesh by different routes, so both must keep the same
    // distance for each radius and turn.
    for (bool dynamic : {false, true})
        for (float radius : {0.2f, 0.3f, 0.45f})
            for (float yaw : {0.0f, 30.0f, 45.0f, 90.0f, 137.0f}) {
                SCOPED_TRACE(testing::Message() << (dynamic ? "run-time" : "built-in") << " box, radius "
                                                << radius << ", yaw " << yaw);
                NavBuildInput in = Floor(20, radius);
                const NavBox box = Box(10.03f, 10.07f, 2.0f, 0.6f, yaw);
                if (!dynamic) in.obstacles.push_back(box);
                NavMesh mesh;
                ASSERT_TRUE(mesh.Build(in));
                if (dynamic) {
                    // An id of 0 means the obstacle was refused, and Update returns true when it
                    // changed the mesh.
                    ASSERT_NE(mesh.AddObstacle(box), 0u);
                    EXPECT_TRUE(mesh.Update());
                }
                EXPECT_GE(WorstClearance(mesh, box), radius - 0.005f);
            }
}

TEST(NavMeshTest, BoxesAreSolidNotHollow) {
    // A big box, far taller than an agent: nothing inside it may be walkable.
    NavBuildInput in = Floor(20);
    const NavBox box = Box(10, 10, 3, 3);
    in.obstacles.push_back(box);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(in));
    Vector3 nearest;
    ASSERT_TRUE(mesh.FindNearest({10, 0, 10}, nearest));
    // If the inside were walkable, the nearest point would be the centre itself and this distance
    // would be 0.
    EXPECT_GE(DistanceToBox(nearest, box), in.agentRadius - 0.005f);

    NavPath path;
    // The goal at x = 9.5 lies inside the box, which spans 7 to 13, so the path can only stop
    // before the face at 7.
    ASSERT_TRUE(mesh.FindPath({2, 0, 10}, {9.5f, 0, 10}, path));
    EXPECT_TRUE(path.partial);
    EXPECT_GE(DistanceToBox(path.end(), box), in.agentRadius - 0.005f);
    EXPECT_NEAR(path.end().x, 7 - in.agentRadius, 0.25f) << "it stops at the near face";
}

TEST(NavMeshTest, DestinationOffTheFloorGoesToTheNearestPoint) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(20)));
    NavPath path;
    // Far away too: the search widens to the whole mesh.
    for (const Vector3 target : {Vector3(23, 0, 10), Vector3(60, 0, 10)}) {
        ASSERT_TRUE(mesh.FindPath({5, 0, 10}, target, path));
        EXPECT_TRUE(path.partial);
        // The floor ends at 20 and the mesh a radius of 0.3 before it, so both targets lead to
        // about 19.7.
        EXPECT_NEAR(path.end().x, 20 - 0.3f, 0.12f);
        EXPECT_NEAR(path.end().z, 10, 0.05f);
    }
    // The path object still holds a partial result from the loop, so this also shows that FindPath
    // resets the flag.
    ASSERT_TRUE(mesh.FindPath({5, 0, 10}, {15, 0, 10}, path));
    EXPECT_FALSE(path.partial);
}

TEST(NavMeshTest, UnreachableIslandEndsAtTheClosestReachablePoint) {
    // A closed ring of walls around (15, 15): the inside is floor no one can reach.
    NavBuildInput in = Floor(20);
    // The walls meet at the corners: the first spans x from 12 to 18 at z = 12, where the side
    // walls begin.
    in.obstacles = {Box(15, 12, 3, 0.2f), Box(15, 18, 3, 0.2f), Box(12, 15, 0.2f, 3), Box(18, 15, 0.2f, 3)};
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(in));
    NavPath path;
    ASSERT_TRUE(mesh.FindPath({3, 0, 15}, {15, 0, 15}, path));
    EXPECT_TRUE(path.partial);
    const Vector3 e = path.end();
    EXPECT_FALSE(e.x > 12 && e.x < 18 && e.z > 12 && e.z < 18) << "it stops outside the ring, not inside";
    // Next to the middle of a side: a wall's half thickness and the radius away.
    EXPECT_LT(math::FlatDistance(e, {15, 0, 15}), 3 + 0.2f + in.agentRadius + 0.5f);
}

TEST(NavMeshTest, LongObstacleIsCarvedOverEveryTileItCrosses) {
    // Small tiles and a wall over most of the floor: the tile cache alone would
    // carve only the first tiles the wall touches.
    NavBuildInput in = Floor(40);
    // Fewer cells per tile make the wall cross more tiles.
    in.tileCells = 32;
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(in));
    // The wall runs from x = 0 to 36 on a floor of 40, so the only way across is the strip beyond
    // 36. A tile left uncarved would open a shortcut.
    const NavBox wall = Box(18, 20, 18, 0.3f, 0);
    ASSERT_NE(mesh.AddObstacle(wall), 0u);
    mesh.Update();
    NavPath path;
    ASSERT_TRUE(mesh.FindPath({5, 0, 15}, {5, 0, 25}, path));
    EXPECT_FALSE(path.partial);
    EXPECT_GE(Clearance(path.corners, wall), in.agentRadius - 0.005f);
    bool aroundTheEnd = false;
    for (const Vector3& c : path.corners) aroundTheEnd |= c.x > 36;
    EXPECT_TRUE(aroundTheEnd);
}

TEST(NavMeshTest, ObstaclesComeAndGo) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(20)));
    NavPath path;
    const unsigned v0 = mesh.version();
    // It covers z from 2 to 18, so the direct line at z = 10 is blocked but both ends stay open.
    const NavMesh::ObstacleId id = mesh.AddObstacle(Box(10, 10, 0.5f, 8));
    EXPECT_FALSE(mesh.upToDate());
    EXPECT_EQ(mesh.version(), v0) << "nothing changes before Update";
    EXPECT_TRUE(mesh.Update());
    EXPECT_GT(mesh.version(), v0);
    ASSERT_TRUE(mesh.FindPath({5, 0, 10}, {15, 0, 10}, path));
    EXPECT_GT(path.corners.size(), 2u);

    mesh.RemoveObstacle(id);
    mesh.RemoveObstacle(id);  // twice is harmless
    EXPECT_TRUE(mesh.Update());
    ASSERT_TRUE(mesh.FindPath({5, 0, 10}, {15, 0, 10}, path));
    // Two corners, start and end, mean a straight line, so the carved hole has been filled again.
    EXPECT_EQ(path.corners.size(), 2u);
    EXPECT_FALSE(mesh.Update()) << "nothing pending";

    // Added and removed between updates: never carved.
    mesh.RemoveObstacle(mesh.AddObstacle(Box(10, 10, 0.5f, 8)));
    mesh.Update();
    ASSERT_TRUE(mesh.FindPath({5, 0, 10}, {15, 0, 10}, path));
    EXPECT_EQ(path.corners.size(), 2u);
    EXPECT_EQ(mesh.obstacleCount(), 0);
}

TEST(NavMeshTest, ObstacleRoomIsLimitedAndFreedOnRemoval) {
    NavBuildInput in = Floor(20);
    in.maxObstacles = 3;
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(in));
    std::vector<NavMesh::ObstacleId> ids;
    // The boxes stand at x = 3, 7 and 11 and use up the three places.
    for (int i = 0; i < 3; ++i) ids.push_back(mesh.AddObstacle(Box(3.0f + 4 * i, 5, 0.5f, 0.5f)));
    for (auto id : ids) EXPECT_NE(id, 0u);
    EXPECT_EQ(mesh.AddObstacle(Box(15, 15, 0.5f, 0.5f)), 0u);
    mesh.Update();
    mesh.RemoveObstacle(ids[1]);
    // Added before the next Update: RemoveObstacle makes the place available at once, even though
    // the mesh still shows the old box.
    const NavMesh::ObstacleId again = mesh.AddObstacle(Box(15, 15, 0.5f, 0.5f));
    EXPECT_NE(again, 0u);
    // With distinct ids, an old id kept by a caller cannot remove the obstacle that took its
    // place.
    EXPECT_NE(again, ids[1]) << "a reused slot gets a new id";
    mesh.Update();
    Vector3 p;
    ASSERT_TRUE(mesh.FindNearest({15, 0, 15}, p));
    // The box reaches 0.5 from its centre, so the nearest mesh point must be farther than that.
    EXPECT_GT(math::FlatDistance(p, {15, 0, 15}), 0.5f) << "the new one is carved";
    ASSERT_TRUE(mesh.FindNearest({7, 0, 5}, p));
    EXPECT_LT(math::FlatDistance(p, {7, 0, 5}), 1e-3f) << "the removed one is not";
}

TEST(NavMeshTest, BadInputIsRefusedWithAReason) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // breaks a single value of an otherwise valid input, so the reason reported can be tied to
        // it.
        void (*spoil)(NavBuildInput&);
        // A part of the expected message, searched for as a substring so the rest of the wording
        // may change.
        const char* says;
    };
    const Case cases[] = {
        {"no floor", [](NavBuildInput& in) { in.floors.clear(); }, "no walkable floor"},
        {"zero cell", [](NavBuildInput& in) { in.cellSize = 0; }, "cell size"},
        {"empty floor", [](NavBuildInput& in) { in.floors[0].halfSize.x = 0; }, "floor rectangle"},
        {"nan box", [](NavBuildInput& in) { in.obstacles.push_back(Box(NAN, 1, 1, 1)); }, "obstacle box"},
        {"huge floor", [](NavBuildInput& in) { in.floors[0] = NavRect::FromMinMax(0, 0, 5000, 5000); },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavBuildInput in = Floor(20);
        c.spoil(in);
        NavMesh mesh;
        std::string error;
        EXPECT_FALSE(mesh.Build(in, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // After a failed build the mesh counts as not built, and queries answer with false or 0
        // instead of working on partial data.
        EXPECT_FALSE(mesh.IsBuilt());
        NavPath path;
        EXPECT_FALSE(mesh.FindPath({1, 0, 1}, {2, 0, 2}, path));
        EXPECT_EQ(mesh.AddObstacle(Box(1, 1, 1, 1)), 0u);
    }
}
