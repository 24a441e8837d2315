// Upward news: subscribers are called in a fixed order, and leaving mid-raise is safe.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Signal.h"

namespace {

TEST(Signal, SubscribersHearInTheOrderTheyConnected) {
    engine::Signal<int> changed;
    std::vector<int> heard;
    changed.Connect([&heard](int v) { heard.push_back(v); });
    // The second handler stores ten times the value, so {3, 30} pins the order as well as the two
    // calls.
    changed.Connect([&heard](int v) { heard.push_back(v * 10); });
    changed.Emit(3);
    EXPECT_EQ(heard, (std::vector<int>{3, 30}));
}

TEST(Signal, OneThatLeavesWhileRaisedIsSkippedAndNewcomersWait) {
    engine::Signal<> ping;
    int first = 0, second = 0, late = 0;
    // Declared ahead of the first lambda, which captures it by reference; the real id arrives from
    // the second Connect, before the first Emit.
    engine::Signal<>::Connection secondId = 0;
    ping.Connect([&] {
        ++first;
        ping.Disconnect(secondId);
        ping.Connect([&] { ++late; });
    });
    secondId = ping.Connect([&] { ++second; });
    ping.Emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "disconnected before its turn";
    EXPECT_EQ(late, 0) << "connected during the raise: heard from the next one";
    // This raise runs the first handler again, which connects another newcomer, yet late is 1 and
    // not 2 because that one waits in turn.
    ping.Emit();
    EXPECT_EQ(late, 1);
}

TEST(Signal, AScopedConnectionLeavesWithItsOwner) {
    engine::Signal<int> changed;
    int heard = 0;
    {
        engine::ScopedConnection<int> c(changed, [&heard](int) { ++heard; });
        changed.Emit(1);
    }
    changed.Emit(2);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(changed.empty());
}

}  // namespace
