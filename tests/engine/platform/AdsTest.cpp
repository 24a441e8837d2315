/*
 * Drives a DesktopAds through load, show, watch and close in a world that is ticked by hand, so a
 * 3 s advert needs no real waiting. The fixture puts the service in the world's Services, adds
 * AdsSystem and initialises the service before a test body runs. A test then loads an advert,
 * ticks past the load time, shows it and ticks again, while the callbacks count what happened. The
 * last test swaps in the null service and expects refusals.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/Services.h"

using namespace engine;

namespace {
constexpr float kFrame = 1 / 60.f;

// What the callbacks of one Show saw, in order.
struct Outcome {
    int rewards = 0;
    int closes = 0;
    int failures = 0;
    bool rewardBeforeClose = false;
};

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ads = std::make_shared<DesktopAds>(DesktopAdsOptions{.advertSeconds = 3, .loadSeconds = 0.5f});
        world.services().SetAds(ads);
        world.AddSystem<AdsSystem>();
        ads->Initialize({"key", "unit-1"}, nullptr);
    }
    // Turns seconds into whole ticks, rounding to the nearest: Run(2.9f) is 174 ticks and
    // Run(0.6f) is 36. A bare cast could lose a tick when the float product lands just under a
    // whole number.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world.Tick(kFrame);
    }
    void LoadAndWait() {
        bool loaded = false;
        ads->Load([&loaded](bool ok) { loaded = ok; });
        // 0.6 s is a little more than the 0.5 s load time set in SetUp, so the callback has fired
        // by the check below.
        Run(0.6f);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(ads->IsReady());
    }
    void Show(Outcome& o) {
        // The callbacks may run in a later tick, long after this helper has returned, so the
        // Outcome passed in must outlive the advert.
        Outcome* p = &o;
        ads->Show(
            "Shipper", [p] { ++p->rewards; },
            [p] {
                ++p->closes;
                p->rewardBeforeClose = p->rewards > 0;
            },
            [p] { ++p->failures; });
    }

    World world;
    std::shared_ptr<DesktopAds> ads;
};
}  // namespace

TEST_F(AdsTest, RewardOnlyWhenWatchedToTheEndOnUnscaledTime) {
    LoadAndWait();
    Outcome o;
    Show(o);
    world.time().timeScale = 0;  // what the game does while the advert is on screen
    const double gameTime = world.time().time;
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_FALSE(ads->IsReady()) << "the advert is used up by showing it";
    EXPECT_FLOAT_EQ(ads->RemainingSeconds(), 3);

    Run(2.9f);
    EXPECT_TRUE(ads->IsShowing()) << "paused game time must not stop the advert clock";
    // 174 ticks leave about 0.1 s of the 3 s; the tolerance is slightly wider than one tick of
    // 0.0167 s.
    EXPECT_NEAR(ads->RemainingSeconds(), 0.1f, 0.02f);
    EXPECT_EQ(o.rewards, 0);
    EXPECT_EQ(world.time().time, gameTime) << "scaled time really stood still";

    Run(0.2f);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(o.rewards, 1);
    EXPECT_EQ(o.closes, 1) << "closed after the reward, as a real network reports it";
    EXPECT_TRUE(o.rewardBeforeClose);
    EXPECT_EQ(o.failures, 0);
    Run(5);
    EXPECT_EQ(o.rewards, 1) << "granted once";
}

TEST_F(AdsTest, ClosingEarlyGrantsNothing) {
    LoadAndWait();
    Outcome o;
    Show(o);
    Run(2.5f);
    ads->Close();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(o.closes, 1);
    Run(5);
    EXPECT_EQ(o.rewards, 0);
    ads->Close();  // a second press is harmless
    EXPECT_EQ(o.closes, 1);
}

TEST_F(AdsTest, NothingLoadedFailsAtOnceAndChangesNothing) {
    Outcome o;
    Show(o);
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(o.rewards + o.closes, 0);
    EXPECT_FALSE(ads->IsShowing());

    LoadAndWait();
    Outcome first, second;
    Show(first);
    Show(second);  // a second request while one is on screen
    EXPECT_EQ(second.failures, 1);
    Run(3.1f);
    EXPECT_EQ(first.rewards, 1);
    EXPECT_EQ(second.rewards, 0);
}

TEST_F(AdsTest, ReportsTheImpressionsRevenueAndLoadsAgainFromTheCloseCallback) {
    std::vector<AdRevenue> paid;
    ads->SetRevenueCallback([&paid](const AdRevenue& r) { paid.push_back(r); });
    LoadAndWait();
    bool reloaded = false;
    // A raw pointer is enough because the fixture keeps the service alive; a shared_ptr captured
    // in a callback the service stores would make it own itself.
    DesktopAds* a = ads.get();
    ads->Show(
        "Lucky_Wheel", nullptr, [a, &reloaded] { a->Load([&reloaded](bool ok) { reloaded = ok; }); },
        nullptr);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].unit, "unit-1");
    EXPECT_EQ(paid[0].placement, "Lucky_Wheel");
    EXPECT_EQ(paid[0].format, "REWARDED");
    EXPECT_GT(paid[0].value, 0);

    Run(3.1f);
    // The advert ends after about 180 of these 186 ticks, so the load started by the close
    // callback has had roughly 0.1 s of its 0.5 s.
    EXPECT_FALSE(reloaded);
    Run(0.6f);
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(ads->IsReady());
}

TEST_F(AdsTest, NullAdsInitialisesButNeverHasAnAdvert) {
    world.services().SetAds(nullptr);
    Ads& null = world.services().ads();
    // Starts as true, so the false expected below can come only from the callback.
    bool initialised = false, loaded = true;
    null.Initialize({}, [&] { initialised = true; });
    null.Load([&](bool ok) { loaded = ok; });
    EXPECT_TRUE(initialised);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(null.IsReady());
    int failed = 0, rewarded = 0;
    null.Show(
        "x", [&] { ++rewarded; }, nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewarded, 0);
}
