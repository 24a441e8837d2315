// Bodies on the floor: velocity and forces, walls, write-back, teleports,
// compound bodies and the yaw mapping between transforms and Box2D.
#include <cmath>

#include "PhysicsTestUtil.h"

using namespace engine;
using phystest::PhysicsTest;
using phystest::Walker;

namespace {
// Runs small scenes through the physics system and compares positions, velocities and query
// results with values worked out by hand. A test builds its objects with the fixture's Box, Ball
// and Make, advances the world with Steps and reads the outcome from the transform, the Rigidbody
// or an overlap query. Motion takes place on the x-z floor, while height stays with the transform.
// A step lasts 0.02 s, so 50 steps make one second. Tests that query without stepping first rely
// on the query itself to pick up new or changed colliders.
class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, VelocityDrivenBodyIsStoppedByStaticWallAndKeepsItsHeight) {
    Box("Wall", {0, 1, 5}, {10, 2, 1});  // near face at z = 4.5
    Rigidbody* player = Ball("Player", {0, 1.5f, 0});
    // Walker sets this velocity again before each step, so the ball keeps pressing on the wall;
    // the near-zero velocity checked at the end is what the contact left of it.
    player->gameObject()->AddComponent<Walker>()->velocity = {0, 0, 5};
    Steps(100);  // 2 s: far enough to pass the wall twice without it

    const Vector3 p = player->transform().position();
    // The face at 4.5 less the ball's radius of 0.5 gives 4.0; unhindered, the ball would have
    // covered 100 * 0.02 * 5 = 10 m.
    EXPECT_NEAR(p.z, 4.0f, 0.05f) << "the ball rests against the wall's face";
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 1.5f) << "height is the transform's, not Box2D's";
    EXPECT_NEAR(player->velocity().z, 0.0f, 0.05f);
}

// The same push of 1 on a mass of 2 goes through each mode: VelocityChange adds 1, Impulse adds 1
// / 2 = 0.5, Acceleration adds 1 * 0.02 = 0.02, and Force adds 1 * 0.02 / 2 = 0.01.
TEST_F(BodiesTest, ForceModesChangeVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step, mass 2, push of 1 along x
    } cases[] = {
        {ForceMode::VelocityChange, 1.0f},
        {ForceMode::Impulse, 0.5f},
        {ForceMode::Acceleration, 0.02f},
        {ForceMode::Force, 0.01f},
    };
    for (const Case& c : cases) {
        // The balls of earlier cases stay in the world, so the mode's number spaces them 20 m
        // apart along z and keeps their names distinct.
        Rigidbody* rb =
            Ball("B" + std::to_string(static_cast<int>(c.mode)), {0, 0, 20.0f * static_cast<float>(c.mode)});
        rb->mass = 2;
        Steps(1);  // the body exists in Box2D now
        // The y part of the push is there to be dropped: vertical velocity must stay exactly zero.
        rb->AddForce({1, 5, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode);
        EXPECT_EQ(rb->velocity().y, 0.0f);
    }
}

// Before the first step there is no Box2D body to hold a velocity, so the Rigidbody has to keep
// what it is given and hand it over later.
TEST_F(BodiesTest, VelocityAndImpulseGivenBeforeTheFirstStepAreKept) {
    Rigidbody* rb = Ball("B", {0, 0, 0});
    rb->mass = 4;
    rb->SetVelocity({1, 0, 0});
    rb->AddForce({0, 0, 8}, ForceMode::Impulse);
    // The impulse of 8 on a mass of 4 adds 2 along z to the velocity already set, and the sum can
    // be read without a step.
    EXPECT_EQ(rb->velocity(), Vector3(1, 0, 2));
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-5f);
    // One step at 2 m/s moves the ball 0.04 m, so the stored velocity acts from the very first
    // step.
    EXPECT_NEAR(rb->transform().position().z, 2.0f * world.time().fixedDeltaTime, 1e-4f);
}

TEST_F(BodiesTest, KinematicBodyTakesNoForceButFollowsItsTransform) {
    Rigidbody* rb = Ball("K", {0, 0, 0});
    rb->isKinematic = true;
    // The centres start 1.2 apart and two radii make 1.0, so the balls do not touch until the
    // kinematic one is moved.
    Ball("Pushed", {1.2f, 0, 0});
    Steps(1);
    rb->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));
    rb->transform().SetPosition({0.5f, 0, 0});  // into the other ball
    Steps(30);
    EXPECT_FLOAT_EQ(rb->transform().position().x, 0.5f) << "nothing pushes a kinematic body back";
    // Touching balls have centres 1.0 apart, which puts the pushed one near 1.5; the bound of 1.48
    // leaves room for the small overlap Box2D tolerates.
    EXPECT_GT(world.Find("Pushed")->transform.position().x, 1.48f) << "it pushes the dynamic one away";
}

TEST_F(BodiesTest, TeleportedDynamicBodyStartsFromTheNewPlaceAndKeepsVelocity) {
    Rigidbody* rb = Ball("B", {0, 0, 0});
    rb->SetVelocity({0, 0, 1});
    Steps(2);
    // By now the ball has moved 0.04 m. The new position must replace that, and the following step
    // adds 1 * 0.02 to the new z, which shows that the velocity survived.
    rb->transform().SetPosition({10, 3, 10});
    Steps(1);
    const Vector3 p = rb->transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, 10.0f + world.time().fixedDeltaTime, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
}

TEST_F(BodiesTest, StaticColliderMovedByItsTransformBlocksAtItsNewPlace) {
    BoxCollider* wall = Box("Wall", {0, 0, 100}, {10, 1, 1});
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->gameObject()->AddComponent<Walker>()->velocity = {0, 0, 5};
    Steps(2);
    // The wall has no Rigidbody, so only its transform tells physics that it moved. The ball is
    // near z = 0.2 here and must stop at 2.5 - 0.5 = 2.0, although 60 steps could carry it 6 m.
    wall->transform().SetPosition({0, 0, 3});  // near face at 2.5
    Steps(60);
    EXPECT_NEAR(ball->transform().position().z, 2.0f, 0.05f);
}

// A positive turn about +y takes +z towards +x, in the transform and in Box2D.
TEST_F(BodiesTest, SpinningBodyWritesYawBackWithTheEngineSign) {
    Rigidbody* free = Ball("Free", {0, 0, 0});
    // The ball can turn only with rotation unfrozen, and without damping it still has its 90
    // degrees per second at the end.
    free->freezeRotation = false;
    free->angularDamping = 0;
    Rigidbody* frozen = Ball("Frozen", {5, 0, 0});
    // A starting yaw other than zero shows that a frozen body keeps its angle instead of being
    // reset to 0.
    frozen->transform().SetLocalEulerAngles({0, 10, 0});
    Steps(1);
    free->SetAngularVelocity(90);
    frozen->SetAngularVelocity(90);
    Steps(50);  // one second
    // 90 degrees per second for one second turns forward from +z to +x, that is (1, 0, 0); with
    // the sign flipped, x would be -1.
    const Vector3 f = free->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 0.01f);
    EXPECT_NEAR(f.z, 0.0f, 0.01f);
    EXPECT_NEAR(free->angularVelocity(), 90.0f, 0.01f);
    EXPECT_NEAR(frozen->transform().eulerAngles().y, 10.0f, 1e-3f) << "characters do not spin by default";
}

TEST_F(BodiesTest, ChildCollidersMoveWithTheNearestBodyAbove) {
    Object* cart = Make("Cart", {0, 0, 0});
    cart->transform.SetLocalEulerAngles({0, 90, 0});
    auto* rb = cart->AddComponent<Rigidbody>();
    Object* front = Make("Front", {2, 0, 0}, &cart->transform);  // world (0, 0, -2)
    auto* box = front->AddComponent<BoxCollider>();
    box->size = {1, 1, 1};
    // This child has a Rigidbody of its own, so its sphere belongs to that body and not to the
    // cart's.
    Object* other = Make("Other", {0, 0, 5}, &cart->transform);
    auto* ownBody = other->AddComponent<Rigidbody>();
    auto* ball = other->AddComponent<SphereCollider>();
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(ball->attachedRigidbody(), ownBody);

    std::vector<Collider*> found;
    Physics::OverlapSphere(world, {0, 0, -2}, 0.1f, Physics::kAllLayers, found);
    EXPECT_EQ(found, std::vector<Collider*>{box}) << "the child's box sits where the rotated parent puts it";

    rb->SetVelocity({3, 0, 0});
    Steps(50);
    // One second at 3 m/s takes the child from x = 0 to x = 3: the cart's transform is written
    // back and the child follows it, and the query below checks that the shape in Box2D went
    // along.
    EXPECT_NEAR(front->transform.position().x, 3.0f, 0.01f);
    Physics::OverlapSphere(world, {3, 0, -2}, 0.1f, Physics::kAllLayers, found);
    EXPECT_EQ(found, std::vector<Collider*>{box});

    rb->SetEnabled(false);  // the box is static where it stands now
    Steps(1);
    // With its body disabled and no other above it, the box belongs to none, yet it must still be
    // found at x = 3 and not where it started.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Physics::OverlapSphere(world, {3, 0, -2}, 0.1f, Physics::kAllLayers, found);
    EXPECT_EQ(found, std::vector<Collider*>{box});
}

TEST_F(BodiesTest, MassOfACompoundBodyIsTheRigidbodysMass) {
    Rigidbody* rb = Ball("B", {0, 0, 0});
    Object* arm = Make("Arm", {1, 0, 0}, &rb->transform());
    arm->AddComponent<BoxCollider>()->size = {2, 1, 1};
    rb->mass = 3;
    Steps(1);
    // An impulse of 3 on a mass of 3 gives 1 m/s. The arm's extra shape must not add to the mass,
    // or the result would be smaller.
    rb->AddForce({3, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

// A collider rotated in the scene lines up with its transform in Box2D: a
// long thin box turned 30 degrees is found where the transform puts its ends.
TEST_F(BodiesTest, RotatedBoxLinesUpWithItsTransform) {
    BoxCollider* bar = Box("Bar", {1, 0, 2}, {4, 1, 0.2f});
    bar->transform().SetLocalEulerAngles({0, 30, 0});
    // The bar reaches 2 from its centre, so 1.9 is just inside its end. At 30 degrees this is
    // about (2.65, 1.05), and the mirrored point is about (2.65, 2.95).
    const Vector3 end = bar->transform().TransformPoint({1.9f, 0, 0});
    const Vector3 mirrored = Vector3(end.x, 0, 2 * 2 - end.z);  // the end with the yaw's sign flipped
    // The two probes must lie well apart, or a miss at the mirrored one would prove nothing about
    // the sign.
    ASSERT_GT(std::abs(end.z - mirrored.z), 1.0f);

    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere(world, end, 0.05f, Physics::kAllLayers, found), 1);
    EXPECT_EQ(Physics::OverlapSphere(world, mirrored, 0.05f, Physics::kAllLayers, found), 0);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {end.x, 0, -10}, {0, 0, 1}, 50, Physics::kAllLayers, hit));
    // The near face lies 0.1 from the centre line measured at right angles to the bar; along z
    // that becomes 0.1 / cos 30, about 0.115, in front of the probe point.
    EXPECT_NEAR(hit.point.z, end.z - 0.1f / std::cos(30 * math::kDeg2Rad), 0.02f);
    EXPECT_NEAR(hit.normal.z, -std::cos(30 * math::kDeg2Rad), 1e-3f);

    const ColliderBox wb = bar->WorldBox();
    EXPECT_NEAR(wb.yaw, 30.0f, 1e-3f);
    EXPECT_NEAR(wb.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(wb.center.z, 2.0f, 1e-5f);
    // The half extents are given in the box's own axes, so 4 x 1 x 0.2 stays 2, 0.5, 0.1 whatever
    // the yaw.
    EXPECT_NEAR(wb.halfExtents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(wb.halfExtents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(wb.halfExtents.z, 0.1f, 1e-5f);
}

TEST_F(BodiesTest, ColliderShapesFollowScaleAndDirection) {
    struct Case {
        const char* what;
        Vector3 probeHit, probeMiss;
    };
    // A capsule lying along z, scaled 2 along z: 6 long end to end, radius 0.5.
    Object* o = Make("Capsule", {0, 0, 0});
    o->transform.SetLocalScale({1, 1, 2});
    auto* cap = o->AddComponent<CapsuleCollider>();
    cap->direction = CapsuleDirection::Z;
    cap->height = 3;
    cap->radius = 0.5f;
    // A sphere scaled 3: radius 1.5 on the floor.
    Object* s = Make("Sphere", {10, 0, 0});
    s->transform.SetLocalScale({3, 3, 3});
    s->AddComponent<SphereCollider>()->radius = 0.5f;
    // Each pair brackets an outline. The capsule's tip is at z = 3, between 2.9 and 3.1. Its cap
    // is centred at z = 2.5, so (0.45, 2.9) is about 0.6 away and outside the radius of 0.5,
    // though a square end would contain it. The sphere's edge is at 10 + 1.5 = 11.5.
    const Case cases[] = {
        {"capsule end", {0, 0, 2.9f}, {0, 0, 3.1f}},
        {"capsule side", {0.45f, 0, 0}, {0.6f, 0, 0}},
        {"capsule cap is round", {0.3f, 0, 2.45f}, {0.45f, 0, 2.9f}},
        {"sphere", {11.45f, 0, 0}, {11.6f, 0, 0}},
    };
    std::vector<Collider*> found;
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::OverlapSphere(world, c.probeHit, 0.001f, Physics::kAllLayers, found), 1) << c.what;
        EXPECT_EQ(Physics::OverlapSphere(world, c.probeMiss, 0.001f, Physics::kAllLayers, found), 0)
            << c.what;
    }
    EXPECT_NEAR(cap->WorldBox().halfExtents.z, 3.0f, 1e-5f);
}

// No step runs here, so each query has to see the fields as they are at that moment.
TEST_F(BodiesTest, ChangedColliderFieldsTakeEffectAtTheNextStep) {
    BoxCollider* b = Box("B", {0, 0, 0}, {1, 1, 1});
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere(world, {1.5f, 0, 0}, 0.01f, Physics::kAllLayers, found), 0);
    // The box now reaches x = 2 instead of 0.5, which takes in the probe at 1.5.
    b->size = {4, 1, 1};
    EXPECT_EQ(Physics::OverlapSphere(world, {1.5f, 0, 0}, 0.01f, Physics::kAllLayers, found), 1);
    // The offset moves the 4 m box to x = 8 to 12 while its object stays at the origin.
    b->center = {10, 0, 0};
    EXPECT_EQ(Physics::OverlapSphere(world, {1.5f, 0, 0}, 0.01f, Physics::kAllLayers, found), 0);
    EXPECT_EQ(Physics::OverlapSphere(world, {11.5f, 0, 0}, 0.01f, Physics::kAllLayers, found), 1);
}
TEST_F(BodiesTest, RigidbodyAddedAfterItsColliderTakesItOver) {
    BoxCollider* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    // The step puts the crate into Box2D as a static shape, so the new Rigidbody has something to
    // take over.
    Steps(1);  // static so far
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    rb->SetVelocity({0, 0, 2});
    Steps(50);
    EXPECT_EQ(crate->attachedRigidbody(), rb);
    // 50 steps at 2 m/s make 2 m; the old place at the origin must then be empty.
    EXPECT_NEAR(crate->transform().position().z, 2.0f, 1e-3f);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere(world, {0, 0, 2}, 0.1f, Physics::kAllLayers, found), 1);
    EXPECT_EQ(Physics::OverlapSphere(world, {0, 0, 0}, 0.1f, Physics::kAllLayers, found), 0)
        << "no static copy left";
}
}  // namespace
