// Two worlds in one process, ticked in turn, keep their own time, random
// source, clock and sequences: nothing one does shows in the other.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
constexpr float kFrame = 1 / 60.f;

// Each sequence raises its flag only after its wait, so the two flags tell which kind of time has
// moved on in the owner's world.
class Waiter : public Component {
    SS_COMPONENT(Waiter)
  public:
    bool scaledDone = false, realDone = false;
    Sequence Scaled(float seconds) {
        co_await WaitSeconds(seconds);
        scaledDone = true;
    }
    Sequence Real(float seconds) {
        co_await WaitSecondsRealtime(seconds);
        realDone = true;
    }
};

// Ticking the worlds in turn, rather than one after the other, would let any state they shared
// disturb the very next frame.
void TickBoth(World& a, World& b, int frames) {
    for (int i = 0; i < frames; ++i) {
        a.Tick(kFrame);
        b.Tick(kFrame);
    }
}
}  // namespace

TEST(SeparateWorlds, APausedWorldDoesNotPauseTheOther) {
    World paused, running;
    paused.time().timeScale = 0;  // an advert on screen in one session only
    auto* p = paused.CreateObject("Cook")->AddComponent<Waiter>();
    auto* r = running.CreateObject("Cook")->AddComponent<Waiter>();
    for (Waiter* w : {p, r}) {
        w->StartSequence(w->Scaled(0.5f));
        w->StartSequence(w->Real(0.5f));
    }
    // 40 frames of 1/60 s make about 0.67 s, enough to end both 0.5 s waits wherever time is
    // running.
    TickBoth(paused, running, 40);

    EXPECT_FALSE(p->scaledDone) << "scaled time stands still in the paused world";
    EXPECT_TRUE(p->realDone);
    EXPECT_TRUE(r->scaledDone) << "the other world's scaled time went on";
    EXPECT_TRUE(r->realDone);
    // Steps scaled by zero add exactly nothing, so this can be compared without a tolerance,
    // unlike the sums below.
    EXPECT_EQ(paused.time().time, 0);
    EXPECT_NEAR(running.time().time, 40 * kFrame, 1e-5);
    EXPECT_NEAR(paused.time().unscaledTime, 40 * kFrame, 1e-5);
}

TEST(SeparateWorlds, EachCountsItsOwnFrames) {
    World a, b;
    TickBoth(a, b, 10);
    a.Tick(kFrame);
    EXPECT_EQ(a.time().frameCount, 11);
    EXPECT_EQ(b.time().frameCount, 10);
    // Made after the others have ticked, this world would show a counter or time kept for the
    // whole process.
    World late;
    EXPECT_EQ(late.time().frameCount, 0) << "a new world starts its own time at zero";
    EXPECT_EQ(late.time().time, 0);
}

TEST(SeparateWorlds, TheSameSeedGivesTheSameDrawsWhileInterleaved) {
    Random alone(42);
    std::vector<uint32_t> expected(50);
    // A generator outside both worlds gives the reference draws, so a fault common to the two
    // worlds would still show. The ticks between draws must not use up numbers either.
    for (uint32_t& v : expected) v = alone.NextU32();

    World a, b;
    a.random().Seed(42);
    b.random().Seed(42);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a.random().NextU32(), expected[i]) << "draw " << i;
        a.Tick(kFrame);
        EXPECT_EQ(b.random().NextU32(), expected[i]) << "draw " << i;
        b.Tick(kFrame);
    }
}

TEST(SeparateWorlds, DrawingInOneWorldLeavesTheOthersSequenceAlone) {
    World a, b;
    Random unseeded(Random::kUnseeded);
    const uint32_t first = unseeded.NextU32();
    for (int i = 0; i < 1000; ++i) a.random().NextU32();
    EXPECT_EQ(b.random().NextU32(), first) << "an unseeded world starts where every unseeded world starts";
    a.random().Seed(7);
    // Both sides are now at their second draw, which keeps them comparable.
    EXPECT_EQ(b.random().NextU32(), unseeded.NextU32()) << "seeding one world does not reseed the other";
}

TEST(SeparateWorlds, AClockSetOnOneWorldIsThatWorldsAlone) {
    World a, b;
    auto manual = std::make_shared<ManualClock>(DateTime::FromParts(2024, 5, 10, 12, 0, 0));
    a.SetClock(manual);
    // The clock is moved through the test's own pointer after SetClock, and the world sees it:
    // 12:00 plus 3600 s is 13:00.
    manual->Advance(3600);
    EXPECT_EQ(a.clock().Now(), DateTime::FromParts(2024, 5, 10, 13, 0, 0));
    EXPECT_NE(dynamic_cast<SystemClock*>(&b.clock()), nullptr) << "the other world keeps the system clock";

    auto other = std::make_shared<ManualClock>(DateTime::FromParts(2030, 1, 1));
    b.SetClock(other);
    TickBoth(a, b, 5);
    EXPECT_EQ(a.clock().Now().Year(), 2024);
    EXPECT_EQ(b.clock().Now().Year(), 2030);
    // Resetting one world to the system clock must not take the manual clock from the other.
    a.SetClock(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&a.clock()), nullptr);
    EXPECT_EQ(b.clock().Now().Year(), 2030);
}
