/*
 * Pins the exact text of the keys under which progress is saved, and how booleans are kept beneath
 * them. The key functions are compared with literal strings, and a few keys are then used on an
 * in-memory store to show what a reader finds. A changed text would leave values saved under the
 * old one unread, so these literals should move only together with a migration of the saves.
 */
#include <gtest/gtest.h>

#include "engine/store/MemoryPreferenceStore.h"
#include "foundation/StoreKey.h"

namespace {

struct KeyCase {
    std::string key;
    const char* text;
};

// Argument order differs between keys: IndexUpgradeOfGroup(1, 0) is group then map, while
// GroupCurrentIndex(3, 10) is map then group. In MoneyPileId, the middle arguments 1 and 2 read
// 1002, but 0 and 3 read 03.
TEST(StoreKeys, ComposedKeysSpliceDecimalsIntoFixedText) {
    const KeyCase cases[] = {
        {StoreKey::LevelReconstructionGain(2), "LevelReconstructionGainMap2"},
        {StoreKey::CurrentFundingLevelMap(2), "CurrentFundingLevel2"},
        {StoreKey::UnlockedVehicleId(2), "UnlockedVehicle2"},
        {StoreKey::UnlockedSkinId(2), "UnlockedSkin2"},
        {StoreKey::IncomeLevelMapId(2), "IncomeLevelMap2"},
        {StoreKey::LastTimeClaimMoneyMapId(2), "LastTimeClaimMoneyMap2"},
        {StoreKey::UnlockMapId(2), "UnlockMap2"},
        {StoreKey::UnlockIdleEarningMap(2), "UnlockIdleEarningMap2"},
        {StoreKey::LuckyWheelRewardDataSave(2), "LuckyWheelRewardDataSave2"},
        {StoreKey::FirstGoMap(12), "FirstGoMap12"},
        {StoreKey::CurrentFundingAmount(0), "CurrentFundingAmount0"},
        {StoreKey::IndexUpgradeOfGroup(1, 0), "IndexUpgradeOfGroup1Map0"},
        {StoreKey::GroupCurrentIndex(3, 10), "Map3Group10CurrentIndex"},
        {StoreKey::RevealZone(1, 4), "Map1RevealZone4"},
        {StoreKey::MachineVariant("Fryer", 7, 1, 0), "Fryerid7Area1Map0Variant"},
        {StoreKey::MachineSlotPayment("Fryer", 1, 0, 7), "Fryer1Map0MyId7"},
        {StoreKey::MoneyPileId(0, 1, 2, 17), "Map0LocationMoney1002_17"},
        {StoreKey::MoneyPileId(0, 0, 3, 1), "Map0LocationMoney03_1"},
        {StoreKey::MoneyPileSaveMoney("Map0LocationMoney1002_17"), "Map0LocationMoney1002_17_SaveMoney"},
        {StoreKey::MoneyPileListItem("Map0LocationMoney1002_17"), "Map0LocationMoney1002_17_listItem"},
        {StoreKey::HaveUnlockedAKitchenMap(1), "HaveUnlockedABepMap1"},
        {StoreKey::BotBuff(0, BotBuffType::BuffSpeed), "BOTBUFFmap0typeBuffSpeed"},
        {StoreKey::BotBuff(2, BotBuffType::BuffNumber), "BOTBUFFmap2typeBuffNumber"},
        {StoreKey::FloorDirt(1), "FloorDirt1"},
        {StoreKey::FloorKeepCleanTime(0), "FloorKeepCleanTime0"},
        {StoreKey::TaskStat(4), "Task4Stat"},
        {StoreKey::ClaimQuest(4), "ClaimQuest4"},
        {StoreKey::ClaimPassFree(0, 3), "ClaimPassFree0 3"},
        {StoreKey::ClaimPassManager(1, 12), "ClaimPassManager1 12"},
        {StoreKey::ClaimPassCEO(2, 0), "ClaimPassCEO2 0"},
        {StoreKey::ClaimPassManagerSpecial(1), "ClaimPassManager1ManagerSpecial"},
        {StoreKey::ClaimCEOSpecial(1, 0), "ClaimCEOSpecial10"},
        {StoreKey::ClaimedOffer(3), "ClaimedOffer3"},
        {StoreKey::AttributionEventLogLevelUp(5), "AttributionEvent_LogLevelUp_5"},
        {StoreKey::TutorialBuildStep("TutBuild", 2), "TutBuild_2"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(c.key, c.text);
}

// The text is the key, not the constant's spelling: two of these differ from their names, and
// matching them up would lose the saved values.
TEST(StoreKeys, FixedKeysAreTheirOwnNames) {
    EXPECT_EQ(StoreKey::MapCurrent, "MapCurrent");
    EXPECT_EQ(StoreKey::FirstGetFreeVehicleTimeLimit, "FristGetFreeVehicleTimeLimit");
    EXPECT_EQ(StoreKey::LuckyWheelCountWatchAds, "LuckWheelCountWatchAds");
    EXPECT_EQ(StoreKey::TimeResetWatchAdsGetMoneyMapClaim, "TimeResetWatchAdsGetMoneyMapClaim");
    EXPECT_EQ(StoreKey::SavedTokenTalent, "SavedTokenTalent");
}

// The space also keeps number pairs apart: without it, (1, 12) and (11, 2) would both end in 112.
TEST(StoreKeys, TheSpaceInPassKeysMakesADifferentKey) {
    engine::MemoryPreferenceStore s;
    s.SetBool(StoreKey::ClaimPassFree(0, 3), true);
    EXPECT_TRUE(s.GetBool("ClaimPassFree0 3"));
    EXPECT_FALSE(s.HasKey("ClaimPassFree03"));
}

// A buff type with no name falls back to its number, so 9 gives type9.
TEST(StoreKeys, NegativeAndUnnamedNumbersStayDecimal) {
    EXPECT_EQ(StoreKey::UnlockedVehicleId(-1), "UnlockedVehicle-1");
    EXPECT_EQ(StoreKey::BotBuff(0, static_cast<BotBuffType>(9)), "BOTBUFFmap0type9");
}

TEST(StoredBooleans, WrittenAsOneOrZeroAndOnlyOneIsTrue) {
    engine::MemoryPreferenceStore s;
    s.SetBool(StoreKey::UnlockedSkinId(3), true);
    EXPECT_EQ(s.GetInt(StoreKey::UnlockedSkinId(3), 0), 1);  // an owner reading it as an integer agrees
    s.SetBool(StoreKey::UnlockedSkinId(3), false);
    // The fallback of 7 shows that false is stored as a real 0 and does not remove the key.
    EXPECT_EQ(s.GetInt(StoreKey::UnlockedSkinId(3), 7), 0);
    s.SetInt("odd", 2);
    EXPECT_FALSE(s.GetBool("odd"));
    // The fallback applies to absent keys only; a stored 2 is present and not 1, so it reads
    // false.
    EXPECT_FALSE(s.GetBool("odd", true));
    EXPECT_FALSE(s.GetBool("absent"));
    EXPECT_TRUE(s.GetBool("absent", true));
}

}  // namespace
