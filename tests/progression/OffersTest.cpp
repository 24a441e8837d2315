// Which slots are on offer: rebuilding at start, completing steps and zones,
// the prices, the build notice and the compass.
#include "ProgressionTestEnv.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"

namespace {

// Drives the map controller's offers, prices and notices on a small map of two groups and two
// zones, while FakeSlots counts what each station was asked. Saved progress has to be in the store
// before Build, because the waking controller reads it and makes the first offers. From then on a
// test reports a purchase with GetBuffForLocation, which records it in the store, and calls
// GetNextUpgrade to advance the step and make new offers. Store and slot log both outlive a world,
// so a second Build in one test acts as a restart.
class Offers : public progressiontest::Env {
  protected:
    // Group 0: step 0 = {a, b}, step 1 = {c}. Group 1 (behind zone 1): step 0 = {d}. Zones 0 and 1: z0, z1.
    MapController* Build() {
        // The new world must exist before the stations, which it owns. Pointers from an earlier
        // Build are dead from here on.
        NewWorld(progressiontest::Fixtures());
        a = MakeStation("A"), b = MakeStation("B"), c = MakeStation("C"), d = MakeStation("D");
        z0 = MakeStation("Zone0"), z1 = MakeStation("Zone1");
        // The lambda fills the tables while the controller's object is still inactive, so the
        // first offers already see both groups and zones.
        return mc = Controller([this](MapController& m) {
                   locationListQueue g0;
                   g0.locationsGroup = {UpgradeLocation{{a, b}}, UpgradeLocation{{c}}};
                   locationListQueue g1;
                   g1.locationsGroup = {UpgradeLocation{{d}}};
                   // Group 1 branches off group 0 at node 2, so its prices build on curve(2) = 20.
                   g1.keyUnlockGroup = 0;
                   g1.keyUnlockNode = 2;
                   m.GroupLocationUpgrade = {g0, g1};
                   m.fundingRevealGroup = {FundingLevelRevealLocation{z0, 0},
                                           FundingLevelRevealLocation{z1, 0}};
                   m.prices.calculatorData.baseCost = 10;
                   m.prices.calculatorData.factorSets = {
                       UpgradeFactorSet{-1, 5, 100, 1000000000}};  // 10 + 5n, cubic term tiny
               });
    }
    // The "(absent)" default tells a list that was never written from one emptied to "/". This key
    // takes the map before the group, while IndexUpgradeOfGroup takes the group first.
    std::string StepList(int g) { return Store().GetString(StoreKey::GroupCurrentIndex(0, g), "(absent)"); }
    MapController* mc = nullptr;
    Station *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *z0 = nullptr, *z1 = nullptr;
};

TEST_F(Offers, AtFirstStartTheFirstStepAndEveryZoneAreOfferedAndClosedGroupsAreNot) {
    Build();
    EXPECT_EQ(slots->log[a].offers, 1);
    EXPECT_EQ(slots->log[b].offers, 1);
    EXPECT_EQ(slots->log[b].lastIndex, 1);
    EXPECT_EQ(slots->log[c].offers, 0);
    EXPECT_EQ(slots->log[d].offers, 0);  // zone 1 not bought
    EXPECT_EQ(slots->log[z0].offers, 1);
    EXPECT_EQ(slots->log[z1].offers, 1);
    // These are a, b, z0 and z1. FakeSlots adds the zones to the list itself, but not a and b,
    // which have to come from the offers code.
    EXPECT_EQ(mc->offers.currentUpgradableLocation.size(), 4u);
}

TEST_F(Offers, AGroupWhoseLastStepIsDoneStoresItsStepCountAndIsNoLongerOffered) {
    Build();
    mc->offers.GetBuffForLocation(a);
    EXPECT_EQ(StepList(0), "/0/");
    mc->offers.GetBuffForLocation(b);
    // With both indexes stored the step is complete, so this call moves the group to step 1 and
    // empties the list. Left in place, index 0 would count as c already done.
    mc->offers.GetNextUpgrade(false);
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0)), 1);
    EXPECT_EQ(StepList(0), "/");
    EXPECT_EQ(slots->log[c].offers, 1);
    EXPECT_EQ(slots->log[c].cameraVisits, 1);  // a new step is toured
    mc->offers.GetBuffForLocation(c);
    mc->offers.GetNextUpgrade(false);
    // Group 0 has two steps, so a stored 2 points past the last one and marks the group finished.
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0)), 2);
    const int offersBefore = slots->log[c].offers;
    mc->offers.GetNextUpgrade(false);
    EXPECT_EQ(slots->log[c].offers, offersBefore);
    EXPECT_EQ(std::count(mc->offers.currentUpgradableLocation.begin(),
                         mc->offers.currentUpgradableLocation.end(), c),
              0);
}

TEST_F(Offers, CompletingAZoneStoresOnlyItsFlagAndOpensItsGroup) {
    Build();
    mc->offers.GetBuffForLocation(z1);
    EXPECT_TRUE(Store().GetBool(StoreKey::RevealZone(0, 1)));
    EXPECT_FALSE(Store().GetBool(StoreKey::RevealZone(0, 0)));
    EXPECT_EQ(StepList(0), "(absent)");
    EXPECT_EQ(StepList(1), "(absent)");
    mc->offers.GetNextUpgrade(false);
    EXPECT_EQ(slots->log[d].offers, 1);
    EXPECT_EQ(slots->log[z1].offers, 1);  // a bought zone is not offered again
}

TEST_F(Offers, PricesFollowTheCurveWithBranchOffsets) {
    Build();
    // 10 + 5 * 3 = 25. The factor 2.5 below makes it 62.5, which is cut to 62.
    EXPECT_EQ(mc->prices.GetPrice(1, 0, 3), 25);
    EXPECT_EQ(mc->prices.GetPrice(2.5f, 0, 3), 62);                              // truncated
    // The branch base is 20 and curve(3) is 25, so node 1 of group 1 costs 45.
    EXPECT_EQ(mc->prices.GetPrice(1, 1, 1), mc->prices.GetPrice(1, 0, 2) + 25);  // branch base + curve(1 + 2)
    EXPECT_EQ(mc->prices.GetPriceOfExpandingZone(0), 40);                        // curve(group 0, node 6)
    // Zone 1 costs what the node its group branches from costs, curve(2) = 20.
    EXPECT_EQ(mc->prices.GetPriceOfExpandingZone(1), mc->prices.GetPrice(1, 0, 2));
    EXPECT_EQ(mc->prices.GetPriceOfUnlockZone(), 25000);
    mc->currentMap = 1;
    EXPECT_EQ(mc->prices.GetPriceOfUnlockZone(), 50000);
}

TEST_F(Offers, ZoneZeroCostsTheGroupZeroCurveAtNodeSixWhateverItsOwnGroupOffsets) {
    Build();
    // Groups 0 and 1 now name each other as the group they branch from. Zone 0 must still cost 10
    // + 5 * 6 = 40.
    mc->GroupLocationUpgrade[0].keyUnlockGroup = 1;  // nonsense offsets on group 0 itself
    mc->GroupLocationUpgrade[0].keyUnlockNode = 0;
    mc->GroupLocationUpgrade[1].keyUnlockNode = 0;
    EXPECT_EQ(mc->prices.GetPriceOfExpandingZone(0), mc->prices.GetPrice(1, 0, 6));
    EXPECT_NE(mc->prices.GetPriceOfExpandingZone(0),
              mc->prices.GetPrice(1, 1, 0));  // not priced from its own offsets
}

TEST_F(Offers, StartUpRebuildsEveryStationToTheLevelItReached) {
    // Group 0 stored in step 1 (step 0 finished) with nothing done; group 1 open with its station done.
    Store().SetBool(StoreKey::RevealZone(0, 1), true);
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(0, 0), 1);
    Store().SetString(StoreKey::GroupCurrentIndex(0, 0), "/");
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(1, 0), 0);
    Store().SetString(StoreKey::GroupCurrentIndex(0, 1), "/0/x/");  // a junk piece is skipped
    Build();
    // a and b get their level from the stored step 1 alone, since the list "/" names no finished
    // station.
    EXPECT_EQ(slots->log[a].buffs, 1);
    EXPECT_EQ(slots->log[b].buffs, 1);
    EXPECT_EQ(slots->log[c].offers, 1);
    EXPECT_EQ(slots->log[c].buffs, 0);
    EXPECT_EQ(slots->log[d].buffs, 1);
    EXPECT_EQ(slots->log[z1].buffs, 1);
    EXPECT_EQ(slots->log[z1].offers, 0);
    EXPECT_EQ(slots->log[z0].offers, 1);
}

TEST_F(Offers, AStepListRebuildsTheDoneStationsAndOffersTheRest) {
    // The step index is left unset and counts as step 0, so the 1 in the list means b.
    Store().SetString(StoreKey::GroupCurrentIndex(0, 0), "/1/");
    Build();
    EXPECT_EQ(slots->log[a].offers, 1);
    EXPECT_EQ(slots->log[b].buffs, 1);
    EXPECT_EQ(slots->log[b].offers, 0);
}

TEST_F(Offers, AStationListedInSeveralStepsIsRebuiltOncePerStepItFinished) {
    // Step 0 = {p, q}, step 1 = {p, q, r}; stored in step 1 with p and r done.
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(0, 0), 1);
    // Indexes count within the current step: in step 1, 0 is p and 2 is r.
    Store().SetString(StoreKey::GroupCurrentIndex(0, 0), "/0/2/");
    NewWorld(progressiontest::Fixtures());
    Station *p = MakeStation("P"), *q = MakeStation("Q"), *r = MakeStation("R");
    mc = Controller([&](MapController& m) {
        locationListQueue g;
        g.locationsGroup = {UpgradeLocation{{p, q}}, UpgradeLocation{{p, q, r}}};
        m.GroupLocationUpgrade = {g};
    });
    // p gets one level for the finished step 0 and one for its index in step 1. q gets only the
    // first and is offered the second.
    EXPECT_EQ(slots->log[p].buffs, 2);
    EXPECT_EQ(slots->log[q].buffs, 1);
    EXPECT_EQ(slots->log[q].offers, 1);
    EXPECT_EQ(slots->log[q].lastIndex, 1);
    EXPECT_EQ(slots->log[r].buffs, 1);
    EXPECT_EQ(mc->offers.currentUpgradableLocation, std::vector<Station*>{q});
}

TEST_F(Offers, AStepFinishedJustBeforeTheGameStoppedMovesOnAtStartAndIsNotLost) {
    Store().SetString(StoreKey::GroupCurrentIndex(0, 0), "/0/1/");  // both done, next offer never made
    Build();
    // Start-up finds step 0 full, rebuilds both stations and then advances by itself. Otherwise
    // the group would have nothing left to buy and could not go on.
    EXPECT_EQ(slots->log[a].buffs, 1);
    EXPECT_EQ(slots->log[b].buffs, 1);
    EXPECT_EQ(slots->log[c].offers, 1);
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0)), 1);
    EXPECT_EQ(StepList(0), "/");
}

TEST_F(Offers, TheLastStepFinishedJustBeforeTheGameStoppedEndsTheGroupInsteadOfBeingOfferedAgain) {
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(0, 0), 1);
    Store().SetString(StoreKey::GroupCurrentIndex(0, 0), "/0/");
    Build();
    EXPECT_EQ(slots->log[c].buffs, 1);
    EXPECT_EQ(slots->log[c].offers, 0);
    // Step 1 holds only c, so "/0/" completes it and the index moves to 2, the step count.
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0)), 2);
    world.reset();  // the next start rebuilds c again
    // The log is keyed by station address, so old counts could be taken for those of a new station
    // at a reused address.
    slots->log.clear();
    Build();
    EXPECT_EQ(slots->log[c].buffs, 1);
}

TEST_F(Offers, ADamagedSaveIsHeldInsideTheGroupsAndTheTable) {
    Store().SetBool(StoreKey::RevealZone(0, 1), true);
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(0, 0), -3);
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(1, 0), 99);
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), -2);
    Store().SetInt(StoreKey::CurrentFundingAmount(0), -50);
    Build();
    // -3 is raised to 0, and 99 is lowered to 1, the number of steps in group 1.
    EXPECT_EQ(mc->offers.currentIndexGroup, (std::vector<int>{0, 1}));
    EXPECT_EQ(slots->log[a].offers, 1);
    EXPECT_EQ(slots->log[d].buffs, 1);  // group 1 counts as finished
    EXPECT_EQ(slots->log[d].offers, 0);
    // From level 0 and amount 0, 120 points pay for one level of 100 and leave 20. Starting at -50
    // they would reach only 70 and no level.
    mc->funding.IncreaseFundingAmount(120, nullptr, false);
    EXPECT_EQ(mc->funding.currentFundingLevel, 1);
    EXPECT_EQ(mc->funding.currentFundingAmount, 20);
}

TEST_F(Offers, TheBuildNoticeAndTheCompassPickTheNearestAffordableStation) {
    Build();
    Wallet* rm = world->CreateObject("Money")->AddComponent<Wallet>();
    rm->Money = 100;
    a->transform().SetPosition({10, 0, 0});
    b->transform().SetPosition({3, 0, 0});
    z0->transform().SetPosition({1, 0, 0});
    // Of the four stations on offer, 100 money buys only a or b. c and d have no entry and would
    // read as 0, but they are not on offer.
    slots->price = {{a, 50}, {b, 50}, {z0, 500}, {z1, 500}};
    mc->notices.FocusCameraUpgradeSection();
    EXPECT_EQ(mc->notices.locationUpgradeSuggest, b);  // z0 is nearer but costs too much
    // Passing a station other than the suggested one changes nothing; passing b itself clears the
    // suggestion.
    mc->notices.HandleShowUpgradeLocationSuggest(a);
    EXPECT_EQ(mc->notices.locationUpgradeSuggest, b);
    mc->notices.HandleShowUpgradeLocationSuggest(b);
    EXPECT_EQ(mc->notices.locationUpgradeSuggest, nullptr);
}

TEST_F(Offers, ReCheckingAZoneTellsEveryOpenZoneToHideItsSceneryAgain) {
    Build();
    // Set by hand, so z0 counts as open without a purchase.
    z0->Unlocked = true;
    mc->offers.ReCheckExpansion(a);  // not a zone
    EXPECT_EQ(slots->log[z0].deactivations, 0);
    mc->offers.ReCheckExpansion(z1);
    EXPECT_EQ(slots->log[z0].deactivations, 1);
    EXPECT_EQ(slots->log[z1].deactivations, 0);  // still locked
}

}  // namespace
