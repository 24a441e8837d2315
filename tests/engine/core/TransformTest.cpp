/*
 * Checks poses, hierarchy edits and path lookups on objects created in a real World. Each test
 * that needs a hierarchy builds its own World, so no state passes between tests. Poses are set
 * through one space, world or local, and read back through the other, which exercises the
 * conversion both ways.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
// Compares axis by axis with a tolerance, since composed rotations leave rounding errors that
// exact equality would reject.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPoseComposesParentTranslationRotationAndScale) {
    World world;
    Object* parent = world.CreateObject("Parent");
    Object* child = world.CreateObject("Child", &parent->transform);
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    child->transform.SetLocalPosition({0, 0, 1});

    // +z of a parent turned 90 degrees about y points along +x; scale doubles it.
    ExpectNear(child->transform.position(), {12, 0, 0});
    ExpectNear(child->transform.forward(), {1, 0, 0});
    ExpectNear(parent->transform.right(), {0, 0, -1});
    ExpectNear(child->transform.lossyScale(), {2, 2, 2});

    // The world offset from the parent is (0, 0, -4). The parent's local +x points along world -z,
    // so that is 4 along local x, halved by the scale to 2.
    child->transform.SetPosition({10, 0, -4});
    ExpectNear(child->transform.localPosition(), {2, 0, 0});
    ExpectNear(parent->transform.InverseTransformPoint({10, 0, -4}), {2, 0, 0});
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    // The 89 degree pitch stays just short of straight up or down, where yaw and roll can no
    // longer be told apart.
    const Vector3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {0, 270, 0}, {10, 200, 350}, {89, 0, 0}};
    for (const Vector3& e : cases) {
        const Vector3 back = math::ToEuler(math::Euler(e));
        const Quaternion a = math::Euler(e), b = math::Euler(back);
        // Different angle triples can mean one rotation, so quaternions are compared; q and -q are
        // also the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    EXPECT_NEAR(math::ToEuler(math::Euler({0, -90, 0})).y, 270.0f, 1e-3f);
}

TEST(Transform, ReparentKeepsOrDropsTheWorldPose) {
    World world;
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B");
    Object* item = world.CreateObject("Item");
    a->transform.SetPosition({5, 0, 0});
    b->transform.SetPosition({0, 0, 5});
    b->transform.SetEulerAngles({0, 180, 0});
    item->transform.SetPosition({1, 2, 3});

    // Keeping the world pose rewrites the local one: 1 - 5 gives x = -4.
    item->transform.SetParent(&a->transform, true);
    ExpectNear(item->transform.position(), {1, 2, 3});
    ExpectNear(item->transform.localPosition(), {-4, 2, 3});

    item->transform.SetParent(&b->transform, false);  // local pose kept
    ExpectNear(item->transform.localPosition(), {-4, 2, 3});
    // A half turn about y takes (-4, 2, 3) to (4, 2, -3), and the parent's z of 5 makes it (4, 2,
    // 2).
    ExpectNear(item->transform.position(), {4, 2, 2});

    item->transform.SetParent(nullptr, true);
    ExpectNear(item->transform.position(), {4, 2, 2});
    EXPECT_EQ(item->transform.parent(), nullptr);
}

TEST(Transform, RefusesCyclesAndKeepsSiblingOrder) {
    World world;
    Object* root = world.CreateObject("Root");
    Object* a = world.CreateObject("A", &root->transform);
    Object* b = world.CreateObject("B", &root->transform);
    Object* c = world.CreateObject("C", &a->transform);

    // C is a grandchild of Root, so this would close a loop. The refusal returns false and leaves
    // the parent as it was.
    EXPECT_FALSE(root->transform.SetParent(&c->transform));
    EXPECT_EQ(root->transform.parent(), nullptr);

    EXPECT_EQ(b->transform.GetSiblingIndex(), 1);
    b->transform.SetAsFirstSibling();
    EXPECT_EQ(root->transform.GetChild(0), &b->transform);
    EXPECT_EQ(root->transform.Find("A/C"), &c->transform);
    // Two steps up lead from C through A to Root, then down to B. Transform paths start below the
    // transform itself, while World paths begin with the root's name.
    EXPECT_EQ(c->transform.Find("../../B"), &b->transform);
    EXPECT_EQ(world.Find("Root/A/C"), c);
    EXPECT_EQ(c->transform.Path(), "Root/A/C");
    EXPECT_EQ(world.Find("Root/Nope"), nullptr);
}

TEST(Transform, MovingAParentMovesCachedChildren) {
    World world;
    Object* p = world.CreateObject("P");
    Object* c = world.CreateObject("C", &p->transform);
    c->transform.SetLocalPosition({1, 0, 0});
    ExpectNear(c->transform.position(), {1, 0, 0});  // caches the matrix
    p->transform.SetPosition({0, 0, 3});
    // A stale matrix would still give z = 0 here.
    ExpectNear(c->transform.position(), {1, 0, 3});
}
