// Funding points raise the map's level one step at a time; from the third
// level every fourth offer is a free one.
#include "ProgressionTestEnv.h"
#include "foundation/StoreKey.h"

namespace {

class Funding : public progressiontest::Env {
  protected:
    // One group of `steps` steps, one station each, on the fixture table 100, 250, 400, 600 ...
    MapController* Build(int steps = 12) {
        // The world comes first because the stations are created in it, and the stations must
        // exist before the controller's set-up groups them.
        NewWorld(progressiontest::Fixtures());
        for (int i = 0; i < steps; ++i) stations.push_back(MakeStation("S" + std::to_string(i)));
        return mc = Controller([this](MapController& m) {
                   locationListQueue group;
                   for (Station* s : stations) group.locationsGroup.push_back(UpgradeLocation{{s}});
                   m.GroupLocationUpgrade = {group};
               });
    }
    // The slot of the current step was paid, then its variant added `points` (what a station does).
    void Complete(int points) {
        // With one station per step, the step index is also the station index. It must stay below
        // the number of steps, so a test may not complete more than it built.
        Station* s = stations[static_cast<size_t>(mc->offers.currentIndexGroup[0])];
        mc->offers.GetBuffForLocation(s);
        mc->funding.IncreaseFundingAmount(points, nullptr, true);
    }
    MapController* mc = nullptr;
    std::vector<Station*> stations;
};

TEST_F(Funding, PointsCarryOverIntoTheNextLevel) {
    Build();
    // 80 stays below the first 100. The next 40 make 120, which takes level 1 and leaves 20.
    mc->funding.IncreaseFundingAmount(80, nullptr, false);
    EXPECT_EQ(mc->funding.currentFundingLevel, 0);
    EXPECT_FALSE(mc->funding.LevelUp);
    mc->funding.IncreaseFundingAmount(40, nullptr, false);
    EXPECT_EQ(mc->funding.currentFundingLevel, 1);
    EXPECT_EQ(mc->funding.currentFundingAmount, 20);
    EXPECT_TRUE(mc->funding.LevelUp);
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingLevelMap(0)), 1);
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingAmount(0)), 20);
}

TEST_F(Funding, ASingleGainNeverRaisesMoreThanOneLevel) {
    Build();
    // 1000 - 100 leaves 900; the gain of 0 below then pays the 250 and leaves 650.
    mc->funding.IncreaseFundingAmount(1000, nullptr, false);  // enough for 100 + 250 + 400
    EXPECT_EQ(mc->funding.currentFundingLevel, 1);
    EXPECT_EQ(mc->funding.currentFundingAmount, 900);
    mc->funding.IncreaseFundingAmount(0, nullptr, false);  // the excess takes the next level on the next gain
    EXPECT_EQ(mc->funding.currentFundingLevel, 2);
    EXPECT_EQ(mc->funding.currentFundingAmount, 650);
}

TEST_F(Funding, PastTheEndOfTheTablePointsAreNoLongerCounted) {
    Build();
    mc->funding.fundingRequired = {100};
    mc->funding.IncreaseFundingAmount(100, nullptr, false);
    ASSERT_EQ(mc->funding.currentFundingLevel, 1);
    mc->funding.IncreaseFundingAmount(5000, nullptr, false);
    EXPECT_EQ(mc->funding.currentFundingLevel, 1);
    EXPECT_EQ(mc->funding.currentFundingAmount, 100);  // the table's last entry, the bar shows "MAX"
}

TEST_F(Funding, TheThirdLevelUnlocksFreeOffersAndEveryFourthOfferAfterAPaidUpgradeIsFree) {
    Build();
    Complete(100);
    Complete(250);
    EXPECT_FALSE(Store().GetBool(StoreKey::CanUpgradeFree));
    Complete(400);  // the third level-up
    Tick();
    EXPECT_TRUE(Store().GetBool(StoreKey::CanUpgradeFree));
    EXPECT_EQ(mc->offers.countToUpgrade, 1);  // this offer already counts
    slots->offersFree.clear();
    // The counter enters at 1, so offers bring it to 2, 3 and 4; the fourth is free and resets it
    // to 0. The next four then put the second free offer at position seven. One point each is far
    // below the 600 needed, so no level-up interferes.
    for (int i = 0; i < 7; ++i) {
        Complete(1);
        Tick();
    }
    EXPECT_EQ(slots->offersFree, (std::vector<bool>{false, false, true, false, false, false, true}));
    EXPECT_EQ(mc->offers.countToUpgrade, 0);
}

TEST_F(Funding, AnUpgradeTakenFreeDoesNotCountTowardTheNextFreeOne) {
    Build();
    // Setting the flag directly skips the three level-ups; the count then starts at 0 and the
    // fourth offer is the free one.
    Store().SetBool(StoreKey::CanUpgradeFree, true);
    slots->offersFree.clear();
    for (int i = 0; i < 4; ++i) Complete(1);
    ASSERT_EQ(slots->offersFree.back(), true);
    slots->offersFree.clear();
    // While this is set, Complete makes an offer without raising the counter, which stays at 0
    // after the last free offer. Four paid ones then follow, so the free offer is fifth in the
    // list instead of fourth.
    mc->offers.freeUpgrade = true;  // the player took it for an advert
    Complete(1);
    mc->offers.freeUpgrade = false;
    for (int i = 0; i < 4; ++i) Complete(1);
    EXPECT_EQ(slots->offersFree, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(Funding, PreSavingStoresWhatTheNormalVariantWillGiveIncludingALevelUp) {
    Build();
    // PreSaveFunding adds these as points: 80 + 30 = 110, stored as level 1 with 10 left.
    mc->funding.freeVariantFundingLevel = 30;
    mc->funding.IncreaseFundingAmount(80, nullptr, false);
    mc->funding.PreSaveFunding();
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingLevelMap(0)), 1);
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingAmount(0)), 10);
    EXPECT_EQ(mc->funding.currentFundingLevel, 0);  // memory waits for the real gain
    // The real gain starts from the 80 in memory, so it reaches the same stored result; starting
    // from the store would count the 30 twice.
    mc->funding.IncreaseFundingAmount(30, nullptr, false);
    EXPECT_EQ(mc->funding.currentFundingLevel, 1);
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingAmount(0)), 10);
}

TEST_F(Funding, TheStoredLevelAndPointsComeBackWithTheMap) {
    // Written before Build because the controller reads both keys when it is set up.
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 3);
    Store().SetInt(StoreKey::CurrentFundingAmount(0), 42);
    Build();
    EXPECT_EQ(mc->funding.currentFundingLevel, 3);
    EXPECT_EQ(mc->funding.currentFundingAmount, 42);
}

TEST_F(Funding, TheShipperRowIsTheFirstCoveringTheLevelElseTheLast) {
    Build();
    mc->shipperData.shipperFundingData = {ShipperFundingData{2, 1, 1, 1, 0, 0},
                                          ShipperFundingData{5, 2, 1, 1, 0, 0}};
    // The rows cover levels up to 2 and up to 5: level 3 skips the first row, and 9, beyond both,
    // falls back to the last.
    const struct { int level, fundingLevelOfRow; } cases[] = {{0, 2}, {2, 2}, {3, 5}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        mc->funding.currentFundingLevel = c.level;
        ASSERT_NE(mc->GetCurrentShipperData(), nullptr);
        EXPECT_EQ(mc->GetCurrentShipperData()->fundingLevel, c.fundingLevelOfRow) << "level " << c.level;
    }
    // With no rows the result is null, so a caller has to check it before use.
    mc->shipperData.shipperFundingData.clear();
    EXPECT_EQ(mc->GetCurrentShipperData(), nullptr);
}

TEST_F(Funding, TheFullUpgradeTestOperationFinishesEveryGroupAndAddsEachStationsPoints) {
    Build(3);
    mc->funding.nonFreeVariantFundingLevel = 40;
    mc->offers.UpgradeFull(true);
    // One past the last step index, 2: the group is finished.
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0)), 3);
    EXPECT_EQ(mc->funding.currentFundingLevel, 1);  // 120 points on 100, 250
    EXPECT_EQ(mc->funding.currentFundingAmount, 20);
    EXPECT_EQ(Store().GetInt(StoreKey::MachineVariant("", stations[0]->locationId, 0, 0)), 2);
}

}  // namespace
