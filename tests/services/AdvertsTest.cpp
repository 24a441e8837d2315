// The rewarded advert as every feature gets it through ShowRewardedAdvert: the
// load retry ladder, the pause while it shows, and grants only for a confirmed
// reward of a claim still pending.
#include <cmath>

#include "ServicesTestEnv.h"
#include "foundation/RewardedAdvert.h"

using servicestest::Env;

namespace {

// Plays the advert network's part through ads and counts in paid and failed how the requests made
// by Ask end. Each test calls Build itself, so the first load is still unanswered when its own
// steps begin.
class Adverts : public Env {
  protected:
    // An advert loaded and waiting to be asked for.
    void Ready() {
        // Answers the load already under way, so Build, a retry or the end of the last advert must
        // have asked for one first.
        ads->AnswerLoad(true);
        ASSERT_TRUE(Ads().IsReady());
    }
    RewardClaim Ask() {
        // The callbacks hold the counters' addresses and can run long after Ask returns. Env drops
        // the world in TearDown, while the counters still exist.
        int* p = &paid;
        int* f = &failed;
        return ShowRewardedAdvert(
            Ads(), [p] { ++*p; }, [f] { ++*f; });
    }
    int paid = 0;
    int failed = 0;
};

TEST_F(Adverts, FailedLoadsWaitTwoFourEightSixteenThirtyTwoThenASuccessStartsTheLadderAgain) {
    Build();
    ASSERT_EQ(ads->loads, 1) << "the first advert loads at start";
    // The load count starts at 1, so before the nth retry it equals n. For failure 3 the delay is
    // 2^3 = 8 s: after 7.9 s the count is still 3, and 0.2 s later it is 4.
    for (int failure = 1; failure <= 5; ++failure) {
        ads->AnswerLoad(false);
        const float delay = std::exp2(static_cast<float>(failure));
        EXPECT_FLOAT_EQ(adverts->retryIn(), delay) << "after failure " << failure;
        Wait(delay - 0.1f);
        EXPECT_EQ(ads->loads, failure) << "not before " << delay << " s";
        Wait(0.2f);
        EXPECT_EQ(ads->loads, failure + 1) << "after " << delay << " s";
    }
    Ready();
    EXPECT_EQ(adverts->retryAttemptReward, 0);
    Ask();
    ads->Hide();  // the next advert loads ... and fails: the ladder starts at 2 s again
    ads->AnswerLoad(false);
    EXPECT_FLOAT_EQ(adverts->retryIn(), 2.0f);
}

TEST_F(Adverts, TheWaitStopsGrowingAtSixtyFourSeconds) {
    // The wait is 2 to the power of the failures, with the power held at 6. Failure 7 therefore
    // gives 64 and not 128, and a long run without a network cannot push the next try out of
    // reach.
    const struct {
        int failures;
        float seconds;
    } cases[] = {{1, 2}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(AdsManager::RetryDelay(c.failures), c.seconds) << c.failures;
}

TEST_F(Adverts, AnAdvertWhileItShowsHoldsTheGameStillAndTheGameRunsAgainHoweverItEnds) {
    enum class End { WatchedThenHidden, ClosedEarly, DisplayFailed };
    // An advert closed early runs neither callback: no reward was reported, yet the display did
    // not fail.
    const struct {
        End end;
        int paid;
        int failed;
    } cases[] = {{End::WatchedThenHidden, 1, 0}, {End::ClosedEarly, 0, 0}, {End::DisplayFailed, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        // Build renews the session but not the fixture's counters, so each case clears them
        // itself.
        paid = failed = 0;
        Build();
        Ready();
        ASSERT_NE(Ask(), 0u);
        EXPECT_EQ(world->time().timeScale, 0.0f);
        EXPECT_TRUE(adverts->adShowing);
        Tick(10);
        EXPECT_EQ(world->time().timeScale, 0.0f) << "still showing";
        // The same ScriptedAds serves all three cases and its count keeps rising, so the check is
        // against the count just before the end.
        const int loadsBefore = ads->loads;
        if (c.end == End::WatchedThenHidden) ads->Reward();
        if (c.end == End::DisplayFailed)
            ads->FailDisplay();
        else
            ads->Hide();
        EXPECT_EQ(world->time().timeScale, 1.0f);
        EXPECT_FALSE(adverts->adShowing);
        EXPECT_EQ(ads->loads, loadsBefore + 1) << "the next advert loads";
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(failed, c.failed);
    }
}

TEST_F(Adverts, ARewardReportedTwiceForOneViewPaysOnce) {
    Build();
    Ready();
    Ask();
    // ScriptedAds passes on both reports. The first settles the claim, so the second finds nothing
    // left to pay.
    ads->Reward();
    ads->Reward();
    ads->Hide();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Events().CountOf("Show_RewardAds"), 2) << "each report is still logged";
}

TEST_F(Adverts, ARewardArrivingAfterItsOfferWentAwayPaysNothing) {
    Build();
    Ready();
    RewardClaim claim = Ask();
    // The session's Ads is a front placed before the ScriptedAds given to Build, and the front is
    // what knows which claims are pending.
    ASSERT_TRUE(dynamic_cast<RewardedAdvertFront&>(Ads()).IsPending(claim));
    ForfeitRewardedAdvert(Ads(), claim);  // the popup closed by Back while the advert played
    // The claim is taken by reference and zeroed, the same value a refused request returns, so its
    // holder no longer has a claim to give up.
    EXPECT_EQ(claim, 0u);
    ads->Reward();
    ads->Hide();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(world->time().timeScale, 1.0f);

    // The next request is a claim of its own and pays.
    Ready();
    Ask();
    ads->Reward();
    EXPECT_EQ(paid, 1);
}

TEST_F(Adverts, ARewardArrivingAfterTheMapSwitchedPaysNothing) {
    // Must be set before Build, which adds the scene controller only when this is true.
    withScenes = true;
    Build();
    Ready();
    Ask();  // a build slot's free offer: the slot goes with its map
    scenes->mapSwitching.Emit();
    ads->Reward();
    ads->Hide();
    EXPECT_EQ(paid, 0);
}

TEST_F(Adverts, AskingWithNothingReadyGrantsNothingAndChangesNothing) {
    Build();
    // The load begun by Build has not been answered, so the request is refused with claim 0, and
    // the failure callback has already run when Ask returns.
    EXPECT_EQ(Ask(), 0u);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(adverts->adShowing);
}

TEST_F(Adverts, EveryPaidImpressionIsLoggedWithItsRevenue) {
    Build();
    Ready();
    Ask();
    // ScriptedAds reports its revenue inside Show, so the impression is logged with no reward or
    // close needed.
    ASSERT_EQ(Events().CountOf("ad_impression"), 1);
    const auto& e = Events().events().back();
    ASSERT_EQ(e.params.size(), 6u);
    const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(e.params[i].name, names[i]);
    EXPECT_EQ(std::get<double>(e.params[4].value), 0.02);
    EXPECT_EQ(std::get<std::string>(e.params[5].value), "USD");
}

}  // namespace
