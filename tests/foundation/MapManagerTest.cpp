/*
 * Checks the rules for maps: unlocking and its rewards, idle income, funding and reconstruction
 * levels, resets and the signals raised on the way. The tests write progress straight into the
 * store, call the MapManager and then read back the store, the Wallet or the manager's results.
 * Boot() comes first in each test unless the saved state has to exist before the start. Expected
 * amounts rest on the fixture's two maps.
 */
#include "foundation/MapManager.h"

#include <string>
#include <vector>

#include "FoundationTestEnv.h"
#include "engine/core/Signal.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"

namespace {

class Maps : public foundationtest::Env {
  protected:
    // Builds a new base scene over the kept store and points mm and rm at its objects. Calling it
    // again replaces both, and the earlier pointers are then dead.
    MapManager* Boot() {
        auto& w = NewWorld();
        BuildBaseScene(w);
        mm = world->context().Get<MapManager>();
        rm = world->context().Get<Wallet>();
        return mm;
    }
    // Stores a claim date relative to the manual clock: 2.5 hours becomes -9000 seconds. Negative
    // hours give a date in the future. It needs Boot() first, since it saves through the world.
    void ClaimedHoursAgo(int map, double hours) {
        StoredDates::SaveDate(*world, StoreKey::LastTimeClaimMoneyMapId(map),
                              clock->Now().AddSeconds(static_cast<int64_t>(-hours * 3600)));
    }
    MapManager* mm = nullptr;
    Wallet* rm = nullptr;
};

TEST_F(Maps, TheFirstStartUnlocksMapZeroAndGrantsItsRewardsOnce) {
    Boot();
    ASSERT_NE(mm, nullptr);
    ASSERT_EQ(mm->mapData.mapConfigs.size(), 2u);
    EXPECT_TRUE(mm->CheckUnlockedMap(0));
    EXPECT_FALSE(mm->CheckUnlockedMap(1));
    EXPECT_EQ(rm->GetMoney(), 500 + 250);  // initial money plus the unlock reward
    EXPECT_EQ(rm->GetGem(), 7);
    EXPECT_EQ(rm->TalentToken(), 2);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 750);
    EXPECT_EQ(Store().GetInt(StoreKey::UnlockedSkinId(4)), 1);

    // The unlock flag saved by the first start is still in the store, so the rewards must not be
    // paid a second time.
    Boot();  // the second start on the same store
    Tick();
    EXPECT_EQ(rm->GetMoney(), 750);
    EXPECT_EQ(rm->GetGem(), 7);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedTokenTalent), 2);
}

TEST_F(Maps, HighestUnlockedMapIsRecomputedOnStart) {
    // Both flags are in place before Boot(), so MapUnlockMax has to be worked out from the store
    // during the start.
    Store().SetInt(StoreKey::UnlockMapId(0), 1);
    Store().SetInt(StoreKey::UnlockMapId(1), 1);
    Boot();
    EXPECT_EQ(mm->MapUnlockMax, 1);
    EXPECT_EQ(rm->GetGem(), 0);  // map 0 was unlocked already: no rewards
}

// One row for idle income: hours since the last claim, the stored income level and the money
// expected.
struct IdleCase {
    double hoursAgo;
    int incomeLevel;
    int amount;
};

TEST_F(Maps, IdleMoneyGrowsByTheHourUpToTheCap) {
    Boot();
    // Level 0 earns 100 an hour up to 500: 2.5 hours give 250 and 10 hours stop at 500. Level 1
    // earns 200 an hour up to 1000. Level 7 also gives 500 for 2.5 hours, the same as level 1.
    const IdleCase cases[] = {
        {0, 0, 0},     {2.5, 0, 250}, {10, 0, 500},  {4.99, 0, 499}, {-3, 0, 0},  // -3: the clock went back
        {2.5, 1, 500}, {10, 1, 1000}, {2.5, 7, 500},  // a level past the table uses its last entry
    };
    for (const IdleCase& c : cases) {
        ClaimedHoursAgo(0, c.hoursAgo);
        Store().SetInt(StoreKey::IncomeLevelMapId(0), c.incomeLevel);
        EXPECT_EQ(mm->GetMoneyIdle(0), c.amount) << c.hoursAgo << "h at level " << c.incomeLevel;
        // GetMoneyIdle also leaves its result in the money field, so the two must agree after each
        // call.
        EXPECT_EQ(mm->money, c.amount);
    }
}

TEST_F(Maps, AnUnreadableClaimDateRestartsFromZero) {
    Boot();
    // This text is not in the stored pattern, so it reads as now and no time has passed. Had it
    // been accepted as 02:00, ten hours would have counted and the result would be 500.
    Store().SetString(StoreKey::LastTimeClaimMoneyMapId(0), "2024-05-10 02:00:00");
    EXPECT_EQ(mm->GetMoneyIdle(0), 0);
    EXPECT_EQ(mm->lastTimeClaim, foundationtest::Noon());
}

TEST_F(Maps, IdleEarningStartsOnceTheFundingLevelAllows) {
    Boot();
    mm->HandleIdleEarningMap(0);  // level 0 < 2
    EXPECT_FALSE(Store().HasKey(StoreKey::UnlockIdleEarningMap(0)));
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 2);
    // Reaching level 2 both sets the unlock flag and stores the current time as the start of the
    // first earning period.
    mm->HandleUpFundingLevelMap(0);
    EXPECT_EQ(Store().GetInt(StoreKey::UnlockIdleEarningMap(0)), 1);
    EXPECT_EQ(Store().GetString(StoreKey::LastTimeClaimMoneyMapId(0)), "05/10/2024 12:00:00");
    // An hour passes so that a rewritten start would read 13:00. Moving the start would throw away
    // the hour already earned.
    clock->Advance(3600);
    mm->HandleIdleEarningMap(0);  // already running: the period start stays
    EXPECT_EQ(Store().GetString(StoreKey::LastTimeClaimMoneyMapId(0)), "05/10/2024 12:00:00");
}

TEST_F(Maps, TheNoticeDotLightsWhenAMapsStorageIsFullAndIsCheckedEveryThirtySeconds) {
    Boot();
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 2);
    ClaimedHoursAgo(0, 4);  // 400 of 500
    ClaimedHoursAgo(1, 0);
    Tick();  // the first check runs in the first frame
    ASSERT_NE(mm->noticeMap, nullptr);
    EXPECT_FALSE(mm->noticeMap->activeSelf());
    // The fifth hour brings map 0 to 5 * 100 = 500, its cap. The clock moves without any frame
    // running, so the dot cannot have changed yet.
    clock->Advance(3600);  // 500: full
    Tick(60);              // one second: no check yet
    EXPECT_FALSE(mm->noticeMap->activeSelf());
    // 1800 more frames are 30 seconds, which with the second before them is enough to pass the
    // next check.
    Tick(30 * 60);
    EXPECT_TRUE(mm->noticeMap->activeSelf());
    ClaimedHoursAgo(0, 0);
    // Called directly so that the test need not wait another 30 seconds. With map 0 just claimed
    // and map 1 at one hour, no storage is full.
    mm->CheckNoticeMap();
    EXPECT_FALSE(mm->noticeMap->activeSelf());
}

TEST_F(Maps, ResetClearsOnlyThatMapsBuildingsAndKeepsItsFundingLevel) {
    Boot();
    // Both maps get the same progress, and three groups each although map 1 has two. What is left
    // afterwards shows which map and which groups the reset touched.
    for (int m = 0; m < 2; ++m) {
        Store().SetInt(StoreKey::CurrentFundingLevelMap(m), 12);
        Store().SetInt(StoreKey::CurrentFundingAmount(m), 40);
        Store().SetBool(StoreKey::HaveUnlockedAKitchenMap(m), true);
        for (int g = 0; g < 3; ++g) {
            // The argument order differs between the keys: IndexUpgradeOfGroup takes the group
            // first, while GroupCurrentIndex and RevealZone take the map first.
            Store().SetInt(StoreKey::IndexUpgradeOfGroup(g, m), 4);
            Store().SetString(StoreKey::GroupCurrentIndex(m, g), "/0/2/");
            Store().SetBool(StoreKey::RevealZone(m, g), true);
        }
    }
    Store().SetInt(StoreKey::BotBuff(1, BotBuffType::BuffSpeed), 3);
    Store().SetInt(StoreKey::BotBuff(0, BotBuffType::BuffSpeed), 3);
    const int gems = rm->GetGem();

    mm->ResetMap(1);  // map 1 has 2 upgrade groups

    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingLevelMap(1)), 12);
    // The defaults of -1 here and below show that the reset writes 0 and does not remove the key.
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingAmount(1), -1), 0);
    EXPECT_EQ(Store().GetInt(StoreKey::HaveUnlockedAKitchenMap(1), -1), 0);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(g, 1), -1), 0) << g;
        // A lone slash is the cleared form of the index list, which held /0/2/ before.
        EXPECT_EQ(Store().GetString(StoreKey::GroupCurrentIndex(1, g)), "/") << g;
        EXPECT_EQ(Store().GetInt(StoreKey::RevealZone(1, g), -1), 0) << g;
    }
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(2, 1)), 4);  // beyond the map's groups
    EXPECT_EQ(Store().GetInt(StoreKey::BotBuff(1, BotBuffType::BuffSpeed), -1), 0);
    EXPECT_FALSE(Store().HasKey(StoreKey::BotBuff(1, BotBuffType::BuffNumber)));  // absent keys stay absent
    // Map 0 untouched.
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0)), 4);
    EXPECT_EQ(Store().GetInt(StoreKey::CurrentFundingAmount(0)), 40);
    EXPECT_EQ(Store().GetInt(StoreKey::BotBuff(0, BotBuffType::BuffSpeed)), 3);
    // The reconstruction level rose and its rewards came.
    EXPECT_EQ(mm->LevelReconstructGain(1), 0);
    EXPECT_EQ(rm->GetGem(), gems + 1);
}

TEST_F(Maps, ReconstructionLevelsCapsAndBonus) {
    Boot();
    // Levels count from -1, meaning none gained yet, and the fixture's last level is 1.
    EXPECT_EQ(mm->LevelReconstructGain(0), -1);
    EXPECT_EQ(mm->GetReconstructGainLevelMax(0), 10);
    EXPECT_FLOAT_EQ(mm->IncomeReconstructGain(), 0);
    EXPECT_FALSE(mm->CheckCanReconstructGain(0));  // map 0 below 5 and below 10
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 10);
    // Funding level 10 meets the first requirement exactly, so the limit itself is enough.
    EXPECT_TRUE(mm->CheckCanReconstructGain(0));
    mm->ReconstructGain(0);
    EXPECT_EQ(mm->GetReconstructGainLevelMax(0), 15);
    EXPECT_FLOAT_EQ(mm->IncomeReconstructGain(), 10);
    EXPECT_FALSE(mm->CheckCanReconstructGain(0));  // the next level needs 15
    EXPECT_FALSE(mm->CheckMaxReconstructGainLevel(0));
    // The funding level is still 10, so the check above says no, yet the level rises.
    // ReconstructGain does not test the requirement itself; callers have to ask
    // CheckCanReconstructGain first.
    mm->ReconstructGain(0);
    EXPECT_TRUE(mm->CheckMaxReconstructGainLevel(0));
    mm->ReconstructGain(0);  // already at the last level: it stays there
    EXPECT_EQ(mm->LevelReconstructGain(0), 1);
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 30);
    // Level 30 is beyond the 15 that was asked for, but with no further reconstruction level left
    // the answer stays no.
    EXPECT_FALSE(mm->CheckCanReconstructGain(0));
}

TEST_F(Maps, MapRequirementsCheckStoredLevels) {
    Boot();
    EXPECT_TRUE(mm->CanUnlockMap(0));  // no requirements
    EXPECT_FALSE(mm->CanUnlockMap(1));
    // Map 1 depends on the funding level of map 0. The level is read from the store at the time of
    // the call, so no restart is needed.
    Store().SetInt(StoreKey::CurrentFundingLevelMap(0), 8);
    EXPECT_TRUE(mm->CanUnlockMap(1));
}

TEST_F(Maps, TheFirstVisitDressesTheMapsSkinOnlyOnce) {
    Boot();
    auto* skins = world->context().Get<PlayerSkinManager>();  // the base scene's
    ASSERT_NE(skins, nullptr);
    // The skin is put on when two things hold: this is the first visit to the map, and skin 0 is
    // worn. The steps below break one condition at a time.
    mm->LoadMap(1);
    EXPECT_EQ(Store().GetInt(StoreKey::MapCurrent), 1);
    EXPECT_EQ(Store().GetInt(StoreKey::FirstGoMap(1)), 1);
    EXPECT_EQ(skins->currentEquippedSkin, 6);
    skins->ChangeSkin(0, true);
    mm->LoadMap(1);  // visited before: the skin stays
    EXPECT_EQ(skins->currentEquippedSkin, 0);
    skins->ChangeSkin(2, true);
    mm->LoadMap(0);  // first visit, but a skin other than 0 is worn
    EXPECT_EQ(skins->currentEquippedSkin, 2);
    mm->LoadMap(5);  // not in the list: refused, nothing stored
    // Still 0 from LoadMap(0), so the refused id 5 was not written.
    EXPECT_EQ(Store().GetInt(StoreKey::MapCurrent), 0);
}

}  // namespace

namespace {

TEST_F(Maps, UnlockingAMapRaisesItOnceItsRewardsAreGranted) {
    Boot();
    std::vector<int> unlocked;
    int gemsWhenRaised = -1;
    // The handler looks at the state at the moment of the signal: the unlock flag is already
    // stored and the gems are noted. The connection ends with the scope, before the locals it
    // captures are gone.
    engine::ScopedConnection<int> watch(mm->mapUnlocked, [&](int map) {
        unlocked.push_back(map);
        gemsWhenRaised = rm->GetGem();
        EXPECT_EQ(Store().GetInt(StoreKey::UnlockMapId(map)), 1);
    });
    const int gems = rm->GetGem();
    mm->UnlockMap(1);
    EXPECT_EQ(unlocked, (std::vector<int>{1}));
    // The gems seen in the handler equal the final count, so nothing more is granted after the
    // signal.
    EXPECT_EQ(gemsWhenRaised, rm->GetGem());
    EXPECT_GE(rm->GetGem(), gems);
}

TEST_F(Maps, SwitchingMapsLetsThePlayerDropItsLoadAndTheHudCloseItsPopups) {
    Boot();
    std::vector<std::string> events;
    engine::ScopedConnection<int> leaving(mm->mapLeaving, [&](int map) {
        events.push_back("leaving " + std::to_string(map));
        // MapCurrent already holds the new map when mapLeaving is raised, and the signal carries
        // that same id: the map being entered, not the one being left.
        EXPECT_EQ(Store().GetInt(StoreKey::MapCurrent), map);
    });
    UiRequests* ui = world->context().Get<UiRequests>();
    ASSERT_NE(ui, nullptr);
    engine::ScopedConnection<PopupId, const engine::Component*> closing(
        ui->popupCloseRequested, [&](PopupId id, const engine::Component*) {
            events.push_back(id == PopupId::InGame ? "close in-game popups" : "close another");
        });
    mm->LoadMap(1);
    // The order matters as well as the content: mapLeaving comes first, then the request to close
    // the in-game popups.
    EXPECT_EQ(events, (std::vector<std::string>{"leaving 1", "close in-game popups"}));
    events.clear();
    mm->LoadMap(7);  // not in the list: nothing happens
    EXPECT_TRUE(events.empty());
}

TEST_F(Maps, ResettingAMapIsRaisedBeforeItsReconstructionReward) {
    Boot();
    std::vector<int> reset;
    // 99 is no possible level here, so a handler that never ran cannot be mistaken for the
    // expected -1.
    int levelWhenRaised = 99;
    engine::ScopedConnection<int> watch(mm->mapReset, [&](int map) {
        reset.push_back(map);
        levelWhenRaised = mm->LevelReconstructGain(map);
    });
    mm->ResetMap(1);
    EXPECT_EQ(reset, (std::vector<int>{1}));
    // Listeners still see the level from before the reset; it rises to 0 after they have run.
    EXPECT_EQ(levelWhenRaised, -1);
    EXPECT_EQ(mm->LevelReconstructGain(1), 0);
}

}  // namespace
