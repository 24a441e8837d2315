// The stats combine base values, owned and worn skins and vehicles, the skill
// tree, the funding level and reconstruction; the cleaning robot's battery
// recharges for time that really passed, never past its bounds.
#include <vector>

#include "PlayerTestEnv.h"
#include "engine/core/Object.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "player/PlayerSkinManager.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"

namespace {

class Stats : public playertest::Env {
  protected:
    PlayerStatManager* NewManager() {
        engine::Object* o = world->CreateObject("Stats");
        return o->AddComponent<PlayerStatManager>();
    }
};

struct StatCase {
    const char* name;
    float global, skin, tree;  // speed percent from the three sources
    int capGlobal, capSkin, capTree;
    int fundingLevel;
    float treeRange;
    float speed;
    int capacity;
    float income;
    float magnet;
};

TEST_F(Stats, DerivedNumbersCombineEverySource) {
    // Percentages from different sources are summed before they scale the base: 5 * (1 + (10 + 20)
    // / 100) = 6.5, where applying them in turn would give 6.6. Capacities are plain units, 5 + 1
    // + 2 + 3 = 11. The magnet adds its percent to a reach of 0.5, so 50 gives 0.5 + 0.5 = 1.0.
    const StatCase cases[] = {
        {"speed bonuses add up", 10, 20, 0, 0, 0, 0, 0, 0, 6.5f, 5, 1.0f, 0.5f},
        {"capacity sources add", 0, 0, 0, 1, 2, 3, 0, 0, 5.0f, 11, 1.0f, 0.5f},
        {"funding 14 gives 4 percent", 0, 0, 0, 0, 0, 0, 14, 0, 5.0f, 5, 1.04f, 0.5f},
        {"funding 4 gives none", 0, 0, 0, 0, 0, 0, 4, 0, 5.0f, 5, 1.0f, 0.5f},
        {"magnet node of 50", 0, 0, 0, 0, 0, 0, 0, 50, 5.0f, 5, 1.0f, 1.0f},
    };
    PlayerStatManager* s = NewManager();
    // One manager serves all rows, so each pass rewrites every input; a value left from the row
    // before would leak into the next result.
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.name);
        s->baseMoveSpeed = 5;
        s->baseCapacity = 5;
        s->buffSpeedGlobal = c.global;
        s->SkinSpeedBuff = c.skin;
        s->TreeSpeedBuff = c.tree;
        s->buffCapacityGlobal = c.capGlobal;
        s->SkinCapacityBuff = c.capSkin;
        s->TreeCapacityBuff = c.capTree;
        s->TreeRangeBuff = c.treeRange;
        Store().SetInt(StoreKey::CurrentFundingLevel(0), c.fundingLevel);
        s->UpdatePlayerStat();
        EXPECT_FLOAT_EQ(s->currentMoveSpeed, c.speed);
        EXPECT_EQ(s->currentCapacity, c.capacity);
        EXPECT_NEAR(s->payout.currentBonusIncome, c.income, 1e-6f);
        EXPECT_FLOAT_EQ(s->bonusMagnetRange, c.magnet);
    }
}

TEST_F(Stats, FundingBonusReadsTheLoadedMapElseTheStoredOne) {
    PlayerStatManager* s = NewManager();
    // The two maps get different levels so that the result shows which one was read. The bonuses
    // fit 2 percent for each five whole levels: 10 gives 4, 25 gives 10, and 14 in the table above
    // still gives 4.
    Store().SetInt(StoreKey::MapCurrent, 1);
    Store().SetInt(StoreKey::CurrentFundingLevel(1), 10);
    Store().SetInt(StoreKey::CurrentFundingLevel(2), 25);
    EXPECT_EQ(s->GetIncomeBonusFromMapFunding(), 4);
    world->CreateObject("Map")->AddComponent<MapController>()->currentMap = 2;
    EXPECT_EQ(s->GetIncomeBonusFromMapFunding(), 10);
}

TEST_F(Stats, OwnedAndWornSkinsAndTheSkillTreeFeedTheirSums) {
    engine::Object* so = world->CreateObject("Skins");
    // The object stays inactive while the tables and store keys are filled in, so the skin manager
    // finds them all when it wakes.
    so->SetActive(false);
    auto* skins = so->AddComponent<PlayerSkinManager>();
    SkinStat fast;
    fast.uniqueBuffGlobal = SkinUniqueBonus::SpeedBonus;
    fast.uniqueBonusGlobal = 10;
    fast.listBuffs = {{SkinUniqueBonus::IncomeBonus, 5}, {SkinUniqueBonus::CapacityBonus, 2.7f}};
    SkinStat strong;
    strong.uniqueBuffGlobal = SkinUniqueBonus::CapacityBonus;
    strong.uniqueBonusGlobal = 3.9f;  // truncated to 3
    skins->AllSkinStats = {fast, strong};
    // The same stats as skin 0, but not owned: if it were counted, buffSpeedGlobal would be 20
    // instead of 10.
    skins->AllVehiclesStats = {fast};
    Store().SetBool(StoreKey::UnlockedSkinId(0), true);
    Store().SetBool(StoreKey::UnlockedSkinId(1), true);  // vehicle 0 not owned
    // Wearing skin 0 brings in its listBuffs, income 5 and capacity 2.7, which is cut to 2. Skin 1
    // is owned but not worn, so it gives just its collection bonus.
    Store().SetInt(StoreKey::PlayerCurrentSkin, 0);
    so->SetActive(true);

    // The tree: a small speed node that grows with its level, then a big price node.
    Store().SetInt(StoreKey::currentSkillLevel, 1);

    engine::Object* mo = world->CreateObject("Stats");
    mo->SetActive(false);
    auto* s = mo->AddComponent<PlayerStatManager>();
    // The stored skill level is the index of the last unlocked node, so level 1 means that both
    // nodes count. The -1 marks the second one as a big node, taken from listBigNodes.
    s->skillTreeData.nodes = {{4, 0, 0}, {0, 0, -1}};
    s->skillTreeData.listSet = {{{{SmallBuffType::moveSpeedBuff, 1}}}};
    s->skillTreeData.listBigNodes = {{BigBuffType::price, 15}};
    s->skillTreeData.smallBuffBonus = {{SmallBuffType::moveSpeedBuff, 2, 2}};
    mo->SetActive(true);
    Tick();

    EXPECT_FLOAT_EQ(s->buffSpeedGlobal, 10);
    EXPECT_EQ(s->buffCapacityGlobal, 3);
    EXPECT_FLOAT_EQ(s->SkinIncomeBuff, 5);
    EXPECT_EQ(s->SkinCapacityBuff, 2);
    // Node level 4 gives 4 / 2 = 2 whole steps of 2 each, on top of the 1 in listSet.
    EXPECT_FLOAT_EQ(s->TreeSpeedBuff, 1 + (4 / 2) * 2);  // 5 percent
    EXPECT_FLOAT_EQ(s->payout.currentBonusPrice, 0.15f);
    EXPECT_FLOAT_EQ(s->currentMoveSpeed, 5 * 1.15f);
    EXPECT_EQ(s->currentCapacity, 5 + 3 + 2);
}

TEST_F(Stats, NodePricesAndTheNoticeDot) {
    EXPECT_EQ(PlayerStatManager::GetTokenSmallNode(2), 2);
    EXPECT_EQ(PlayerStatManager::GetTokenBigNode(3), 4);
    PlayerStatManager* s = NewManager();
    engine::Object* dot = world->CreateObject("Dot");
    s->NotifyObject = dot;
    s->CheckNotice();  // no tree: nothing to buy
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(Stats, UnlockingANodeStoresItsLevelAppliesItAndTellsTheTreeUntilTheLast) {
    PlayerStatManager* s = NewManager();
    s->skillTreeData.listBigNodes = {{BigBuffType::tips, 20}};
    s->skillTreeData.nodes = {{0, 0, -1}};
    Tick();
    std::vector<int> shown;
    s->skillNodeUnlocked.Connect([&shown](int node) { shown.push_back(node); });

    s->UnlockCurrentNode();
    EXPECT_EQ(s->currentSkillLevel, 0);
    // The fallback of -1 tells a missing key from a stored level of 0, which is the first node.
    EXPECT_EQ(Store().GetInt(StoreKey::currentSkillLevel, -1), 0);
    EXPECT_FLOAT_EQ(s->payout.bonusTips, 0.2f);
    s->UnlockCurrentNode();  // past the last node: nothing to unlock
    EXPECT_EQ(s->currentSkillLevel, 0);
    EXPECT_EQ(shown, std::vector<int>{0});
}

// --- battery

class Battery : public Stats {
  protected:
    // The date is saved before the clock moves, so secondsLater becomes the offline time that
    // LoadBattery sees; a negative value puts the saved date in the future. Maximum, speed and
    // booster must be set before LoadBattery, which computes with them. No frame runs here, so the
    // booster of 20 still holds.
    PlayerStatManager* Loaded(int stored, int64_t secondsLater) {
        Store().SetInt(StoreKey::CleanBotBattery, stored);
        StoredDates::SaveDate(*world, StoreKey::LastTimeBatteryRecharge, clock->Now());
        clock->Advance(secondsLater);
        PlayerStatManager* s = NewManager();
        s->cleanBotMaxBattery = 500;
        s->cleanBotRechargeSpeed = 1;
        s->cleanBotRechargeBooster = 20;
        s->LoadBattery();
        return s;
    }
};

// The gain is seconds * speed * (1 + booster / 100): 100 + 100 * 1 * 1.2 = 220. From 450, 1000
// seconds would reach 1650 and is cut to 500. The store changes in that capped row alone; the
// first row still stores 100 while memory holds 220.
TEST_F(Battery, OfflineRechargeCountsOnlyTimeThatPassed) {
    struct Case {
        const char* name;
        int stored;
        int64_t seconds;
        float expected;
        int storedAfter;
    } cases[] = {
        {"100 s at 1 per second and 20 percent", 100, 100, 220, 100},
        {"clock moved backwards adds nothing", 100, -3600, 100, 100},
        {"past the maximum stops there and stores it", 450, 1000, 500, 500},
        {"a stored charge below zero reads as empty", -40, 0, 0, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStatManager* s = Loaded(c.stored, c.seconds);
        EXPECT_FLOAT_EQ(s->cleanBotCurrentBattery, c.expected);
        EXPECT_EQ(Store().GetInt(StoreKey::CleanBotBattery, -1), c.storedAfter);
        EXPECT_GE(s->timePass, 0);
        world->DestroyImmediate(s->gameObject());
    }
}

TEST_F(Battery, DockedRobotChargesPerFrameAndSavesWholeUnits) {
    world->CreateObject("Map")->AddComponent<MapController>();
    PlayerStatManager* s = Loaded(495, 0);
    s->cleanBotUnlocked = true;
    Tick();  // starts: the skill tree (empty here) sets the booster to 0
    // With the booster at 0 the charge is 1 unit per second: 495 + 2.5 = 497.5, stored as the
    // whole 497.
    TickSeconds(2.5f);
    EXPECT_NEAR(s->cleanBotCurrentBattery, 497.5f, 0.05f);
    EXPECT_EQ(Store().GetInt(StoreKey::CleanBotBattery, -1), 497);
    TickSeconds(10);
    EXPECT_FLOAT_EQ(s->cleanBotCurrentBattery, 500);
    EXPECT_EQ(Store().GetInt(StoreKey::CleanBotBattery, -1), 500);
    EXPECT_EQ(StoredDates::GetDate(*world, StoreKey::LastTimeBatteryRecharge), clock->Now());
}

TEST_F(Battery, RobotOutCleaningDoesNotCharge) {
    world->CreateObject("Map")->AddComponent<MapController>();
    PlayerStatManager* s = Loaded(495, 0);
    s->cleanBotUnlocked = true;
    s->cleanBotOut = true;
    Tick();
    TickSeconds(2.5f);
    EXPECT_FLOAT_EQ(s->cleanBotCurrentBattery, 495);
    s->cleanBotOut = false;
    TickSeconds(2.5f);
    EXPECT_NEAR(s->cleanBotCurrentBattery, 497.5f, 0.05f);
}

TEST_F(Battery, RefillPriceAndTime) {
    PlayerStatManager* s = NewManager();
    // The price is the missing share times refillMaxGem, so 50 of 100 missing costs 0.5 * 20 = 10.
    s->cleanBotMaxBattery = 100;
    s->refillMaxGem = 20;
    s->cleanBotRechargeSpeed = 1;
    s->cleanBotCurrentBattery = 99;  // 0.2 gems rounds to 0, raised to 1
    EXPECT_EQ(s->GetRefillPrice(), 1);
    s->cleanBotCurrentBattery = 50;
    EXPECT_EQ(s->GetRefillPrice(), 10);
    s->cleanBotCurrentBattery = 87.5f;  // 2.5 gems: halves go to the even neighbour
    EXPECT_EQ(s->GetRefillPrice(), 2);
    // 65 units are missing at 1 per second, so 65 seconds, shown as minutes and two-digit seconds.
    s->cleanBotCurrentBattery = 35;
    EXPECT_EQ(s->GetBotBatteryRefillTime(), "1:05");
}

}  // namespace
