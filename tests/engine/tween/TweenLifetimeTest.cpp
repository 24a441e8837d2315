/*
 * Covers how tweens end and who may end them: a kill by target or handle, completion, a callback,
 * or destruction of the target. Tweens live in pooled slots that are reused, so handles outlive
 * the tweens they name and must then do nothing. Many callbacks start, kill or destroy things
 * while the system is stepping its tweens, and the log records the order in which they ran. The
 * last test needs a world without a TweenSystem, so it does not use the fixture.
 */
#include "TweenTestSupport.h"
#include "engine/core/Component.h"

using namespace engine;
using tweentest::TweenTest;

namespace {
class Bundle : public Component {
    SS_COMPONENT(Bundle)
  public:
    int arrived = 0;
};
}  // namespace

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain kill");
        log.clear();
        Object* money = Make("money");
        Object* other = Make("other");
        Tween::Move(money->transform, {0, 0, 8}, 1)
            .OnComplete([&] { log.push_back("complete"); })
            .OnKill([&] { log.push_back("kill"); });
        Tween::Scale(money->transform, 3, 1);
        float counter = 0;
        int key = 0;  // a value tween keyed on something that is not a transform
        // This tween shares the world but not the transform key, so the kill on money must leave
        // it running and the count there stays at 2.
        Tween::FloatTo(*world, 0, 100, 1, [&](float v) { counter = v; }).SetTarget(&key);
        Tween::Move(other->transform, {5, 0, 0}, 1);
        Seconds(0.5f);
        // Half way through the default ease z is about 6 of 8, well short of the end, so a plain
        // kill and a completing one give different positions.
        const Vector3 mid = money->transform.position();

        EXPECT_EQ(Tween::KillTweensOf(&money->transform, complete), 2);
        EXPECT_FALSE(Tween::IsTweening(&money->transform));
        EXPECT_TRUE(Tween::IsTweening(&other->transform));
        if (complete) {
            EXPECT_EQ(money->transform.position(), Vector3(0, 0, 8));
            EXPECT_EQ(money->transform.localScale(), Vector3(3));
            EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
        } else {
            EXPECT_EQ(money->transform.position(), mid);
            EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
        }
        // The setter writes to counter, a local of this loop pass, so the tween has to be gone
        // before the pass ends.
        EXPECT_EQ(Tween::KillTweensOf(*world, &key, complete), 1);
        EXPECT_EQ(counter == 100, complete);
        EXPECT_EQ(Tween::KillTweensOf(*world, nullptr), 0) << "untargeted tweens are not a target";
        // Running on past every duration lets the other object arrive and would expose a killed
        // tween that still ran or called back.
        Seconds(1);
        EXPECT_EQ(other->transform.position(), Vector3(5, 0, 0));
        EXPECT_EQ(log.size(), complete ? 2u : 1u) << "nothing runs twice";
    }
}

TEST_F(TweenTest, AStaleHandleDoesNothingToTheTweenThatReusedItsSlot) {
    float a = 0, b = 0;
    TweenHandle first = Tween::FloatTo(*world, 0, 1, 0.1f, [&](float v) { a = v; });
    Seconds(0.2f);
    EXPECT_FALSE(first.IsActive());
    const size_t pool = tweens->PoolSize();
    TweenHandle second = Tween::FloatTo(*world, 0, 1, 1, [&](float v) { b = v; }).SetEase(EaseType::Linear);
    EXPECT_EQ(tweens->PoolSize(), pool) << "the finished slot is reused";
    // Both handles refer to the same slot, so equality has to depend on more than the slot.
    EXPECT_FALSE(first == second);

    // Each call would show up in the second tween if it got through: the delay or pause would hold
    // b at 0, InBack would bend its path, and the callback would set a to -1.
    first.SetDelay(5).SetLoops(-1).SetEase(EaseType::InBack).OnComplete([&] { a = -1; });
    first.Pause();
    first.Kill();
    first.Complete();
    EXPECT_EQ(first.target(), nullptr);
    EXPECT_TRUE(second.IsActive());
    Seconds(0.5f);
    EXPECT_NEAR(b, 0.5f, 0.02f) << "no delay, no pause, linear";
    Seconds(0.6f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(TweenHandle().IsActive());
    TweenHandle().Kill();  // an empty handle is harmless too
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheTick) {
    Object* item = Make("item");
    float chained = 0;
    int chainedCompletes = 0;
    // A flight that, on landing, starts the next one: a chain of two.
    Tween::Move(item->transform, {1, 0, 0}, 0.2f).OnComplete([&] {
        log.push_back("landed");
        Tween::FloatTo(*world, 0, 1, 0.2f, [&](float v) { chained = v; }).OnComplete([&] {
            ++chainedCompletes;
        });
    });
    // One that kills itself from OnUpdate, and one that completes itself from OnComplete.
    TweenHandle self;
    // The lambdas capture self by reference because the handle is assigned only after the chain
    // returns. That is early enough, as the callbacks first run in a later tick.
    self = Tween::FloatTo(*world, 0, 1, 1, [](float) {}).OnUpdate([&] { self.Kill(); }).OnKill([&] {
        log.push_back("self killed");
    });
    TweenHandle again;
    // Completing from inside its own OnComplete must not start the completion again, so the log
    // may hold "again killed" only once.
    again =
        Tween::FloatTo(*world, 0, 1, 0.1f, [](float) {}).OnComplete([&] { again.Complete(); }).OnKill([&] {
            log.push_back("again killed");
        });
    // A later tween killed by an earlier one's callback never advances again.
    float victim = 0;
    // Declared before the killer so its callback can capture it, and filled in afterwards. The
    // killer must be created first, so that it is stepped ahead of the victim.
    TweenHandle victimHandle;
    Tween::FloatTo(*world, 0, 1, 0.05f, [](float) {}).OnComplete([&] { victimHandle.Kill(); });
    victimHandle = Tween::FloatTo(*world, 0, 1, 1, [&](float v) { victim = v; }).SetEase(EaseType::Linear);

    Seconds(1);
    // The order follows the times: the self kill comes on the first tick, the 0.1 s tween ends
    // after about 6 ticks and the 0.2 s flight after about 12.
    EXPECT_EQ(log, (std::vector<std::string>{"self killed", "again killed", "landed"}));
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(chainedCompletes, 1);
    // The killer's 0.05 s lasts three ticks. The victim moves on the first two and is killed on
    // the third before its turn, which leaves 2/60.
    EXPECT_NEAR(victim, 2 / 60.f, 1e-5f) << "not advanced on the tick its killer completed";
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingWithCompleteFromACallbackLeavesNewTweensAlone) {
    Object* o = Make("o");
    int respawns = 0;
    // Completing a target's tweens runs their OnComplete, which starts a new tween on
    // the same target; that new one is not part of the kill.
    Tween::Scale(o->transform, 2, 1).OnComplete([&] {
        ++respawns;
        Tween::Scale(o->transform, 1, 0.2f);
    });
    Seconds(0.2f);
    // The count is 1 because the tween started by OnComplete during this call is neither killed
    // nor counted.
    EXPECT_EQ(Tween::KillTweensOf(&o->transform, true), 1);
    EXPECT_EQ(respawns, 1);
    EXPECT_TRUE(Tween::IsTweening(&o->transform));
    Seconds(0.5f);
    // The completed tween left the scale at 2, so reaching 1 shows that the new tween ran to its
    // end.
    EXPECT_EQ(o->transform.localScale(), Vector3(1));
}

// Destruction differs from a kill: neither OnComplete nor OnKill runs, since such callbacks could
// use the object that is going away.
TEST_F(TweenTest, DestroyingTheTargetObjectKillsItsTweensSilently) {
    Object* item = Make("item");
    Object* child = world->CreateObject("child", &item->transform);
    auto* bundle = item->AddComponent<Bundle>();
    Object* bystander = Make("bystander");
    int callbacks = 0;
    Tween::Jump(item->transform, {3, 0, 3}, 1, 1, 1).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
    });
    Tween::LocalRotate(child->transform, {0, 90, 0}, 1);
    // Keyed on a component: its callback would touch freed memory.
    Tween::FloatTo(*world, 0, 1, 1, [bundle](float) { ++bundle->arrived; }).SetTarget(bundle);
    Tween::Move(bystander->transform, {1, 0, 0}, 1);
    Seconds(0.3f);
    world->Destroy(item);
    Frames(1);
    // Three tweens are gone: the jump on the item, the rotation on its child and the one keyed on
    // its component. Only the bystander's remains.
    EXPECT_EQ(tweens->ActiveCount(), 1u);
    Seconds(1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(bystander->transform.position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, ACallbackMayDestroyItsOwnTargetMidTick) {
    Object* o = Make("o");
    Object* next = Make("next");
    int updates = 0;
    Tween::Move(o->transform, {1, 0, 0}, 1).OnUpdate([&] {
        // Destroys the object while its own tween is being stepped, so the system must not touch
        // that transform once the callback returns. From here on o dangles.
        if (++updates == 3) world->DestroyImmediate(o);
    });
    Tween::Move(next->transform, {2, 0, 0}, 0.5f);
    Seconds(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(next->transform.position(), Vector3(2, 0, 0)) << "the rest of the tick ran";
}

TEST_F(TweenTest, TweensOnAnInactiveObjectKeepRunning) {
    Object* o = Make("o");
    o->SetActive(false);
    Tween::Move(o->transform, {0, 4, 0}, 0.5f);
    Seconds(1);
    // Deactivating an object does not pause its tweens; the move still lands exactly.
    EXPECT_EQ(o->transform.position(), Vector3(0, 4, 0));
}

TEST_F(TweenTest, KillAllRunsOnKillOfEveryTween) {
    int kills = 0;
    for (int k = 0; k < 5; ++k) Tween::FloatTo(*world, 0, 1, 1, [](float) {}).OnKill([&] { ++kills; });
    Frames(2);
    EXPECT_EQ(Tween::KillAll(*world), 5);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

// With no system installed there is nothing to hold the tween, so the chained setters act on an
// empty handle and their callbacks are dropped.
TEST(TweenWithoutSystem, CreationReportsAndReturnsAnEmptyHandle) {
    World world;
    float v = 0;
    TweenHandle h =
        Tween::FloatTo(world, 0, 1, 1, [&](float x) { v = x; }).SetLoops(3).OnComplete([&] { v = 2; });
    EXPECT_FALSE(h.IsActive());
    world.Tick(1 / 60.f);
    EXPECT_EQ(v, 0);
    // Killing by target must also cope with a missing system and report 0.
    EXPECT_EQ(Tween::KillTweensOf(world, &world), 0);
}
