/*
 * Checks coroutine sequences that a component starts and the world resumes as it ticks. Cook's
 * sequences write a word to its log after each wait, so the log shows how far they have got, while
 * the world's running count shows whether they are still held. The tests drive them in steps of
 * 1/60 s and cover the kinds of wait, a time scale of zero, and an owner that is disabled,
 * inactive or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class Cook : public Component {
    SS_COMPONENT(Cook)
  public:
    std::vector<std::string> log;
    bool ready = false;

    // Passes through each kind of wait in turn, ending with a nested sequence: Fry resumes only
    // when Serve has finished, so "served" comes before "done".
    Sequence Fry() {
        log.push_back("start");
        co_await WaitSeconds(1.0f);
        log.push_back("fried");
        co_await NextFrame();
        log.push_back("frame");
        co_await WaitUntil([this] { return ready; });
        log.push_back("ready");
        co_await Serve();
        log.push_back("done");
    }
    Sequence Serve() {
        co_await WaitSecondsRealtime(0.5f);
        log.push_back("served");
    }
    Sequence Popup() {
        co_await WaitSecondsRealtime(0.25f);
        log.push_back("popup");
    }
    // Never ends by itself, so the running count can drop only when something stops it.
    Sequence Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
};

void RunFor(World& w, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.55 s gives 33.5, cut to 33 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) w.Tick(1 / 60.f);
}
}  // namespace

TEST(Sequence, WaitsForSecondsFramesConditionsAndNestedSequences) {
    World world;
    auto* c = world.CreateObject("Cook")->AddComponent<Cook>();
    c->StartSequence(c->Fry());
    EXPECT_EQ(c->log, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
    RunFor(world, 0.9f);
    EXPECT_EQ(c->log.size(), 1u);
    // Starts at the 54 frames that 0.9 s has already used, so the total can be compared with the
    // 60 of a full second, give or take one for rounding.
    int frames = 54;
    while (c->log.size() == 1 && frames < 70) {
        world.Tick(1 / 60.f);
        ++frames;
    }
    EXPECT_EQ(c->log, (std::vector<std::string>{"start", "fried"}));
    EXPECT_NEAR(frames, 60, 1);
    world.Tick(1 / 60.f);
    EXPECT_EQ(c->log.back(), "frame");
    RunFor(world, 1);
    EXPECT_EQ(c->log.back(), "frame");
    c->ready = true;
    world.Tick(1 / 60.f);
    EXPECT_EQ(c->log.back(), "ready");
    RunFor(world, 0.55f);
    EXPECT_EQ(c->log, (std::vector<std::string>{"start", "fried", "frame", "ready", "served", "done"}));
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST(Sequence, ScaledWaitsStandStillAtTimeScaleZeroUnscaledOnesRun) {
    World world;
    auto* c = world.CreateObject("Cook")->AddComponent<Cook>();
    c->StartSequence(c->Fry());
    c->StartSequence(c->Popup());
    world.time().timeScale = 0;
    RunFor(world, 5);
    EXPECT_EQ(c->log, (std::vector<std::string>{"start", "popup"}));
    world.time().timeScale = 1;
    // The 5 s at scale zero must not count towards the wait: 0.95 s is still too short, and the
    // next 0.1 s takes it past 1 s.
    RunFor(world, 0.95f);
    EXPECT_EQ(c->log.back(), "popup");
    RunFor(world, 0.1f);
    ASSERT_GE(c->log.size(), 3u);
    EXPECT_EQ(c->log[2], "fried");
}

TEST(Sequence, StopsWhenTheOwnerIsDisabledOrDestroyed) {
    World world;
    Object* o = world.CreateObject("Cook");
    auto* c = o->AddComponent<Cook>();
    c->StartSequence(c->Forever());
    RunFor(world, 0.05f);
    const size_t ticks = c->log.size();
    EXPECT_GE(ticks, 2u);
    o->SetActive(false);
    RunFor(world, 0.5f);
    EXPECT_EQ(c->log.size(), ticks);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
    o->SetActive(true);
    EXPECT_TRUE(static_cast<bool>(c->StartSequence(c->Forever())));
    // Only the new sequence counts; the one stopped by deactivation does not resume with its
    // owner.
    EXPECT_EQ(world.sequences().RunningCount(), 1u);
    world.Destroy(o);
    world.Tick(1 / 60.f);
    world.Tick(1 / 60.f);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST(Sequence, InactiveOwnerCannotStartOne) {
    World world;
    Object* o = world.CreateObject("Cook");
    auto* c = o->AddComponent<Cook>();
    o->SetActive(false);
    // A refused start returns a handle that tests false.
    EXPECT_FALSE(static_cast<bool>(c->StartSequence(c->Forever())));
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST(Sequence, DisablingStopsEverySequenceOfTheOwner) {
    World world;
    Object* o = world.CreateObject("Cook");
    auto* c = o->AddComponent<Cook>();
    for (int i = 0; i < 3; ++i) c->StartSequence(c->Forever());
    EXPECT_EQ(world.sequences().RunningCount(), 3u);
    // No tick follows, so disabling must stop all three at once.
    c->SetEnabled(false);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}
