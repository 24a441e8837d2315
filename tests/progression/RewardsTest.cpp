// The rewards that pay gems and talent tokens: what a level-up pays, the
// funding pass's claims, and the wheel's owed prize and skin slots across kills.
#include "ProgressionTestEnv.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"
#include "progression/FundingPass.h"
#include "progression/LevelUpBonus.h"
#include "progression/LuckyWheel.h"

namespace {

// Checks that money, gems, tokens and skins are paid once, even when the game dies between earning
// and claiming. Session wakes the managers in a new world over the same store, so a second call in
// one test is a kill and restart: what was only in memory is gone and the rest is loaded again. It
// also replaces wallet, skins, bonus and wheel, so values of the old objects must be copied out
// before it. Tests that need a map controller add it after Session, since the new world starts
// without one.
class Rewards : public progressiontest::Env {
  protected:
    // A session's managers as the base scene wakes them (a new world on the same store is a restart).
    void Session() {
        NewWorld(progressiontest::Fixtures());
        engine::Object* o = world->CreateObject("Managers");
        // The object stays inactive until the skins and wheel slots are filled in, so the managers
        // find them when they wake.
        o->SetActive(false);
        o->AddComponent<UiRequests>();
        wallet = o->AddComponent<Wallet>();
        skins = o->AddComponent<PlayerSkinManager>();
        skins->AllSkinStats.resize(3);
        // All three skins can be won on the wheel, which has room for two, so one stays in
        // reserve.
        for (SkinStat& s : skins->AllSkinStats) s.condition = TypeOfUnlockingSkinCondition::SpinWheel;
        bonus = o->AddComponent<LevelUpBonus>();
        wheel = o->AddComponent<LuckyWheelController>();
        // Eight money slots; only the last two can carry the two wheel skins.
        for (int i = 0; i < 8; ++i)
            wheel->luckyWheelData.luckySpinData.push_back(
                {GeneralReward(RewardType::Money, 100 * (i + 1)), 1});
        o->SetActive(true);
        Tick(2);
    }
    int SkinSlots() const {
        int n = 0;
        for (const LuckyWheelReward& s : wheel->listRewardCanClaim) n += s.rewards.type == RewardType::Skin;
        return n;
    }
    Wallet* wallet = nullptr;
    PlayerSkinManager* skins = nullptr;
    LevelUpBonus* bonus = nullptr;
    LuckyWheelController* wheel = nullptr;
};

TEST_F(Rewards, ALevelUpPaysMoneyAndTokensAndEveryFifthLevelGemsAndIncome) {
    struct Row {
        int map, level, money, gems, tokens, income;
    };
    // Level 6 pays 4800, twice 400 * 6, and map 1 doubles the money of map 0. A fifth level pays
    // no money but gems, more tokens and income: level 10 gives 20 gems, 12 tokens and 4 percent.
    const Row rows[] = {
        {0, 1, 400, 0, 1, 0},  {0, 3, 1200, 0, 1, 0}, {0, 5, 0, 10, 6, 2},   {0, 6, 4800, 0, 2, 0},
        {0, 10, 0, 20, 12, 4}, {1, 1, 800, 0, 1, 0},  {1, 6, 9600, 0, 2, 0}, {1, 5, 0, 10, 6, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("map " + std::to_string(r.map) + " level " + std::to_string(r.level));
        const LevelUpGain g = LevelUpBonus::GainFor(r.map, r.level);
        EXPECT_EQ(g.money, r.money);
        EXPECT_EQ(g.gems, r.gems);
        EXPECT_EQ(g.tokens, r.tokens);
        // Income is above 0 only in the rows for fifth levels, so it also serves as the expected
        // flag.
        EXPECT_EQ(g.fifth, r.income > 0);
        EXPECT_EQ(g.incomePercent, r.income);
    }
    // 29 is not a multiple of five, so this level does pay money; a fifth level would give 0 and
    // never reach the limit.
    EXPECT_EQ(LevelUpBonus::GainFor(60, 29).money, INT32_MAX) << "a huge map index saturates";
}

TEST_F(Rewards, AnOpenedLevelsFeaturesAreAnnouncedInTableOrder) {
    std::vector<std::string> texts;
    for (const LevelUpFeature& f : LevelUpBonus::FeaturesAt(0, 3)) texts.push_back(f.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"levelUp.dailyTasksOpen", "levelUp.shopOpen"}));
    EXPECT_TRUE(LevelUpBonus::FeaturesAt(1, 3).empty());
}

TEST_F(Rewards, APendingLevelUpIsPaidOnceAndOutlivesAKill) {
    Session();
    bonus->Remember(0, 1);
    bonus->Remember(0, 1);  // the pre-save and the level-up itself
    bonus->Remember(0, 2);  // a second level-up before the first was claimed
    Session();              // killed before claiming
    // Three calls leave two entries, because the repeat for level 1 adds nothing.
    ASSERT_EQ(bonus->PendingCount(), 2);
    EXPECT_EQ(bonus->Current().level, 1);
    wallet->ChangeMoney(300, false);  // earning and spending meanwhile erase nothing
    wallet->ChangeMoney(-300, false);
    // Level 1 is paid first at the single rate, 400. Claiming with true doubles level 2 to 2 * 800
    // money and 2 * 1 tokens. The third call finds nothing pending and returns false.
    EXPECT_TRUE(bonus->Claim(false));
    EXPECT_EQ(bonus->Current().level, 2);
    EXPECT_TRUE(bonus->Claim(true));
    EXPECT_FALSE(bonus->Claim(false));
    EXPECT_EQ(wallet->GetMoney(), 400 + 2 * 800);
    EXPECT_EQ(wallet->TalentToken(), 1 + 2 * 1);
    Session();
    EXPECT_FALSE(bonus->HasPending());
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 2000);
}

TEST_F(Rewards, ALevelPreSavedBeforeItsGainIsShownKeepsItsBonus) {
    Session();
    MapController* mc = Controller([](MapController& m) { m.funding.fundingRequired = {100, 250}; });
    // 100 points just meet the first requirement of 100, so the pre-save writes level 1 before the
    // gain is shown.
    mc->funding.freeVariantFundingLevel = 100;
    mc->funding.PreSaveFunding();
    ASSERT_EQ(Store().GetInt(StoreKey::CurrentFundingLevelMap(0)), 1);
    Session();  // killed before the points landed
    // Level 1 is already saved, so its bonus must have been stored as well or the restart would
    // lose it.
    ASSERT_TRUE(bonus->HasPending());
    EXPECT_EQ(bonus->Current().level, 1);
}

TEST_F(Rewards, APassClaimIsStoredUnderItsKeyWithTheSpaceAndPaysOnce) {
    Session();
    MapController* mc = Controller([](MapController& m) {
        for (int i = 0; i < 5; ++i) {
            m.fundingData.FreeReward.emplace_back(RewardType::TokenTalent, 3);
            m.fundingData.ManagerReward.emplace_back(RewardType::Gem, 2);
            m.fundingData.CEOReward.emplace_back(RewardType::Money, 50);
        }
    });
    // Row r opens at level r + 1, so level 4 opens rows 0 to 3.
    mc->funding.currentFundingLevel = 4;
    FundingPass pass(*mc);
    EXPECT_FALSE(pass.ClaimLevel(PassTrack::Free, 4)) << "row 4 opens at level 5";
    EXPECT_TRUE(pass.ClaimLevel(PassTrack::Free, 3));
    EXPECT_FALSE(pass.ClaimLevel(PassTrack::Free, 3));
    // The space keeps the two numbers apart: without it, 1 and 13 would give the same key as 11
    // and 3.
    EXPECT_TRUE(Store().GetBool("ClaimPassFree0 3"));
    EXPECT_FALSE(Store().HasKey("ClaimPassFree03"));
    EXPECT_EQ(wallet->TalentToken(), 3);
    EXPECT_EQ(pass.FirstUnclaimedRow(), 0) << "row 0 still holds all three";
}

TEST_F(Rewards, AKillMidSpinPaysTheDrawnPrizeOnceAtTheNextStart) {
    Session();
    ASSERT_TRUE(wheel->PayFree());
    // Read with a default of 1, so a key that was never written fails here instead of passing as
    // 0.
    EXPECT_EQ(Store().GetInt(StoreKey::LuckyWheelCountFree, 1), 0) << "the used spin is stored at once";
    const int slot = wheel->DrawStop();
    ASSERT_GE(slot, 0);
    // Copied, because the next Session destroys this wheel and its list.
    const GeneralReward prize = wheel->listRewardCanClaim[static_cast<size_t>(slot)].rewards;
    const int money = wallet->GetMoney(), gems = wallet->GetGem();
    Session();  // the game died while the marker ran
    EXPECT_FALSE(wheel->HasDrawn());
    EXPECT_EQ(wheel->countFree, 0);
    // The draw may stop on a money slot or a skin slot, so either kind of payment has to be
    // checked.
    if (prize.type == RewardType::Money) {
        EXPECT_EQ(wallet->GetMoney(), money + prize.count);
    } else {
        EXPECT_TRUE(skins->CheckUnlockedSkin(prize.idSkin));
    }
    EXPECT_EQ(wallet->GetGem(), gems);
    const int after = wallet->GetMoney();
    Session();
    EXPECT_EQ(wallet->GetMoney(), after) << "paid once";
}

TEST_F(Rewards, ASkinPrizeAlreadyOwnedIsNotOfferedAgain) {
    Session();
    ASSERT_EQ(SkinSlots(), 2);
    ASSERT_EQ(wheel->listSkinCanReward.size(), 1u);
    int owned = -1;
    // The loop runs to the end, so owned is the skin in the last skin slot.
    for (const LuckyWheelReward& s : wheel->listRewardCanClaim)
        if (s.rewards.type == RewardType::Skin) owned = s.rewards.idSkin;
    skins->UnlockSkin(owned, true);  // won elsewhere (the pass) after the wheel was laid out
    Session();
    for (const LuckyWheelReward& s : wheel->listRewardCanClaim)
        EXPECT_FALSE(s.rewards.type == RewardType::Skin && s.rewards.idSkin == owned);
    EXPECT_EQ(SkinSlots(), 2) << "the third skin took its place";
    // One skin owned and two on the wheel leave none in reserve.
    EXPECT_TRUE(wheel->listSkinCanReward.empty());
    EXPECT_EQ(wheel->countSkinReplace, 2);
}

TEST_F(Rewards, AWeightWithAFractionIsNoBrokenSlot) {
    LuckyWheelReward slot{GeneralReward(RewardType::Gem, 5, 1), 2.5f};
    LuckyWheelReward back;
    ASSERT_TRUE(LuckyWheelController::ParseSlot(LuckyWheelController::SlotText(slot), back));
    EXPECT_EQ(LuckyWheelController::SlotText(slot), "1|5|1|0|2.5");
    EXPECT_FLOAT_EQ(back.randomRate, 2.5f);
    // In order: empty text, a piece too few, a piece that is not a number, an unknown type and a
    // piece too many.
    for (const char* broken : {"", "1|5|1|0", "1|x|1|0|2", "9|5|1|0|2", "1|5|1|0|2|7"})
        EXPECT_FALSE(LuckyWheelController::ParseSlot(broken, back)) << broken;
}

}  // namespace
