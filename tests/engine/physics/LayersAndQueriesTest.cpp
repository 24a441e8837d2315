// Named layers, the collision matrix, and floor ray casts and overlaps.
#include <cmath>
#include "PhysicsTestUtil.h"

#include "engine/core/Layers.h"

using namespace engine;
using phystest::PhysicsTest;
using phystest::Walker;
namespace L = phystest::layers;

namespace {
// Checks how layers, trigger flags and enabled states decide which colliders meet and which ones a
// query reports. Tests place boxes with OnLayer, change the collision matrix through Physics, then
// either step the world and read the recorded callbacks or ask for a ray cast or overlap directly.
// The matrix is shared by the whole process, so these tests rely on the fixture to reset it before
// and after each of them. Queries work on the floor plane and take a layer mask plus a choice
// about triggers.
class LayersAndQueriesTest : public PhysicsTest {
  protected:
    // Returns the box it was given, so a call can wrap Box() and set the layer before any step or
    // query has seen the collider.
    BoxCollider* OnLayer(BoxCollider* b, int layer) {
        b->gameObject()->layer = layer;
        return b;
    }
};

TEST_F(LayersAndQueriesTest, CollisionMatrixIsSymmetricAndResettable) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L::kPlayer, L::kWall));
    Physics::IgnoreLayerCollision(L::kWall, L::kPlayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L::kPlayer, L::kWall));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L::kWall, L::kPlayer));
    // The mask has a bit for each layer that still collides, so ignoring the wall clears bit 15
    // alone.
    EXPECT_EQ(Physics::CollisionMask(L::kPlayer), ~(1u << L::kWall));
    // A layer can be paired with itself; this entry stays set until the reset below.
    Physics::IgnoreLayerCollision(L::kPlayer, L::kPlayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(L::kPlayer, L::kPlayer));
    // Passing false switches the pair back on, and the check asks with the layers swapped to show
    // that both halves changed.
    Physics::IgnoreLayerCollision(L::kPlayer, L::kWall, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(L::kWall, L::kPlayer));
    Physics::IgnoreLayerCollision(40, 1);  // out of range: nothing happens
    Physics::ResetCollisionMatrix();
    EXPECT_EQ(Physics::CollisionMask(L::kPlayer), Physics::kAllLayers);
}

TEST_F(LayersAndQueriesTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
    OnLayer(Box("Wall", {0, 0, 3}, {10, 1, 1}), L::kWall);
    OnLayer(Box("Zone", {0, 0, 6}, {10, 1, 1}, true), L::kInteractSpace);
    Rigidbody* p = Ball("Player", {0, 0, 0});
    p->gameObject()->layer = L::kPlayer;
    Record(p->gameObject(), "player");
    p->gameObject()->AddComponent<Walker>()->velocity = {0, 0, 5};
    // The pairs are ignored before the first step, so no contact has begun that would have to be
    // ended.
    Physics::IgnoreLayerCollision(L::kPlayer, L::kWall);
    Physics::IgnoreLayerCollision(L::kPlayer, L::kInteractSpace);
    Steps(100);
    // 100 steps at 5 m/s make 10 m, well past the wall at 3 and the zone at 6.
    EXPECT_GT(p->transform().position().z, 9.0f) << "walked through the wall";
    EXPECT_TRUE(Take().empty()) << "and through the zone unseen";
}

TEST_F(LayersAndQueriesTest, MatrixOrLayerChangedWhileTouchingEndsTheContact) {
    OnLayer(Box("Zone", {0, 0, 0}, {4, 1, 4}, true), L::kInteractSpace);
    Rigidbody* p = Ball("Player", {0, 0, 0});
    Record(p->gameObject(), "player");
    Steps(2);
    EXPECT_EQ(Count(Take(), "player:TriggerEnter(Zone)"), 1);

    // The ball was given no layer and is on the default one, so this pair covers it. The overlap
    // itself does not change: only the matrix ends the contact.
    Physics::IgnoreLayerCollision(L::kDefault, L::kInteractSpace);
    Steps(2);
    // The whole log is compared, so a stay reported after the change would fail here as well.
    EXPECT_EQ(Take(), (std::vector<std::string>{"player:TriggerExit(Zone)"}));
    Physics::ResetCollisionMatrix();
    Steps(2);
    // Nobody moved; the pair is simply allowed again and begins with a new enter.
    EXPECT_EQ(Count(Take(), "player:TriggerEnter(Zone)"), 1);

    // This has no effect on the ball yet. Its layer changes on the next line, and that alone must
    // end the contact.
    Physics::IgnoreLayerCollision(L::kBot, L::kInteractSpace);
    p->gameObject()->layer = L::kBot;
    Steps(2);
    EXPECT_EQ(Count(Take(), "player:TriggerExit(Zone)"), 1);
}

TEST_F(LayersAndQueriesTest, RaycastFindsTheNearestHitOnTheMaskedLayers) {
    // Created far to near, so the tree's order is not the answer's order.
    OnLayer(Box("Far", {0, 0, 8}, {4, 1, 1}), L::kWall);
    OnLayer(Box("Mid", {0, 0, 5}, {4, 1, 1}), L::kCar);
    OnLayer(Box("Near", {0, 0, 2}, {4, 1, 1}), L::kWall);
    OnLayer(Box("Zone", {0, 0, 1}, {4, 1, 0.5f}, true), L::kInteractSpace);
    // Distances are those of the near faces: 2 - 0.5 = 1.5 for Near, 5 - 0.5 = 4.5 for Mid and 1 -
    // 0.25 = 0.75 for Zone, which counts only when triggers are asked for.
    struct Case {
        unsigned mask;
        QueryTriggers triggers;
        const char* expected;  // null: no hit
        float distance;
    } cases[] = {
        {Physics::kAllLayers, QueryTriggers::Ignore, "Near", 1.5f},
        {Physics::kAllLayers, QueryTriggers::Collide, "Zone", 0.75f},
        {~(1u << L::kWall), QueryTriggers::Ignore, "Mid", 4.5f},
        {1u << L::kWall, QueryTriggers::Ignore, "Near", 1.5f},
        {1u << L::kItem, QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The ray starts 7 m up and slopes down steeply, but only its floor part (0, 1) counts, so
        // height and slope must not alter the distance.
        const bool got = Physics::Raycast(world, {0, 7, 0}, {0, -3, 1}, 20, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.expected;
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.expected << ": measured on the floor";
        EXPECT_NEAR(hit.point.z, c.distance, 0.02f);
        EXPECT_EQ(hit.point.y, 7.0f) << "at the ray's height";
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
    RaycastHit hit;
    // The reach of 1.0 ends before Near at 1.5. Zone at 0.75 lies within it, but triggers are left
    // out unless asked for.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, 1.0f, Physics::kAllLayers, hit))
        << "too short";
    // Without its y part this direction has no length on the floor, so there is nowhere to cast.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 1, 0}, 10, Physics::kAllLayers, hit))
        << "straight up";
    // The origin is in the middle of Far, which spans 7.5 to 8.5, with nothing behind it; a
    // collider around the origin is not a hit.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 8}, {0, 0, 1}, 10, Physics::kAllLayers, hit))
        << "starts inside";
    // A NaN in the direction or in the origin must end in a plain miss.
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {nan, 0, 1}, 10, Physics::kAllLayers, hit))
        << "a broken direction";
    EXPECT_FALSE(Physics::Raycast(world, {nan, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit));
}

TEST_F(LayersAndQueriesTest, RaycastReportsTheBodyOfAHitChild) {
    Object* cart = Make("Cart", {0, 0, 5});
    auto* rb = cart->AddComponent<Rigidbody>();
    Make("Side", {0, 0, 0}, &cart->transform)->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit));
    // The hit names the body that carries the collider, while its transform is that of the child
    // holding the shape.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform()->gameObject()->name, "Side");
}

TEST_F(LayersAndQueriesTest, OverlapSphereListsEachColliderOnceInIdOrder) {
    Box("B", {1, 0, 0}, {1, 1, 1});
    Box("A", {-1, 0, 0}, {1, 1, 1});
    OnLayer(Box("Wall", {0, 0, 1}, {1, 1, 1}), L::kWall);
    Box("Zone", {0, 0, -1}, {1, 1, 1}, true);
    Object* cap = Make("Capsule", {0, 0, 0});  // three pieces, one collider
    auto* c = cap->AddComponent<CapsuleCollider>();
    c->direction = CapsuleDirection::X;
    c->height = 3;
    Box("Far", {9, 0, 0}, {1, 1, 1});
    std::vector<Collider*> found;
    // Reads the vector by reference, so it lists the result of the latest query.
    auto names = [&found] {
        std::vector<std::string> n;
        for (Collider* x : found) n.push_back(x->gameObject()->name);
        return n;
    };
    // The centre is 5 m above the boxes and still finds them, because height plays no part in an
    // overlap. Zone is a trigger and Far is out of reach, which leaves four.
    EXPECT_EQ(Physics::OverlapSphere(world, {0, 5, 0}, 1.0f, Physics::kAllLayers, found), 4);
    // B comes before A because it was created first; neither name nor distance decides the order.
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "A", "Wall", "Capsule"}));
    Physics::OverlapSphere(world, {0, 0, 0}, 1.0f, ~(1u << L::kWall), found, QueryTriggers::Collide);
    // Zone takes its place by creation, before the capsule, and the wall drops out through the
    // mask.
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "A", "Zone", "Capsule"}));
}

TEST_F(LayersAndQueriesTest, QueriesWithoutAPhysicsSystemFindNothing) {
    Box("Wall", {0, 0, 2}, {4, 1, 1});
    World other;  // no physics: the wall of the test's world is not in it
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(other, {0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit));
    // The vector starts with an entry so that the check below can tell a cleared result from an
    // untouched one.
    std::vector<Collider*> found{nullptr};
    EXPECT_EQ(Physics::OverlapSphere(other, {0, 0, 2}, 1, Physics::kAllLayers, found), 0);
    EXPECT_TRUE(found.empty());
}
TEST_F(LayersAndQueriesTest, SystemAddedAfterTheObjectsPicksThemUp) {
    World late;
    Object* wall = late.CreateObject("Wall");
    wall->transform.SetLocalPosition({0, 0, 3});
    wall->AddComponent<BoxCollider>();
    Object* off = late.CreateObject("Off");
    off->AddComponent<BoxCollider>()->SetEnabled(false);
    // The system arrives after the colliders and must collect those already in the world; the ray
    // below is cast without a single tick in between.
    auto& physics = late.AddSystem<PhysicsSystem>(late);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, Physics::kAllLayers, hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    // From z = -5 a reach of 7 ends at z = 2, in front of the wall at 3, so the disabled box at
    // the origin is all that the ray could meet.
    EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 1}, 7, Physics::kAllLayers, hit, QueryTriggers::Ignore))
        << "a disabled collider stays out";
}
}  // namespace
