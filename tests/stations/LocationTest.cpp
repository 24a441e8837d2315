// The station base: waking locked or open, the grow-in on unlocking, pools
// built from the upgrade anchors, the refill checks, and the player's zones.
#include "StationsTestEnv.h"
#include "engine/physics/Colliders.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/GridObstacleCustom.h"
#include "stations/ItemPositionCalculate.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"

namespace {

using engine::Vector3;

// Checks the behaviour stations share, using the open Kitchen and the locked Shelf of the test
// map. Unlocking is followed over time, from the hidden visual to the restored money, while the
// pool and refill tests read the kitchen's state right after each call. The last test needs no
// world: it feeds the row layout plain numbers and compares the positions.
class LocationBase : public stationstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadTestMap();
        kitchen = Find("Kitchen");
        shelf = Find("Shelf");
        ASSERT_TRUE(kitchen && shelf);
    }
    Station* kitchen = nullptr;
    Station* shelf = nullptr;
};

TEST_F(LocationBase, WakesOpenOrHiddenByAutoUnlock) {
    EXPECT_TRUE(kitchen->Unlocked);
    EXPECT_FALSE(shelf->Unlocked);
    EXPECT_FALSE(world->Find("Shelf/Visual")->activeSelf());
}

TEST_F(LocationBase, UnlockGrowsTheVisualInThenRestoresThePile) {
    // The saved amount has to be in the store before Unlock, because the pile reads it when the
    // grow-in ends.
    store->SetInt("ShelfPile_SaveMoney", 35);
    auto* pile = Find<MoneyPile>("Shelf/Pile");
    pile->SetLocationId("ShelfPile");
    auto* control = world->Find("Shelf")->AddComponent<LocationUpgradeControl>();
    shelf->upgradeControl = control;
    // The level's solid part: its collider comes on once the visual has grown in.
    engine::Object* solid = world->CreateObject("Solid", &world->Find("Shelf")->transform);
    auto* box = solid->AddComponent<engine::BoxCollider>();
    box->SetEnabled(false);
    ListOfMesh level0;
    level0.allGrid = {solid->AddComponent<GridObstacleCustom>()};
    control->AllMeshEachLevel = {level0};
    // Index 0 selects the only entry of AllMeshEachLevel, the one that holds the solid's grid
    // obstacle.
    control->indexCurrentBuff = 0;

    shelf->Unlock();
    engine::Object* visual = world->Find("Shelf/Visual");
    EXPECT_TRUE(shelf->Unlocked);
    EXPECT_TRUE(visual->activeSelf());
    // The visual is switched on at scale zero in the same call, so it never shows at full size
    // before growing.
    EXPECT_EQ(visual->transform.localScale(), Vector3(0));
    TickSeconds(shelf->timeScale / 2);
    // Halfway through, neither the collider nor the money is there yet; both wait for the end of
    // timeScale.
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(pile->CurMoney, 0);
    TickSeconds(shelf->timeScale / 2);
    EXPECT_NEAR(visual->transform.localScale().x, 1.0f, 1e-5f);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(pile->CurMoney, 35);
}

TEST_F(LocationBase, PoolsFollowTheUpgradeAnchorsPerLevel) {
    ASSERT_EQ(kitchen->itemPool.size(), 1u);
    EXPECT_EQ(kitchen->itemPool[0].placeInput, &world->Find("Kitchen/In0")->transform);
    auto* control = Find<LocationUpgradeControl>("Kitchen");
    control->ApplyInputPlaces(1);
    // The existing pool is pointed at the new level's anchor, so items delivered from now on are
    // placed there.
    EXPECT_EQ(kitchen->itemPool[0].placeInput, &world->Find("Kitchen/In1")->transform);
    control->ApplyInputPlaces(5);  // beyond the table: unchanged
    EXPECT_EQ(kitchen->itemPool[0].placeInput, &world->Find("Kitchen/In1")->transform);
}

TEST_F(LocationBase, RefillStopsAtCapacity) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(kitchen->IsRefillable(EItemId::RawChicken));
        // The need falls 3, 2, 1 as items are added, then 0 below. AddItem alone does the
        // counting; no jump is started here.
        EXPECT_EQ(kitchen->GetAmountNeeded(EItemId::RawChicken), 3 - i);
        kitchen->AddItem(ObjectPoolManager::Spawn(*world, "items/rawChicken")->GetComponent<Item>());
    }
    EXPECT_FALSE(kitchen->IsRefillable(EItemId::RawChicken));
    EXPECT_EQ(kitchen->GetAmountNeeded(EItemId::RawChicken), 0);
}

TEST_F(LocationBase, BaseAnswersOfAPlainStation) {
    EXPECT_TRUE(kitchen->CanGetItem(EItemId::FriedChicken));
    // The kitchen takes raw chicken in and gives fried chicken out, so only the fried kind can be
    // fetched from it.
    EXPECT_FALSE(kitchen->CanGetItem(EItemId::RawChicken));
    EXPECT_TRUE(kitchen->CanGetItem(UnitType::Player));
    EXPECT_FALSE(Find("Shelf")->CanGetItem(EItemId::FriedChicken));
    kitchen->itemOutput = EItemId::None;
    // The check by unit type depends on the station having an output item; with None there is
    // nothing to fetch.
    EXPECT_FALSE(kitchen->CanGetItem(UnitType::Player));
    EXPECT_EQ(kitchen->GetAnimBot(), AnimBot::None);
    EXPECT_TRUE(kitchen->CanMoveTo(UnitType::Customer));
}

TEST_F(LocationBase, AZoneFindsItsStationTwoLevelsUp) {
    auto* zone = Find<engine::BoxCollider>("Kitchen/Zones/PickUp");
    ASSERT_NE(zone, nullptr);
    // The collider sits on PickUp, under Zones, under Kitchen, so the station is found on the
    // grandparent and not on the direct parent.
    EXPECT_EQ(Station::FromZone(zone), kitchen);
    EXPECT_EQ(Station::FromZone(nullptr), nullptr);
}

// Each row is centred on its own count: x = (column - (count - 1) / 2) * diffX, and y drops by
// diffY for each column away from the centre. Item 3 of 5 is first in a row of two: x = -0.5 * 2 =
// -1, y = -3 - 0.5 * 0.5 = -3.25.
TEST(ItemPositionCalculate, RowsAreCentredAndSideItemsSitLower) {
    ItemPositionCalculate calc;
    calc.diffX = 2;
    calc.diffY = 0.5f;
    calc.rowDiffY = 3;
    calc.maxColumn = 3;
    struct Case {
        int id;
        Vector3 expected;
    };
    const Case cases[] = {
        {0, {-2, -0.5f, 0}},  {1, {0, 0, 0}},      {2, {2, -0.5f, 0}},  // full row of three
        {3, {-1, -3.25f, 0}}, {4, {1, -3.25f, 0}},                      // second row of two, centred
    };
    for (const Case& c : cases) {
        const Vector3 p = calc.GetItemPosition(c.id, 5);
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, 1e-5f) << "item " << c.id;
    }
    calc.up = true;
    // With up set the row offset turns positive but the side drop still points down: 3 - 0.25 =
    // 2.75.
    EXPECT_NEAR(calc.GetItemPosition(3, 5).y, 3 - 0.25f, 1e-5f);
}

}  // namespace
