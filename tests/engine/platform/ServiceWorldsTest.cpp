// Each world has its own platform services: what one logs, plays or shows the
// other never sees, desktop lines carry their own world's clock, and an
// advert passes only with its own world's frames.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"

using namespace engine;
using platformtest::ReadLines;
using platformtest::TempDir;

TEST(ServicesOfTwoWorlds, WhatOneWorldSendsTheOtherNeverSees) {
    World a, b;
    a.services().analytics().LogEvent("level_up");
    a.services().attribution().TrackEvent("tutorial_done");
    a.services().haptics().Play(HapticKind::Light);
    a.services().reviewPrompt().Request();
    b.services().analytics().LogEvent("shop_open");

    // The services are handed out as interfaces, so the casts are what reach the counters of the
    // Null types. Being reference casts, they throw std::bad_cast, which fails the test, if a new
    // world starts with another implementation.
    const auto& analyticsA = dynamic_cast<const NullAnalytics&>(a.services().analytics());
    const auto& analyticsB = dynamic_cast<const NullAnalytics&>(b.services().analytics());
    // Each event is sent to one world only, so its count must be 1 there and 0 in the other; a
    // recorder shared by both worlds would give 1 in both places.
    EXPECT_EQ(analyticsA.CountOf("level_up"), 1);
    EXPECT_EQ(analyticsA.CountOf("shop_open"), 0);
    EXPECT_EQ(analyticsB.CountOf("level_up"), 0);
    EXPECT_EQ(analyticsB.CountOf("shop_open"), 1);
    EXPECT_EQ(dynamic_cast<const NullAttribution&>(b.services().attribution()).CountOf("tutorial_done"), 0);
    EXPECT_EQ(dynamic_cast<const NullHaptics&>(a.services().haptics()).Total(), 1);
    EXPECT_EQ(dynamic_cast<const NullHaptics&>(b.services().haptics()).Total(), 0);
    EXPECT_EQ(dynamic_cast<const NullReviewPrompt&>(b.services().reviewPrompt()).requests(), 0);

    // Comparing addresses proves that b hands out this very object, while a, whose service was not
    // touched, does not.
    auto scripted = std::make_shared<NullAnalytics>();
    b.services().SetAnalytics(scripted);
    EXPECT_EQ(&b.services().analytics(), scripted.get());
    EXPECT_NE(&a.services().analytics(), scripted.get()) << "setting one world's service sets no other's";
}

TEST(ServicesOfTwoWorlds, DesktopLinesCarryTheirOwnWorldsClock) {
    TempDir dirA, dirB;
    World a, b;
    a.SetClock(std::make_shared<ManualClock>(DateTime::FromParts(2024, 5, 1, 10, 0, 0)));
    b.SetClock(std::make_shared<ManualClock>(DateTime::FromParts(2030, 1, 2, 3, 4, 5)));
    // One options object serves both worlds, so dataDir has to be changed between the two
    // installs. The file names are the same in both folders, and only the folder tells whose lines
    // are whose.
    DesktopServicesOptions options;
    options.dataDir = dirA.path();
    a.services().InstallDesktop(options);
    options.dataDir = dirB.path();
    b.services().InstallDesktop(options);
    a.services().analytics().LogEvent("hello");
    b.services().analytics().LogEvent("hello");
    // A clock put in after the services were installed is the one they read.
    a.SetClock(std::make_shared<ManualClock>(DateTime::FromParts(2024, 5, 1, 11, 0, 0)));
    // Sent after a's clock was replaced, so its line must say 11:00, while the analytics line
    // written before that keeps 10:00.
    a.services().attribution().TrackEvent("abc123");

    const auto linesA = ReadLines(dirA / "analytics.jsonl");
    const auto linesB = ReadLines(dirB / "analytics.jsonl");
    // The size checks are fatal because the lines below index element 0, which an empty vector
    // does not have.
    ASSERT_EQ(linesA.size(), 1u);
    ASSERT_EQ(linesB.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(linesA[0])["time"], "2024-05-01 10:00:00");
    EXPECT_EQ(nlohmann::json::parse(linesB[0])["time"], "2030-01-02 03:04:05");
    const auto attributionA = ReadLines(dirA / "attribution.jsonl");
    ASSERT_EQ(attributionA.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(attributionA[0])["time"], "2024-05-01 11:00:00");
    // b tracked nothing, and ReadLines gives an empty list both for an empty file and for one that
    // was never made.
    EXPECT_TRUE(ReadLines(dirB / "attribution.jsonl").empty());
}

TEST(ServicesOfTwoWorlds, AnAdvertLoadsOnlyWithItsOwnWorldsFrames) {
    World ticked, idle;
    // Both worlds are set up alike, so the number of frames each one gets is the only difference
    // between them.
    for (World* w : {&ticked, &idle}) {
        w->services().SetAds(std::make_shared<DesktopAds>(DesktopAdsOptions{.loadSeconds = 0.5f}));
        w->AddSystem<AdsSystem>();
        w->services().ads().Initialize({"key", "unit"}, nullptr);
        w->services().ads().Load(nullptr);
    }
    // Forty frames of 1/60 s are about 0.67 s, past the 0.5 s load time; the single frame of the
    // idle world is about 0.017 s.
    for (int i = 0; i < 40; ++i) ticked.Tick(1 / 60.f);
    idle.Tick(1 / 60.f);
    EXPECT_TRUE(ticked.services().ads().IsReady());
    EXPECT_FALSE(idle.services().ads().IsReady()) << "one frame of its own is not half a second";
}
