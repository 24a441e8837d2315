// Build slots: money flows in while the player stands on the slot, partial
// payments survive stepping off and restarts, the free offer, the locked face.
#include <algorithm>

#include "UpgradeTestEnv.h"
#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "foundation/StoreKey.h"

namespace {

using upgradetest::Env;

// Plays build slots frame by frame with the player walking on and off them. A test either starts
// an offer with its own numbers through OfferPaid, or lets the station control prepare it from the
// map's prices and the saved game. slot->Price is the amount still owed: it falls with each
// payment, is kept in the store, and the station is built shortly after it reaches zero. Free
// offers follow the other path, where standing on the slot leads to an advert instead of payments.
class Slot : public Env {
  protected:
    // Has to be the very key the slot uses, since tests both plant a payment under it and read the
    // slot's own writes back.
    std::string PaymentKey() const { return StoreKey::MachineSlotPayment("Fryer", 1, 0, 3); }
    // Offers the slot with a price and rate of our own.
    void OfferPaid(int price, int rate) {
        // Price and rate are in place before the offer starts, and the tick lets the slot take it
        // up before the player arrives.
        slot->gameObject()->SetActive(true);
        slot->Price = price;
        slot->TransferRate = rate;
        slot->StartUpgradeNormal();
        Tick();
    }
    // The player's balance after each payment, until `seconds` pass.
    std::vector<int> WatchPayments(float seconds) {
        // Collects the size of each drop in slot->Price, at most one entry per frame; it does not
        // collect balances. Drops before the call are missed, so it must start before the first
        // payment.
        std::vector<int> paid;
        int last = slot->Price;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Tick();
            if (slot->Price != last) paid.push_back(last - slot->Price);
            last = slot->Price;
        }
        return paid;
    }
};

TEST_F(Slot, PaidInSmallAmountsItBuildsTheStationAtItsFirstLevel) {
    // Must be stored before the spot is prepared, because preparing it reads the rest still owed.
    store->SetInt(PaymentKey(), 400);  // something was paid before
    control->PrepareUpgradeSpot(0, 0, 0, false);
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(control->newPrice, map->prices.GetPrice(1.0f, 0, 0));
    // The rate is 5% of the full price, not of the rest, rounded down but at least 1: a price of
    // 90 gives 4, and 15 gives 0.75, so 1.
    EXPECT_EQ(slot->TransferRate, std::max(1, static_cast<int>(std::floor(0.05f * control->newPrice))));
    EXPECT_EQ(slot->Price, 400);
    EXPECT_EQ(Find<engine::WorldLabel>("Fryer/Slot/Paid/Desc")->text, "Unlock");
    // A fixed rate makes the count predictable: 400 owed at 50 a time is 8 payments.
    slot->TransferRate = 50;

    resources->Money = 1000;
    WalkTo(SlotPos());
    const std::vector<int> paid = WatchPayments(2.0f);
    ASSERT_EQ(paid.size(), 8u);
    for (int p : paid) EXPECT_EQ(p, 50);
    // The build follows on a tick after the last payment, so a little more time is needed.
    TickSeconds(0.2f);
    EXPECT_EQ(resources->Money, 600);
    EXPECT_EQ(control->indexCurrentBuff, 0);
    EXPECT_TRUE(fryer->Unlocked);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->GetInt(PaymentKey(), -1), 0);
    EXPECT_FLOAT_EQ(fryer->timeToProcess, 3.0f);
    EXPECT_TRUE(world->Find("Fryer/Visual/Lv0")->activeSelf());
    EXPECT_EQ(Find<engine::MeshRenderer>("Fryer/Visual/Lv0")->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(reported[static_cast<size_t>(DailyTaskType::UpgradeLocation)], 1);
    EXPECT_EQ(player->currentUpgradeLocationSlot, nullptr);
}

TEST_F(Slot, MoneyRunningOutPausesThePaymentAndMoreMoneyResumesIt) {
    OfferPaid(1000, 50);
    resources->Money = 120;
    WalkTo(SlotPos());
    // The last payment is cut to what the player has: 120 goes as 50, 50 and 20, leaving 1000 -
    // 120 = 880 owed.
    EXPECT_EQ(WatchPayments(2.0f), (std::vector<int>{50, 50, 20}));
    EXPECT_EQ(slot->Price, 880);
    EXPECT_EQ(resources->Money, 0);
    EXPECT_EQ(store->GetInt(PaymentKey()), 880);
    EXPECT_TRUE(slot->isTransfer);  // still standing there, waiting

    resources->Money = 500;
    TickSeconds(0.5f);
    EXPECT_LT(slot->Price, 880);
    // How many payments fit in half a second is left open. Each must be a full 50 again, and the
    // balance must fall by exactly what the debt does.
    EXPECT_EQ((880 - slot->Price) % 50, 0);
    EXPECT_EQ(resources->Money, 500 - (880 - slot->Price));
}

TEST_F(Slot, ARestBelowTheRateIsTakenInOneTickAndCompletesOnTheNext) {
    OfferPaid(30, 50);
    resources->Money = 1000;
    WalkTo(SlotPos());
    EXPECT_EQ(WatchPayments(1.0f), (std::vector<int>{30}));
    EXPECT_EQ(resources->Money, 970);
    EXPECT_EQ(control->indexCurrentBuff, 0);
}

TEST_F(Slot, WalkingAwayKeepsThePartialPaymentAcrossARestart) {
    control->PrepareUpgradeSpot(0, 0, 0, false);
    slot->Price = 1000;
    slot->TransferRate = 100;
    resources->Money = 250;
    WalkTo(SlotPos());
    // One second is enough to use up the 250 at 100 a time, as 100, 100 and 50, so 750 is still
    // owed.
    TickSeconds(1.0f);
    EXPECT_EQ(slot->Price, 750);
    WalkTo(AwayPos());
    EXPECT_FALSE(slot->isTransfer);
    // The player gets money only after leaving, so an unchanged price is due to the distance and
    // not to an empty wallet.
    resources->Money = 1000;
    TickSeconds(1.0f);
    EXPECT_EQ(slot->Price, 750);  // nothing flows from afar
    EXPECT_EQ(store->GetInt(PaymentKey()), 750);

    // This replaces control and slot as well, so the lines below look at new objects that know the
    // payment only through the store.
    NewWorld();  // same saved game
    control->PrepareUpgradeSpot(0, 0, 0, false);
    EXPECT_EQ(slot->Price, 750);
    EXPECT_EQ(Find<engine::WorldLabel>("Fryer/Slot/Paid/Price")->text, StringFormats::ShortNumberText(750));
}

TEST_F(Slot, SteppingOffRightAfterTheLastPaymentStillCompletesTheSlot) {
    OfferPaid(30, 50);
    resources->Money = 1000;
    WalkTo(SlotPos());
    // Stops in the very frame the debt reaches zero, before the tick that would complete the slot;
    // the limit of 120 frames keeps a failure from looping forever.
    for (int f = 0; f < 120 && slot->Price > 0; ++f) Tick();
    ASSERT_EQ(slot->Price, 0);
    slot->CancelTransfer();  // the player leaves before the completing tick
    EXPECT_EQ(control->indexCurrentBuff, 0);
    EXPECT_EQ(resources->Money, 970);
}

TEST_F(Slot, AFreeOfferTurnsIntoAPaidOneAfterFortySeconds) {
    slot->gameObject()->SetActive(true);
    slot->Price = 500;
    slot->StartUpgradeFree();
    EXPECT_TRUE(world->Find("Fryer/Slot/Free")->activeSelf());
    EXPECT_FALSE(world->Find("Fryer/Slot/Paid")->activeSelf());
    TickSeconds(20.0f);
    // Half of the 40 seconds is half of the circle; one degree of tolerance is about 0.11 s.
    EXPECT_NEAR(slot->progressArc, 180.0f, 1.0f);
    TickSeconds(20.5f);
    EXPECT_FALSE(slot->isFree);
    EXPECT_TRUE(world->Find("Fryer/Slot/Paid")->activeSelf());
    EXPECT_FALSE(world->Find("Fryer/Slot/Free")->activeSelf());
    EXPECT_EQ(ads->shown, 0);
}

TEST_F(Slot, StandingOnTheFreeOfferOffersTheAdvertAndWatchingItBuilds) {
    store->SetInt(PaymentKey(), 300);
    control->PrepareUpgradeSpot(0, 0, 0, true);
    ASSERT_TRUE(slot->isFree);
    // Stops as soon as the player is registered on the slot, so the waiting time below is counted
    // from stepping on and not from reaching the middle.
    WalkTo(SlotPos(), [this] { return player->currentUpgradeLocationSlot == slot; });
    EXPECT_EQ(player->currentUpgradeLocationSlot, slot);
    // The two waits bracket the delay before the advert: none after 0.6 s, one by 1.0 s.
    TickSeconds(0.6f);
    EXPECT_EQ(ads->shown, 0);
    TickSeconds(0.4f);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(control->indexCurrentBuff, 0);
    EXPECT_TRUE(map->offers.freeUpgrade);
    // The 300 still owed is cleared too, so the old rest does not carry over once the station is
    // built.
    EXPECT_EQ(store->GetInt(PaymentKey(), -1), 0);
    EXPECT_EQ(resources->Money, 0);
}

TEST_F(Slot, AFreeOfferNotWatchedToTheEndChangesNothing) {
    ads->watch = false;
    control->PrepareUpgradeSpot(0, 0, 0, true);
    WalkTo(SlotPos());
    TickSeconds(1.0f);
    EXPECT_EQ(ads->shown, 1);
    // -1 means the station is not built yet; level 0 is the first built one.
    EXPECT_EQ(control->indexCurrentBuff, -1);
    EXPECT_FALSE(map->offers.freeUpgrade);
}

TEST_F(Slot, ALockedZoneShowsItsFundingLevelAndTakesNoMoney) {
    map->funding.currentFundingLevel = 2;
    // Group 1 is the zone under test, so the list needs two entries.
    map->fundingRevealGroup.resize(2);
    map->fundingRevealGroup[1].fundingLevelUnlock = 5;
    control->PrepareExpandingZone(1, false);
    EXPECT_TRUE(slot->expandZone);
    EXPECT_TRUE(world->Find("Fryer/Slot/Locked")->activeSelf());
    EXPECT_EQ(Find<engine::WorldLabel>("Fryer/Slot/Locked/Level")->text, "5");
    EXPECT_TRUE(map->offers.currentUpgradableLocation.empty());

    // There is plenty of money, so an unchanged balance can only come from the lock.
    resources->Money = 1000;
    WalkTo(SlotPos());
    TickSeconds(2.0f);
    EXPECT_EQ(resources->Money, 1000);
    engine::Object* bubble = world->Find("Player/Bubble");
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(Find<engine::WorldLabel>("Player/Bubble/Desc")->text, "Reach funding level 5 to unlock");
    EXPECT_NEAR(bubble->transform.localScale().x, 0.8f, 1e-4f);
    WalkTo(AwayPos());
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(Slot, AnOpenZoneIsOfferedAtItsPriceAndListedAsUpgradable) {
    // Exactly the required level, which checks that reaching it is enough.
    map->funding.currentFundingLevel = 5;
    map->fundingRevealGroup.resize(2);
    map->fundingRevealGroup[1].fundingLevelUnlock = 5;
    control->PrepareExpandingZone(1, false);
    EXPECT_FALSE(slot->expandZone);
    EXPECT_TRUE(world->Find("Fryer/Slot/Paid")->activeSelf());
    EXPECT_EQ(slot->Price, map->prices.GetPriceOfExpandingZone(1));
    ASSERT_EQ(map->offers.currentUpgradableLocation.size(), 1u);
    EXPECT_EQ(map->offers.currentUpgradableLocation[0], fryer);
}

}  // namespace
