/*
 * Checks when tweens advance and which values they write, with the world stepped in ticks of 1/60
 * s. Setters and callbacks store into locals or transforms, and the tests compare these after a
 * known number of ticks. Mid-flight values get a tolerance of about a tick, while end values are
 * compared exactly. Many tests choose a linear ease so that the expected value can be read
 * straight from the elapsed time.
 */
#include "TweenTestSupport.h"
#include "engine/core/Component.h"

using namespace engine;
using tweentest::TweenTest;

namespace {
// Starts a tween from its first Update, as game code does.
class Starter : public Component {
    SS_COMPONENT(Starter)
  public:
    // Stays at -1 until the tween's setter is first called, which tells "not advanced yet" apart
    // from a written 0.
    float value = -1;
    int framesSeen = 0;

  protected:
    void Update() override {
        if (framesSeen++ == 0)
            Tween::FloatTo(*world(), 0, 1, 1, [this](float v) { value = v; }).SetEase(EaseType::Linear);
    }
};
}  // namespace

TEST_F(TweenTest, ValuesLandExactlyOnTheirEndAndCallbacksRunOnce) {
    float f = 0;
    double d = 0;
    int i = 0;
    Vector2 v2{0};
    Vector3 v3{0};
    Color c{0, 0, 0, 0};
    int updates = 0;
    // Awkward durations and ends, so only an exact final write gives these values.
    Tween::FloatTo(*world, 0.1f, 0.7f, 0.37f, [&](float v) { f = v; })
        .SetEase(EaseType::InOutSine)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // A float near 1e9 can only step by 64, so this end survives only if the value stays a double
    // all the way.
    Tween::DoubleTo(*world, 0.1, 1e9 + 0.3, 0.41f, [&](double v) { d = v; });
    // OutBack passes its end before settling, so the last write has to bring the count back to
    // 1234.
    Tween::IntTo(*world, 3, 1234, 0.29f, [&](int v) { i = v; }).SetEase(EaseType::OutBack);
    Tween::Vector2To(*world, {0.3f, -1}, {0.7f, 0.9f}, 0.33f, [&](Vector2 v) { v2 = v; });
    Tween::Vector3To(*world, {0, 0, 0}, {0.1f, 0.2f, 0.3f}, 0.31f, [&](Vector3 v) { v3 = v; });
    Tween::AlphaTo(*world, {0.2f, 0.4f, 0.6f, 0}, 0.9f, 0.35f, [&](Color v) { c = v; });
    Seconds(1);
    EXPECT_EQ(f, 0.7f);
    EXPECT_EQ(d, 1e9 + 0.3);
    EXPECT_EQ(i, 1234);
    EXPECT_EQ(v2, Vector2(0.7f, 0.9f));
    EXPECT_EQ(v3, Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.9f)) << "alpha moves, the colour stays";
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    // 22 ticks make 0.367 s, just short of 0.37, so the tween ends on the 23rd.
    EXPECT_EQ(updates, 23) << "one per tick of the 0.37 s it ran, the last one included";
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenTest, AnIntCountsUpThroughRoundedSteps) {
    std::vector<int> seen;
    Tween::IntTo(*world, 0, 10, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(EaseType::Linear);
    Seconds(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 10);
    for (size_t k = 1; k < seen.size(); ++k) EXPECT_LE(seen[k - 1], seen[k]);
    // The setter runs once per tick, so index 14 is the 15th tick: 15/30 of the way from 0 to 10
    // is 5.
    EXPECT_EQ(seen[14], 5) << "half way (15 of 30 ticks)";
}

TEST_F(TweenTest, ATweenStartsCountingOnTheTickAfterItWasCreated) {
    float v = -1;
    Tween::FloatTo(*world, 0, 1, 1, [&](float x) { v = x; }).SetEase(EaseType::Linear);
    Frames(1);
    EXPECT_NEAR(v, 1 / 60.f, 1e-5f) << "created between ticks: the next tick is its first";

    // The component's Update runs inside the tick, so its tween is created while that tick is
    // under way, unlike the one above.
    auto* s = world->CreateObject("s")->AddComponent<Starter>();
    Frames(1);
    EXPECT_EQ(s->value, -1) << "created in this frame's Update: not advanced in this frame";
    Frames(1);
    EXPECT_NEAR(s->value, 1 / 60.f, 1e-5f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    Object* o = Make("o");
    Tween::Move(o->transform, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(EaseType::Linear);
    Seconds(0.25f);
    o->transform.SetPosition({4, 0, 0});  // moved by something else during the delay
    Seconds(0.25f);
    EXPECT_NEAR(o->transform.position().x, 4, 1e-4f) << "still waiting";
    Seconds(0.5f);
    // From 4 to 10 the half-way point is 7; a start read at creation would give 5. One tick moves
    // x by 0.1, so the tolerance allows for about one tick of difference.
    EXPECT_NEAR(o->transform.position().x, 7, 0.15f) << "half way from where it was when it started";
    Seconds(0.6f);
    EXPECT_EQ(o->transform.position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAtTheEnd) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAQuarter;  // value 1.25 durations in
        float end;
    };
    // The loop count is the total number of runs. A yoyo reverses on every second run, so two runs
    // end back at 0 and three end at 1.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 1},
        {LoopType::Yoyo, 2, 0.75f, 0},
        {LoopType::Yoyo, 3, 0.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        float v = -1;
        int completes = 0;
        TweenHandle h = Tween::FloatTo(*world, 0, 1, 0.5f, [&](float x) { v = x; })
                            .SetEase(EaseType::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { ++completes; });
        // 38 ticks are 1.27 durations, so a restart is at about 0.27 and a yoyo, on its way back,
        // at about 0.73; both lie within 0.02 of the table.
        Frames(38);  // 0.633 s
        EXPECT_NEAR(v, c.atOneAndAQuarter, 0.02f);
        // Brings the total to 30 * loops - 1 ticks. With two loops that is 38 + 21 = 59 of 60.
        Frames(30 * c.loops - 39);
        EXPECT_TRUE(h.IsActive()) << "one tick short of the last loop's end";
        EXPECT_EQ(completes, 0);
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(v, c.end) << "exactly";
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, AnEndlessLoopNeverCompletesByItselfButCanBeCompleted) {
    float v = -1;
    int completes = 0;
    TweenHandle h = Tween::FloatTo(*world, 0, 1, 0.25f, [&](float x) { v = x; })
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { ++completes; });
    Seconds(10);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completes, 0);
    // An endless tween has no last run to land on, so completing it takes the end value of a
    // forward run, here 1, even with yoyo.
    h.Complete();
    EXPECT_EQ(v, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ScaledTweensStandStillUnderTimeScaleZeroUnscaledOnesRun) {
    Object* hud = Make("hud");
    Object* popup = Make("popup");
    popup->transform.SetLocalScale(Vector3(0));
    Tween::Move(hud->transform, {6, 0, 0}, 1).SetEase(EaseType::Linear);
    bool opened = false;
    Tween::Scale(popup->transform, 1, 0.3f)
        .SetEase(EaseType::OutBack, 2.70158f)
        .SetUnscaled()
        .OnComplete([&] { opened = true; });
    Seconds(0.5f);
    EXPECT_NEAR(hud->transform.position().x, 3, 0.11f);
    world->time().timeScale = 0;  // an advert is on screen
    const Vector3 frozen = hud->transform.position();
    // The first popup finished its 0.3 s before the time scale dropped to 0, so a second one is
    // needed to show an unscaled tween running during the pause.
    Object* popup2 = Make("popup2");
    Tween::Scale(popup2->transform, 2, 0.2f).SetUnscaled();
    Seconds(1);
    EXPECT_EQ(hud->transform.position(), frozen);
    EXPECT_TRUE(opened);
    EXPECT_EQ(popup->transform.localScale(), Vector3(1));
    EXPECT_EQ(popup2->transform.localScale(), Vector3(2)) << "an unscaled tween created while paused runs";
    world->time().timeScale = 1;
    // The move had used 0.5 s before the pause; 0.6 s more completes its 1 s only if that progress
    // was kept.
    Seconds(0.6f);
    EXPECT_EQ(hud->transform.position(), Vector3(6, 0, 0));
}

TEST_F(TweenTest, UnscaledPopupOvershootsBeforeSettling) {
    Object* popup = Make("popup");
    popup->transform.SetLocalScale(Vector3(0));
    Tween::Scale(popup->transform, 1, 0.3f).SetEase(EaseType::OutBack, 2.70158f).SetUnscaled();
    world->time().timeScale = 0;
    float peak = 0;
    for (int k = 0; k < 30; ++k) {
        Frames(1);
        peak = std::fmax(peak, popup->transform.localScale().x);
    }
    // The default overshoot peaks near 1.1, so passing 1.15 shows that the larger value given to
    // SetEase reached the curve.
    EXPECT_GT(peak, 1.15f);
    EXPECT_EQ(popup->transform.localScale().x, 1);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndOnItsFirstTick) {
    float v = 0;
    int completes = 0;
    Tween::FloatTo(*world, 0, 5, 0, [&](float x) { v = x; }).OnComplete([&] { ++completes; });
    // Even with no duration, creation writes nothing; the end value and the completion wait for
    // the tick.
    EXPECT_EQ(v, 0);
    Frames(1);
    EXPECT_EQ(v, 5);
    // Further ticks would raise completes above 1 if the finished tween were stepped again.
    Frames(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
    float v = 0;
    TweenHandle h = Tween::FloatTo(*world, 0, 1, 1, [&](float x) { v = x; }).SetEase(EaseType::Linear);
    Seconds(0.25f);
    h.Pause();
    // Pausing keeps the tween active, so its handle stays valid and Play can pick it up again.
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    const float held = v;
    Seconds(2);
    EXPECT_EQ(v, held);
    h.Play();
    Seconds(0.5f);
    // 0.25 s before the pause plus 0.5 s after it gives 0.75; the two paused seconds do not count.
    EXPECT_NEAR(v, 0.75f, 0.02f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndRelativeAddsToTheStart) {
    float v = 0;
    Tween::FloatTo(*world, 0, 1, 1, [&](float x) { v = x; });
    Object* o = Make("o", {2, 1, 0});
    Tween::Move(o->transform, {1, 0, -1}, 0.5f).SetRelative();
    Seconds(0.5f);
    // OutQuad gives 1 - 0.5^2 = 0.75 at half time, where a linear ease would give 0.5.
    EXPECT_NEAR(v, 0.75f, 0.02f);
    Seconds(0.1f);
    // The relative end is (2, 1, 0) + (1, 0, -1) = (3, 1, -1); taken as absolute, the move would
    // stop at (1, 0, -1).
    EXPECT_EQ(o->transform.position(), Vector3(3, 1, -1));
}
