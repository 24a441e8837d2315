// Physics queries look into the world they are given: two worlds with walls
// in different places each find their own.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

namespace {
// Sets up a world with its own physics system and a single wall, which the test does twice with
// the wall at different distances. Both worlds are ticked in turn and then asked the same ray
// cast, so a query that looked at shared state would return the wrong wall.
World& WithWall(World& w, float z) {
    w.AddSystem<PhysicsSystem>(w);
    Object* wall = w.CreateObject("Wall");
    wall->transform.SetLocalPosition({0, 0, z});
    wall->AddComponent<BoxCollider>()->size = {4, 1, 1};
    return w;
}
}  // namespace

TEST(PhysicsOfTwoWorlds, AQueryFindsOnlyItsOwnWorldsColliders) {
    RegisterPhysicsComponents();
    World nearWorld, farWorld;
    WithWall(nearWorld, 2);
    WithWall(farWorld, 8);
    for (int i = 0; i < 2; ++i) {
        nearWorld.Tick(1 / 60.f);
        farWorld.Tick(1 / 60.f);
    }
    RaycastHit nearHit, farHit;
    ASSERT_TRUE(Physics::Raycast(nearWorld, {0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, nearHit));
    ASSERT_TRUE(Physics::Raycast(farWorld, {0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, farHit));
    // The wall is 1 m deep, so its near face is half a metre before its centre: 2 - 0.5 here and 8
    // - 0.5 below.
    EXPECT_NEAR(nearHit.distance, 1.5f, 0.02f);
    EXPECT_NEAR(farHit.distance, 7.5f, 0.02f);
    std::vector<Collider*> found;
    // Only the near world has a wall at z = 2.
    EXPECT_EQ(Physics::OverlapSphere(farWorld, {0, 0, 2}, 1, Physics::kAllLayers, found), 0);
}
