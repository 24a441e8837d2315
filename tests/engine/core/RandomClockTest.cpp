/*
 * Checks the engine's sources of chance and time: seeded draws repeat and stay in range, dates
 * survive the trip from parts and back, and a world reads its time through a clock that can be
 * swapped. The random and date tests use plain values, while the clock test goes through a World
 * and keeps its own pointer to the manual clock to move it.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

TEST(Random, SameSeedSameDrawsAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7) << "the integer draw excludes its maximum";
        // Two seeds often agree on one of four values, so a single difference in 1000 rounds is
        // enough.
        differs |= x != c.Range(3, 7);
        const float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty or reversed range returns its first argument, so callers need no check of their
    // own.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(Random, EveryValueOfASmallRangeComesUp) {
    Random r(7);
    int seen[4] = {};
    for (int i = 0; i < 400; ++i) ++seen[r.Range(0, 4)];
    // The average is 100 per value; the fixed seed makes the counts repeatable.
    for (int n : seen) EXPECT_GT(n, 60);
}

TEST(DateTime, PartsRoundTripAcrossCalendarEdges) {
    struct Case {
        // dow counts from Sunday as 0, so 1 January 1970, a Thursday, is 4.
        int y, mo, d, h, mi, s, dow;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, 4},    {2000, 2, 29, 23, 59, 59, 2}, {2026, 12, 23, 9, 30, 0, 3},
        {1969, 12, 31, 12, 0, 0, 3}, {2100, 3, 1, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dow) << t.ToString();
        EXPECT_EQ(t.Date().Hour(), 0);
        EXPECT_EQ(t.Date().Day(), c.d);
    }
    EXPECT_EQ(DateTime::FromParts(2026, 12, 31, 23, 0, 0).AddSeconds(3600).Year(), 2027);
}

TEST(DateTime, RejectsImpossibleParts) {
    EXPECT_TRUE(DateTime::IsValid(2024, 2, 29, 0, 0, 0));
    EXPECT_FALSE(DateTime::IsValid(2023, 2, 29, 0, 0, 0));
    // 1900 divides by 100 but not by 400, so it has no leap day, while 2000 does.
    EXPECT_FALSE(DateTime::IsValid(1900, 2, 29, 0, 0, 0));
    EXPECT_FALSE(DateTime::IsValid(2024, 13, 1, 0, 0, 0));
    EXPECT_FALSE(DateTime::IsValid(2024, 4, 31, 0, 0, 0));
    EXPECT_FALSE(DateTime::IsValid(2024, 1, 1, 24, 0, 0));
    EXPECT_FALSE(DateTime::IsValid(2024, 1, 1, 0, 60, 0));
}

TEST(Clock, ManualClockReplacesTheSystemClockAndCanGoBackwards) {
    World world;
    auto manual = std::make_shared<ManualClock>(DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    world.SetClock(manual);
    EXPECT_EQ(world.clock().Now().Hour(), 12);
    manual->Advance(-7200);
    EXPECT_EQ(world.clock().Now().Hour(), 10);
    // Null brings back the system clock instead of leaving the world without one.
    world.SetClock(nullptr);
    EXPECT_GT(world.clock().Now().Year(), 2000);
}
