// Skins and vehicles: what is worn moves the player's numbers as the table
// says, owning counts a collection bonus once whichever way it comes, and a
// lent vehicle hands back the player's own and is never stored.
#include "PlayerTestEnv.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"
#include "player/PlayerStatManager.h"

namespace {

class Skins : public playertest::Env {
  protected:
    // The two managers as the base scene has them, on this test's store.
    void Boot() {
        engine::Object* wo = world->CreateObject("Wallet");
        wallet = wo->AddComponent<Wallet>();
        engine::Object* so = world->CreateObject("Skins");
        so->SetActive(false);
        skins = so->AddComponent<PlayerSkinManager>();
        skins->AllSkinStats = {
            Stat(SkinUniqueBonus::IncomeBonus, 0, {}),
            Stat(SkinUniqueBonus::SpeedBonus, 4, {{SkinUniqueBonus::SpeedBonus, 10}}),
            Stat(SkinUniqueBonus::CapacityBonus, 2,
                 {{SkinUniqueBonus::IncomeBonus, 15}, {SkinUniqueBonus::CapacityBonus, 1}})};
        skins->AllSkinStats[0].condition = TypeOfUnlockingSkinCondition::Unlocked;
        skins->AllVehiclesStats = {Stat(SkinUniqueBonus::SpeedBonus, 0, {{SkinUniqueBonus::SpeedBonus, 20}}),
                                   Stat(SkinUniqueBonus::SpeedBonus, 0, {{SkinUniqueBonus::SpeedBonus, 40}})};
        so->SetActive(true);
        engine::Object* mo = world->CreateObject("Stats");
        stats = mo->AddComponent<PlayerStatManager>();
        Tick();
    }
    static SkinStat Stat(SkinUniqueBonus kind, float owned, std::vector<SkinUniqueBonusEntry> worn) {
        SkinStat s;
        s.uniqueBuffGlobal = kind;
        s.uniqueBonusGlobal = owned;
        s.listBuffs = std::move(worn);
        return s;
    }
    void Restart() {
        world->Destroy(world->Find("Skins"));
        world->Destroy(world->Find("Stats"));
        world->Destroy(world->Find("Wallet"));
        Tick();
        Boot();
    }

    Wallet* wallet = nullptr;
    PlayerSkinManager* skins = nullptr;
    PlayerStatManager* stats = nullptr;
};

TEST_F(Skins, WhatIsWornChangesSpeedAndIncomeAsTheTableSays) {
    Boot();
    struct Case {
        int skin, vehicle;
        float speed;   // base 5
        float income;  // the multiplier
        int capacity;  // base 5
    };
    const Case cases[] = {
        {0, -1, 5.0f, 1.0f, 5}, {1, -1, 5.5f, 1.0f, 5},  // +10 % worn
        {1, 0, 6.5f, 1.0f, 5},                           // +10 % and +20 % add up
        {2, 1, 7.0f, 1.15f, 6},                          // +40 % riding, +15 % income and one more unit worn
        {0, 1, 7.0f, 1.0f, 5},
    };
    for (const Case& c : cases) {
        skins->ChangeSkin(c.skin, true);
        skins->ChangeVehicle(c.vehicle, true, true);
        SCOPED_TRACE("skin " + std::to_string(c.skin) + " vehicle " + std::to_string(c.vehicle));
        EXPECT_FLOAT_EQ(stats->currentMoveSpeed, c.speed);
        EXPECT_FLOAT_EQ(stats->payout.currentBonusIncome, c.income);
        EXPECT_EQ(stats->currentCapacity, c.capacity);
    }
}

TEST_F(Skins, OwningCountsItsCollectionBonusOnceHoweverItComes) {
    Boot();
    EXPECT_TRUE(skins->CheckUnlockedSkin(0)) << "owned from the start";
    EXPECT_FLOAT_EQ(stats->buffSpeedGlobal, 0);
    skins->GrantSkin(1);
    skins->GrantSkin(1);
    EXPECT_FLOAT_EQ(stats->buffSpeedGlobal, 4);
    EXPECT_FLOAT_EQ(stats->currentMoveSpeed, 5 * 1.04f) << "at once, not at the next recompute";
    wallet->AddReward({RewardType::Skin, 0, 0, 2});  // a wheel or pass reward
    wallet->AddReward({RewardType::Skin, 0, 0, 2});
    EXPECT_EQ(stats->buffCapacityGlobal, 2);
    EXPECT_TRUE(skins->CheckUnlockedSkin(2));
    Restart();  // read from the store at start: the same sums
    EXPECT_FLOAT_EQ(stats->buffSpeedGlobal, 4);
    EXPECT_EQ(stats->buffCapacityGlobal, 2);
}

TEST_F(Skins, OwningWearingAndRidingSurviveARestart) {
    Boot();
    skins->GrantSkin(2);
    skins->GrantVehicle(1);
    skins->ChangeSkin(2, true);
    skins->ChangeVehicle(1, true, true);
    Restart();
    EXPECT_EQ(skins->currentEquippedSkin, 2);
    EXPECT_EQ(skins->currentEquippedVehicle, 1);
    EXPECT_TRUE(skins->CheckUnlockedVehicle(1));
    EXPECT_FLOAT_EQ(stats->currentMoveSpeed, 7.0f);
    // A stored vehicle nobody owns (a save from a lend, a lost reward) rides nothing.
    Store().SetInt(StoreKey::PlayerCurrentVehicle, 0);
    Restart();
    EXPECT_EQ(skins->currentEquippedVehicle, -1);
}

TEST_F(Skins, ALendHandsBackTheOwnVehicleAndIsNeverStored) {
    Boot();
    skins->GrantVehicle(0);
    skins->ChangeVehicle(0, true, true);
    skins->ChangeVehicleTimeLimit(180, 1);
    TickSeconds(90);
    EXPECT_TRUE(skins->IsLending());
    EXPECT_EQ(skins->currentEquippedVehicle, 1);
    EXPECT_FLOAT_EQ(stats->currentMoveSpeed, 7.0f);
    EXPECT_EQ(Store().GetInt(StoreKey::PlayerCurrentVehicle), 0);
    // The player re-mounts after a skin change or cleaning as a stored ride; the lent one stays unstored.
    skins->ChangeVehicle(skins->currentEquippedVehicle, true, true);
    EXPECT_EQ(Store().GetInt(StoreKey::PlayerCurrentVehicle), 0);
    TickSeconds(91);
    EXPECT_FALSE(skins->IsLending());
    EXPECT_EQ(skins->currentEquippedVehicle, 0);
    EXPECT_EQ(Store().GetInt(StoreKey::PlayerCurrentVehicle), 0);
    // Choosing in the wardrobe during a lend ends it and keeps the choice.
    skins->ChangeVehicleTimeLimit(180, 1);
    skins->ChooseVehicle(-1);
    TickSeconds(200);
    EXPECT_EQ(skins->currentEquippedVehicle, -1);
    EXPECT_EQ(Store().GetInt(StoreKey::PlayerCurrentVehicle), -1);
}

}  // namespace
