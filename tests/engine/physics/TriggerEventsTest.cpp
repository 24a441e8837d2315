// Trigger and collision events: once per begin and end, on both sides, after
// the step, in a fixed order; and one exit when a side goes away inside.
#include <box2d/b2_world.h>

#include "PhysicsTestUtil.h"

using namespace engine;
using phystest::PhysicsTest;
using phystest::Recorder;
using phystest::Walker;
using EventLog = std::vector<std::string>;

namespace {
// Checks which trigger and collision callbacks arrive, in what order and on which side. Tests
// attach Recorders, move a body by a Walker or by its transform, then compare the log with an
// expected sequence, either whole or cut down with Side and Fold. WalkThroughZone fills the shared
// zone and player pointers, which are null before it. Later tests act from inside a handler,
// disabling, creating or destroying objects, to show that the remaining callbacks stay consistent.
class TriggerEventsTest : public PhysicsTest {
  protected:
    // A static zone around z = 3 and a ball walking through it along +z.
    void WalkThroughZone() {
        // The zone is created before the player and so has the lower id; expected logs that list
        // the zone's entries first depend on this order.
        zone = Box("Zone", {0, 0, 3}, {2, 2, 2}, true);
        Record(zone->gameObject(), "zone");
        player = Ball("Player", {0, 0, 0});
        Record(player->gameObject(), "player");
        player->gameObject()->AddComponent<Walker>()->velocity = {0, 0, 5};
    }
    // The log of one side, without the other side's entries.
    static EventLog Side(const EventLog& log, const std::string& label) {
        // Searching from position 0 tests for a prefix only, and the colon keeps one label from
        // matching a longer one. "zone:TriggerEnter(Player)" becomes "TriggerEnter(Player)".
        EventLog out;
        for (auto& e : log)
            if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }
    // "Enter Stay.. Exit" with the stays folded, for comparing sequences.
    static EventLog Fold(const EventLog& side) {
        // Only neighbouring equal entries are merged, so a second enter after an exit would still
        // show up.
        EventLog out;
        for (auto& e : side)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

    BoxCollider* zone = nullptr;
    Rigidbody* player = nullptr;
};

TEST_F(TriggerEventsTest, EnterStayExitInOrderAndOnceOnBothSides) {
    WalkThroughZone();
    // 120 steps at 5 m/s make 12 m. The ball overlaps the zone while its centre is between z = 1.5
    // and 4.5, so it has long left by the end.
    Steps(120);
    const EventLog log = Take();
    EXPECT_EQ(Fold(Side(log, "zone")),
              (EventLog{"TriggerEnter(Player)", "TriggerStay(Player)", "TriggerExit(Player)"}));
    EXPECT_EQ(Fold(Side(log, "player")),
              (EventLog{"TriggerEnter(Zone)", "TriggerStay(Zone)", "TriggerExit(Zone)"}));
    EXPECT_EQ(Side(log, "zone").size(), Side(log, "player").size())
        << "both sides see every step of the stay";
    // 3 m of overlap (zone 2 m plus the ball) at 5 m/s is about 30 steps.
    EXPECT_NEAR(Count(log, "zone:TriggerStay(Player)"), 30, 2);
    // Within a step the lower id (the zone, registered first) hears first.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "zone:TriggerEnter(Player)");
    EXPECT_EQ(log[1], "player:TriggerEnter(Zone)");
}

TEST_F(TriggerEventsTest, ChildColliderReportsToItsObjectAndToItsBodysObject) {
    zone = Box("Zone", {0, 0, 3}, {2, 2, 2}, true);
    Record(zone->gameObject(), "zone");
    Object* root = Make("Robot", {0, 0, 0});
    // The body's own object has no collider; the sensor's sphere below is attached to this
    // Rigidbody through the hierarchy.
    root->AddComponent<Rigidbody>();
    root->AddComponent<Walker>()->velocity = {0, 0, 5};
    Record(root, "robot");
    Object* sensor = Make("Sensor", {0, 0, 0}, &root->transform);
    sensor->AddComponent<SphereCollider>()->radius = 0.5f;
    Record(sensor, "sensor");
    Steps(120);
    const EventLog log = Take();
    for (const char* side : {"robot", "sensor"})
        EXPECT_EQ(Fold(Side(log, side)),
                  (EventLog{"TriggerEnter(Zone)", "TriggerStay(Zone)", "TriggerExit(Zone)"}))
            << side;
    EXPECT_EQ(Fold(Side(log, "zone")),
              (EventLog{"TriggerEnter(Sensor)", "TriggerStay(Sensor)", "TriggerExit(Sensor)"}))
        << "the other collider is the child's, told once";
}

TEST_F(TriggerEventsTest, OtherSideGetsOneExitWhenAColliderGoesAwayInside) {
    // Each case takes the ball out of the overlap without moving it. comeBack undoes that where it
    // can; a destroyed object has no way back.
    struct Case {
        const char* what;
        void (*leave)(World&, Object&);
        void (*comeBack)(Object&);  // null when it cannot
    } cases[] = {
        {"collider disabled", [](World&, Object& o) { o.GetComponent<Collider>()->SetEnabled(false); },
         [](Object& o) { o.GetComponent<Collider>()->SetEnabled(true); }},
        {"object deactivated", [](World&, Object& o) { o.SetActive(false); },
         [](Object& o) { o.SetActive(true); }},
        {"parent deactivated",
         [](World&, Object& o) { o.transform.parent()->gameObject()->SetActive(false); },
         [](Object& o) { o.transform.parent()->gameObject()->SetActive(true); }},
        {"object destroyed", [](World& w, Object& o) { w.Destroy(&o); }, nullptr},
        {"destroyed at once", [](World& w, Object& o) { w.DestroyImmediate(&o); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* z = Box(std::string("Zone-") + c.what, {0, 0, 0}, {4, 1, 4}, true)->gameObject();
        Record(z, "zone");
        // The holder gives the "parent deactivated" case a parent to switch off.
        Object* holder = Make("Holder", {0, 0, 0});
        Object* ball = Ball("Ball", {0, 0, 0})->gameObject();
        ball->transform.SetParent(&holder->transform);
        Record(ball, "ball");
        Steps(3);
        EXPECT_EQ(Count(Take(), "zone:TriggerEnter(Ball)"), 1);

        c.leave(world, *ball);
        world.Tick(0);  // a frame without a step: its end carries out a Destroy
        Steps(3);       // and later steps must add nothing
        const EventLog log = Take();
        EXPECT_EQ(Count(log, "zone:TriggerExit(Ball)"), 1);
        // A contact that outlived the ball would go on producing stays in the steps just run.
        EXPECT_EQ(Count(log, "zone:TriggerStay(Ball)"), 0);
        EXPECT_TRUE(Side(log, "ball").empty()) << "the side that went away hears nothing";

        // The ball returns to the spot where it already overlaps the zone, and this must count as
        // a new enter on both sides.
        if (c.comeBack) {
            c.comeBack(*ball);
            Steps(2);
            const EventLog back = Take();
            EXPECT_EQ(Count(back, "zone:TriggerEnter(Ball)"), 1);
            EXPECT_EQ(Count(back, "ball:TriggerEnter(" + z->name + ")"), 1);
            // Clears the ball away; one left here would give the next case's zone a second enter
            // to count.
            world.DestroyImmediate(holder);
            Take();
        }
        world.DestroyImmediate(z);
        // Drops any entries caused by the clean-up, so the next case starts with an empty log.
        Take();
    }
}

TEST_F(TriggerEventsTest, TheTriggerItselfGoingAwayTellsTheOneInside) {
    WalkThroughZone();
    // 20 steps at 5 m/s bring the ball to z = 2, past the first touch at 1.5.
    Steps(20);  // inside now
    Take();
    zone->gameObject()->SetActive(false);
    // No step runs between switching the zone off and reading the log, so the exit must have been
    // delivered during the call itself.
    EventLog log = Take();
    EXPECT_EQ(log, (EventLog{"player:TriggerExit(Zone)"})) << "at once, from inside SetActive";
    Steps(50);
    EXPECT_TRUE(Take().empty());
}

// A pickup: the zone disables what walked in from inside its enter handler.
class Pickup : public Component {
    SS_COMPONENT(Pickup)
  public:
    void OnTriggerEnter(Collider* other) override { other->SetEnabled(false); }
};

TEST_F(TriggerEventsTest, HandlerDisablingTheOtherSideMidEventKeepsEveryoneConsistent) {
    WalkThroughZone();
    zone->gameObject()->AddComponent<Pickup>();
    Steps(60);
    // The zone hears the exit while its enter is still being handled. The player has not been told
    // of the enter yet, so it is owed no exit either.
    EXPECT_EQ(Take(), (EventLog{"zone:TriggerEnter(Player)", "zone:TriggerExit(Player)"}))
        << "the player, disabled before its turn, is told nothing";
}

// Looks at Box2D from inside a handler, and does what game code may do there.
class Probe : public Component {
    SS_COMPONENT(Probe)
  public:
    PhysicsSystem* physics = nullptr;
    bool sawLocked = false;
    int calls = 0;
    void OnTriggerEnter(Collider*) override {
        ++calls;
        // Box2D's world is locked while it steps. The |= keeps a single locked call visible even
        // if later ones are not.
        sawLocked |= physics->box2d().IsLocked();
        RaycastHit hit;
        // The ray cast and the new collider below are calls that reach into physics, made here to
        // show that a handler can use both.
        Physics::Raycast(*world(), {0, 0, -5}, {0, 0, 1}, 20, Physics::kAllLayers, hit);
        gameObject()->world()->CreateObject("Spawned")->AddComponent<BoxCollider>();
    }
};

TEST_F(TriggerEventsTest, HandlersRunAfterTheStepNotInsideIt) {
    WalkThroughZone();
    auto* probe = zone->gameObject()->AddComponent<Probe>();
    // The handler uses this pointer, so it has to be set before the first step.
    probe->physics = &physics;
    Steps(30);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FALSE(probe->sawLocked);
}

TEST_F(TriggerEventsTest, PairsAreToldInRegistrationOrderWhateverTheirNames) {
    // Created as C, A, B, so the expected order differs from the alphabetical one. The three zones
    // overlap each other too, but only the ball has a Recorder.
    for (const char* name : {"C", "A", "B"}) Box(name, {0, 0, 0}, {1, 1, 1}, true);
    Object* ball = Ball("Ball", {0, 0, 0})->gameObject();
    Record(ball, "ball");
    Steps(1);
    EXPECT_EQ(Take(), (EventLog{"ball:TriggerEnter(C)", "ball:TriggerEnter(A)", "ball:TriggerEnter(B)"}));
}

// Box2D makes no contacts between two bodies when neither is dynamic, so these overlaps have to be
// found in some other way than through its contacts.
TEST_F(TriggerEventsTest, KinematicSensorSeesStaticAndKinematicColliders) {
    Box("Counter", {0, 0, 5}, {2, 1, 2});  // solid, static
    Object* other = Make("Other", {0, 0, 10});
    other->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    other->AddComponent<BoxCollider>();
    Object* robot = Make("Robot", {0, 0, 0});
    // The robot is made kinematic through the flag and the other object through bodyType, so both
    // ways are covered.
    robot->AddComponent<Rigidbody>()->isKinematic = true;
    auto* sensor = robot->AddComponent<SphereCollider>();
    sensor->isTrigger = true;
    Record(robot, "robot");
    // The counter gets its Recorder last but still hears first, since the order follows the
    // colliders and not the listeners.
    Record(world.Find("Counter"), "counter");

    // Two steps at a stop inside a collider give an enter and a stay, and the first step at the
    // next stop gives the exit. The stops at 1, 7.5 and 14 touch nothing.
    for (float z : {1.0f, 5.0f, 7.5f, 10.0f, 14.0f}) {
        robot->transform.SetPosition({0, 0, z});
        Steps(2);
    }
    EXPECT_EQ(Take(), (EventLog{"counter:TriggerEnter(Robot)", "robot:TriggerEnter(Counter)",  // z = 5
                                "counter:TriggerStay(Robot)", "robot:TriggerStay(Counter)",
                                "counter:TriggerExit(Robot)", "robot:TriggerExit(Counter)",  // z = 7.5
                                "robot:TriggerEnter(Other)", "robot:TriggerStay(Other)",     // z = 10
                                "robot:TriggerExit(Other)"}));
}

TEST_F(TriggerEventsTest, CollisionEnterAndExitOnceWithContactSeenFromEachSide) {
    BoxCollider* wall = Box("Wall", {0, 0, 5}, {10, 2, 1});
    Recorder* wallLog = Record(wall->gameObject(), "wall");
    player = Ball("Player", {0, 0, 0});
    Recorder* playerLog = Record(player->gameObject(), "player");
    auto* walker = player->gameObject()->AddComponent<Walker>();
    walker->velocity = {0, 0, 5};
    Steps(60);
    EventLog log = Take();
    EXPECT_EQ(log, (EventLog{"wall:CollisionEnter(Player)", "player:CollisionEnter(Wall)"}));
    // This refers to the Recorder's own copy, which the exit overwrites, so these checks come
    // before the ball walks back.
    const Collision& hitPlayer = playerLog->lastCollision;
    EXPECT_EQ(hitPlayer.collider, wall);
    // The wall is static and has no Rigidbody to report.
    EXPECT_EQ(hitPlayer.rigidbody, nullptr);
    EXPECT_NEAR(hitPlayer.normal.z, -1.0f, 1e-4f) << "from the wall towards the player";
    EXPECT_NEAR(hitPlayer.point.z, 4.5f, 0.06f);
    // The value is the other side's velocity minus one's own: 0 - 5 for the player and 5 - 0 for
    // the wall. It is the speed of the impact, although the ball has stopped by now.
    EXPECT_NEAR(hitPlayer.relativeVelocity.z, -5.0f, 0.01f);
    const Collision& hitWall = wallLog->lastCollision;
    EXPECT_EQ(hitWall.rigidbody, player);
    EXPECT_NEAR(hitWall.normal.z, 1.0f, 1e-4f);
    EXPECT_NEAR(hitWall.relativeVelocity.z, 5.0f, 0.01f);

    walker->velocity = {0, 0, -5};
    Steps(30);
    EXPECT_EQ(Take(), (EventLog{"wall:CollisionExit(Player)", "player:CollisionExit(Wall)"}));
}
TEST_F(TriggerEventsTest, TearingTheWorldDownTellsNoOne) {
    {
        // The inner block ends this world's life before the final check, so the log shows what its
        // destruction reported.
        World doomed;
        doomed.AddSystem<PhysicsSystem>(doomed);
        Object* z = doomed.CreateObject("Zone");
        z->AddComponent<BoxCollider>()->isTrigger = true;
        Record(z, "zone");
        Object* b = doomed.CreateObject("Ball");
        b->AddComponent<Rigidbody>();
        b->AddComponent<SphereCollider>();
        Record(b, "ball");
        doomed.Tick(doomed.time().fixedDeltaTime);
        // One enter on each side proves that an overlap is open; without it, silence at the end
        // would mean nothing.
        ASSERT_EQ(Take().size(), 2u);
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerEventsTest, UnloadingAMapTellsWhoStaysInTheBaseScene) {
    ASSERT_TRUE(world.LoadSceneFromJson("Map", R"({ "scene": "Map", "objects": [
        { "name": "Zone", "components": { "BoxCollider": { "size": [4, 1, 4], "isTrigger": true } } } ] })"));
    Object* player = Ball("Player", {0, 0, 0})->gameObject();  // in the base scene
    Record(player, "player");
    Steps(2);
    EXPECT_EQ(Count(Take(), "player:TriggerEnter(Zone)"), 1);
    // The frames that follow have zero length and run no physics step, so the exit has to come
    // from removing the zone's objects.
    auto op = world.UnloadSceneAsync("Map");
    while (!op->isDone) world.Tick(0);
    EXPECT_EQ(Take(), (EventLog{"player:TriggerExit(Zone)"}));
}
// Destroys at once, from inside its handler, the object it met or its own.
class Eater : public Component {
    SS_COMPONENT(Eater)
  public:
    bool self = false;
    void OnTriggerEnter(Collider* other) override {
        // The world is fetched first because the next line may destroy the object that owns this
        // component; nothing of it may be used after that call.
        World* w = gameObject()->world();
        w->DestroyImmediate(self ? gameObject() : other->gameObject());
    }
};

TEST_F(TriggerEventsTest, HandlerDestroyingAnObjectAtOnceEndsItsEventsCleanly) {
    struct Case {
        bool playerEats;
        EventLog expected;  // per coin
    } cases[] = {
        // The player (told second) eats: it hears its own exit at once.
        {true, {"coin:TriggerEnter(Player)", "player:TriggerEnter(Coin)", "player:TriggerExit(Coin)"}},
        // The coin (told first) vanishes: the player never heard of it.
        {false, {"coin:TriggerEnter(Player)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerEats ? "player eats" : "coin vanishes");
        for (int i = 0; i < 3; ++i) {
            // Coins stand at z = 2, 4 and 6. The player touches one while its centre is within 0.5
            // + 0.3 = 0.8 of it, so it has left 2.8 before it reaches 3.2 and meets one coin at a
            // time.
            Object* coin = Make("Coin", {0, 0, 2.0f + 2.0f * static_cast<float>(i)});
            auto* s = coin->AddComponent<SphereCollider>();
            s->radius = 0.3f;
            s->isTrigger = true;
            Record(coin, "coin");
            // Added after the Recorder, so the coin's enter is in the log before the coin destroys
            // itself.
            if (!c.playerEats) coin->AddComponent<Eater>()->self = true;
        }
        Rigidbody* p = Ball("Player", {0, 0, 0});
        Record(p->gameObject(), "player");
        if (c.playerEats) p->gameObject()->AddComponent<Eater>();
        p->gameObject()->AddComponent<Walker>()->velocity = {0, 0, 10};
        // Counted with all coins in place; each of the three must be gone after 60 steps, which
        // carry the player 12 m.
        const size_t objects = world.ObjectCount();
        Steps(60);
        EventLog expected;
        // The coins are met one after another, so the full log is the sequence for one coin, three
        // times over.
        for (int i = 0; i < 3; ++i) expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(world.ObjectCount(), objects - 3);
        // Otherwise the next case would have two players writing under the same label.
        world.DestroyImmediate(p->gameObject());
    }
}
}  // namespace
