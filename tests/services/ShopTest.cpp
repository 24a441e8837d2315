// The shop's rules: money scaled by the unlocked maps, packs only for gems
// enough, three claims a day per offer and the daily reset.
#include <limits>

#include "ServicesTestEnv.h"
#include "foundation/StoreKey.h"

using servicestest::At;
using servicestest::Env;

namespace {

// Fixture that adds a full claim to the shared environment: request, advert if the slot needs one,
// reward, close. The assertion inside the helper returns from the helper alone, so a refused claim
// marks the test failed but the test body goes on.
class Shop : public Env {
  protected:
    // Claims slot `slot` once, watching the advert when it takes one.
    void ClaimWatching(int slot) {
        // Read before the claim, because claiming moves the slot on and the next stage may need an
        // advert.
        const bool free = shop->IsFreeClaim(slot);
        if (!free) ads->AnswerLoad(true);
        ASSERT_TRUE(shop->ClaimOffer(slot));
        if (free) return;
        // The reward has to come before the close: an advert hidden without it leaves the stage
        // where it was.
        ads->Reward();
        ads->Hide();
    }
};

TEST_F(Shop, MoneyDoublesWithEveryUnlockedMapRoundedHalvesToEvenAndHeldInRange) {
    Build();
    const struct {
        int unlocked;
        float multiplier;
        int money;
    } cases[] = {{0, 1000, 1000}, {2, 1000, 4000}, {0, 2.5f, 2},
                 {0, 3.5f, 4},    {1, 1.25f, 2},   {40, 1000, std::numeric_limits<int>::max()}};
    // The factor is two to the power of the unlocked maps: 1000 with 2 maps is 1000 x 4 = 4000.
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and 1.25 doubled once is
    // 2.5, again 2. Forty doublings overflow an int and stop at its maximum.
    for (const auto& c : cases) {
        maps->MapUnlockMax = c.unlocked;
        EXPECT_EQ(shop->CalculateMoney(c.multiplier), c.money) << c.unlocked << " maps, x" << c.multiplier;
    }
}

TEST_F(Shop, APackIsSoldOnlyForGemsEnough) {
    Build();
    // One gem short of the price; the gem added below makes exactly 20, which must be enough and
    // leave nothing.
    wallet->ChangeGem(19, false);
    EXPECT_FALSE(shop->BuyMoney(0));
    EXPECT_EQ(wallet->GetGem(), 19);
    const int money = wallet->GetMoney();
    wallet->ChangeGem(1, false);
    EXPECT_TRUE(shop->BuyMoney(0));
    EXPECT_EQ(wallet->GetGem(), 0);
    EXPECT_EQ(wallet->GetMoney(), money + 1000);
}

TEST_F(Shop, AFourthClaimIsRefusedAndTheDailyResetStartsEveryOfferAgain) {
    Build();
    EXPECT_TRUE(requests->IsNoticeOn(Notice::Shop)) << "the free claim waits";
    for (int claim = 0; claim < 3; ++claim) ClaimWatching(0);
    EXPECT_FALSE(requests->IsNoticeOn(Notice::Shop));
    // A second slot is moved off stage 0 so that the reset has more than one offer to restart. It
    // pays gems, so the money below comes from slot 0 alone: 500, 1000 and 2000 for its three
    // stages.
    ClaimWatching(1);
    EXPECT_EQ(shop->Stage(0), 3);
    EXPECT_EQ(wallet->GetMoney(), 500 + 1000 + 2000);

    // A refused claim must not even ask for an advert, so the load count has to stand still.
    const int loads = ads->loads;
    EXPECT_FALSE(shop->ClaimOffer(0)) << "sold out for today";
    EXPECT_EQ(ads->loads, loads);
    EXPECT_EQ(wallet->GetMoney(), 3500);

    clock->Set(At(11, 0, 0));  // midnight: the stored reset time
    Wait(1.5f);
    for (int slot = 0; slot < ShopController::kSlots; ++slot) EXPECT_EQ(shop->Stage(slot), 0) << slot;
    EXPECT_TRUE(requests->IsNoticeOn(Notice::Shop)) << "the free claim is back";
    EXPECT_GT(shop->SecondsToReset(), 0);
    // The next reset is stored as the midnight after the one just reached, month first: from the
    // 11th to the 12th of May.
    EXPECT_EQ(store->GetString(StoreKey::DailyOfferReset, ""), "05/12/2024 00:00:00");
}

TEST_F(Shop, AnOfferGrantsItsRewardAndLogsTheFeatureOfItsCurrency) {
    Build();
    ClaimWatching(0);  // money, free
    ClaimWatching(1);  // gems
    ClaimWatching(2);  // tokens
    ClaimWatching(2);  // a skin, by its index: nothing logged
    EXPECT_EQ(wallet->GetGem(), 5);
    EXPECT_EQ(wallet->TalentToken(), 1);
    EXPECT_TRUE(store->GetBool(StoreKey::UnlockedSkinId(3)));
    EXPECT_EQ(Events().CountOf("RewardAds_Money_In_Shop"), 1);
    EXPECT_EQ(Events().CountOf("RewardAds_Gem_In_Shop"), 1);
    EXPECT_EQ(Events().CountOf("RewardAds_Token_In_Shop"), 1);
    // Four claims but three adverts, as the first was free. The skin's advert is counted here
    // although it logs no feature of its own.
    EXPECT_EQ(Events().CountOf("Show_RewardAds"), 3);
}

TEST_F(Shop, AnOfferWhoseAdvertIsNotWatchedKeepsItsStage) {
    Build();
    ClaimWatching(0);
    ads->AnswerLoad(true);
    ASSERT_TRUE(shop->ClaimOffer(0));
    ads->Hide();  // closed early
    EXPECT_EQ(shop->Stage(0), 1);
    // Giving up the pending claim pays nothing: the balance is still the 500 of the free first
    // stage.
    shop->ForfeitClaim();
    EXPECT_EQ(wallet->GetMoney(), 500);
}

TEST_F(Shop, TheCountdownReadsMinutesAndSecondsUnderAnHour) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{59, "0m 59s"}, {303, "5m 3s"}, {3600, "1h 0m"}, {11520, "3h 12m"}};
    // The format changes at exactly 3600 seconds. Below it 303 is 5 x 60 + 3, written without
    // padding as "5m 3s"; from there on 11520 is 3 x 3600 + 12 x 60, or "3h 12m".
    for (const auto& c : cases) EXPECT_EQ(ShopController::ResetText(c.seconds), c.text);
}

}  // namespace
