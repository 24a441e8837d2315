#include "foundation/Wallet.h"

#include <limits>

#include "FoundationTestEnv.h"
#include "data/DataLoader.h"
#include "progression/MapController.h"
#include "foundation/PlayerSkinManager.h"
#include "foundation/StoreKey.h"
#include "foundation/PrefabRegistry.h"
#include "foundation/UiRequests.h"
#include "ui/UIController.h"

namespace {

class Currencies : public foundationtest::Env {
  protected:
    Wallet* Boot(int initialMoney = 300) {
        auto& w = NewWorld();
        engine::Object* hud = w.CreateObject("HUD");
        ui = hud->AddComponent<UIController>();
        ui->topBar.fxNumberMoney = w.CreateObject("M", &hud->transform)->AddComponent<FxNumber>();
        engine::Object* o = w.CreateObject("Resources");
        rm = o->AddComponent<Wallet>();
        rm->InitialMoney = initialMoney;
        Tick();  // Start
        return rm;
    }
    Wallet* rm = nullptr;
    UIController* ui = nullptr;
};

TEST_F(Currencies, AFreshStoreStartsWithInitialMoneyAndStoresAllThree) {
    Boot(300);
    EXPECT_EQ(rm->GetMoney(), 300);
    EXPECT_EQ(rm->GetGem(), 0);
    EXPECT_EQ(rm->TalentToken(), 0);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney, -1), 300);
    EXPECT_TRUE(Store().HasKey(StoreKey::SavedGem));
    EXPECT_TRUE(Store().HasKey(StoreKey::SavedTokenTalent));
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 300);
}

TEST_F(Currencies, StoredBalancesWinOverInitialMoney) {
    Store().SetInt(StoreKey::SavedMoney, 42);
    Store().SetInt(StoreKey::SavedGem, 5);
    Boot(300);
    EXPECT_EQ(rm->GetMoney(), 42);
    EXPECT_EQ(rm->GetGem(), 5);
}

struct ChangeCase {
    int held;
    int change;
    int after;
};

TEST_F(Currencies, MoneyNeverGoesBelowZeroNorWraps) {
    const int kMax = std::numeric_limits<int>::max();
    const ChangeCase cases[] = {
        {300, -500, 0},
        {300, -300, 0},
        {300, 200, 500},
        {kMax - 10, 100, kMax},
        {0, std::numeric_limits<int>::min(), 0},
    };
    Boot();
    for (const ChangeCase& c : cases) {
        rm->Money = c.held;
        rm->ChangeMoney(c.change, false);
        EXPECT_EQ(rm->GetMoney(), c.after) << c.held << " + " << c.change;
        EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney, -1), c.after);
    }
}

TEST_F(Currencies, GemsAndTokensHaveNoFloorButSaturate) {
    Boot();
    rm->ChangeGem(-3, false);
    EXPECT_EQ(rm->GetGem(), -3);
    rm->Gem = std::numeric_limits<int>::max() - 1;
    rm->ChangeGem(5, false);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedGem), std::numeric_limits<int>::max());
    rm->ChangeToken(4, false);
    rm->ChangeToken(-1, false);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedTokenTalent), 3);
}

TEST_F(Currencies, AnimatedChangeCountsFromWhatWasHeld) {
    Boot(300);
    rm->ChangeMoney(200, true);
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueFrom, 300);
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueTo, 500);
    rm->ChangeMoney(-900, true);  // clamped: counts 500 -> 0, not 900 -> 0
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueFrom, 500);
    EXPECT_EQ(ui->topBar.fxNumberMoney->ValueTo, 0);
}

TEST_F(Currencies, PresaveStoresAheadAndTheLaterChangeWritesTheSameTotal) {
    Boot(300);
    rm->PresaveMoney(1000);
    EXPECT_EQ(rm->GetMoney(), 300);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 1300);
    rm->ChangeMoney(1000, true);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 1300);
    rm->PresaveGem(7);
    EXPECT_EQ(rm->GetGem(), 0);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedGem), 7);
}

TEST_F(Currencies, ChangesRefreshTheMapControllersBuildNotice) {
    Boot();
    auto* requests = world->CreateObject("Requests")->AddComponent<UiRequests>();
    world->CreateObject("Map")->AddComponent<MapController>();
    // Lit before: a refresh finds nothing on offer to build and puts the dot out.
    requests->SetNotice(Notice::Compass, true);
    rm->ChangeGem(1, false);
    EXPECT_TRUE(requests->IsNoticeOn(Notice::Compass)) << "gems pay for no slot: no refresh";
    rm->ChangeMoney(1, false);
    EXPECT_FALSE(requests->IsNoticeOn(Notice::Compass));
}

TEST_F(Currencies, RewardsGrantByType) {
    Boot(0);
    auto* skins = world->CreateObject("Skins")->AddComponent<PlayerSkinManager>();
    struct Case {
        GeneralReward reward;
    };
    rm->AddReward({RewardType::Money, 10});
    rm->AddReward({RewardType::Gem, 3});
    rm->AddReward({RewardType::TokenTalent, 2});
    rm->AddReward({RewardType::Skin, 0, 0, 5});  // a skin with count 0 still unlocks
    rm->AddReward({RewardType::Vehicle, 0, 0, 2});
    rm->AddReward({static_cast<RewardType>(42), 1000});  // unknown kinds do nothing
    EXPECT_EQ(rm->GetMoney(), 10);
    EXPECT_EQ(rm->GetGem(), 3);
    EXPECT_EQ(rm->TalentToken(), 2);
    EXPECT_TRUE(skins->CheckUnlockedSkin(5));
    EXPECT_EQ(Store().GetInt(StoreKey::UnlockedSkinId(5)), 1);
    EXPECT_TRUE(skins->CheckUnlockedVehicle(2));
    rm->GetItemOfTypeID(static_cast<int>(RewardType::Money), 5, 99);
    rm->GetItemOfTypeID(static_cast<int>(RewardType::Skin), 0, 9);
    EXPECT_EQ(rm->GetMoney(), 15);
    EXPECT_TRUE(skins->CheckUnlockedSkin(9));
}

TEST_F(Currencies, PricesComeFromTheMapsPriceList) {
    Boot();
    auto* tm = world->CreateObject("Templates")->AddComponent<PrefabRegistry>();
    std::string error;
    ASSERT_TRUE(data::LoadDataAsset(foundationtest::Assets() + "/data/ConfigPriceMap0.json", tm->thisMapPrice,
                                    error));
    EXPECT_EQ(rm->GetPrice(static_cast<int>(EItemId::FriedChicken)), 12);  // the first entry wins
    EXPECT_EQ(rm->GetPrice(static_cast<int>(EItemId::Pizza)), 0);
    EXPECT_EQ(rm->GetNameOfFood(static_cast<int>(EItemId::Fries)), "Fries");
    EXPECT_EQ(rm->GetNameOfFood(static_cast<int>(EItemId::Pizza)), "");
    // Both fried-chicken entries of the list count, as the list is walked entry by entry.
    const std::map<EItemId, int> order{{EItemId::FriedChicken, 2}, {EItemId::Fries, 3}, {EItemId::Pizza, 9}};
    EXPECT_EQ(rm->GetTotalPrice(order), 12 * 2 + 5 * 3 + 99 * 2);
}

TEST_F(Currencies, IconsByRewardType) {
    Boot();
    rm->SpriteMoney = "money";
    rm->SpriteGem = "gem";
    rm->SpriteTokenTalent = "token";
    rm->iconOfUniqueBuff = {"income", "speed", "capacity"};
    auto* skins = world->CreateObject("Skins")->AddComponent<PlayerSkinManager>();
    skins->AllSkinStats = {{"skin0", "sq0"}, {"skin1", "sq1"}};
    skins->AllVehiclesStats = {{"car0", ""}};
    EXPECT_EQ(rm->GetRewardIcon(0, 0), "money");
    EXPECT_EQ(rm->GetRewardIcon(1, 0), "gem");
    EXPECT_EQ(rm->GetRewardIcon(3, 0), "token");
    EXPECT_EQ(rm->GetRewardIcon(4, 1), "skin1");
    EXPECT_EQ(rm->GetRewardIcon(2, 0), "car0");
    EXPECT_EQ(rm->GetRewardIcon(4, 7), "");
    EXPECT_EQ(rm->GetRewardIcon(9, 0), "");
    EXPECT_EQ(rm->GetSkinSquareIcon(1), "sq1");
    EXPECT_EQ(rm->GetUniqueBuffSprite(2), "capacity");
    EXPECT_EQ(rm->GetUniqueBuffSprite(3), "");
}

}  // namespace
