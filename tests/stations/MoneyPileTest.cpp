// Money piles: slot layouts, a full pile, and money and slots that survive a
// restart and come back when the station opens.
#include <vector>

#include "CounterTestEnv.h"
#include "foundation/StoreKey.h"

namespace {

// Checks where a pile puts its bundles, what it does when full, and how its slots and money pass
// through the store. The layout and capacity tests use the counter's own pile, while the restore
// tests build a locked station with LockedStation and open it by hand. For a restore the order
// matters: store the values, set the location id, then call Unlock. CollectAll and Bundles from
// the base class compare what the player would get with what lies there.
class MoneyPileTest : public countertest::Env {
  protected:
    // A locked station with its own pile, keyed `id`.
    Station* LockedStation(const char* id) {
        Station* station = MakeStation("Locked", StationType::Kitchen, engine::Vector3(0, 0, 10), false);
        engine::Object* pileObj = world->CreateObject("Pile", &station->transform());
        // The pile is a child of the station, so destroying the station takes the pile with it.
        station->locationMoney = pileObj->AddComponent<MoneyPile>();
        station->locationMoney->SetLocationId(id);
        return station;
    }
};

TEST_F(MoneyPileTest, SlotLayouts) {
    MoneyPile* pile = counter->locationMoney;  // at (3, 0, 0), unrotated: right +x, forward +z
    const engine::Vector3 o = pile->transform().position();
    struct Case {
        PileLayout type;
        int slot;
        engine::Vector3 offset;
    };
    // The offsets fit 2 rows, 4 layers and 8 columns. Stacked fills rows, then height, then
    // columns: slot 3 is row 3 % 2 = 1, height 3 / 2 = 1, and slot 8 opens column 1. Flat fills a
    // layer of 16 first, so slot 17 is layer 1, row 1. Stacked2 fills height first and runs its
    // rows along x: slot 5 is row 5 / 4 = 1, height 1.
    const Case cases[] = {
        {PileLayout::Stacked, 8, {0.34f, 0, 0}},        // column 1, row 0, height 0
        {PileLayout::Stacked, 3, {0, 0.165f, 0.62f}},   // column 0, row 1, height 1
        {PileLayout::Flat, 17, {0, 0.165f, 0.62f}},     // layer 1, column 0, row 1
        {PileLayout::Flat, 5, {0.68f, 0, 0.62f}},       // column 2, row 1
        {PileLayout::Stacked2, 5, {0.34f, 0.165f, 0}},  // row 1, height 1
        {PileLayout::Stacked2, 9, {0, 0.165f, 0.62f}},  // column 1, height 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        pile->typeSort = c.type;
        EXPECT_LT(glm::distance(pile->GetPositionItem(c.slot), o + c.offset), 1e-4f);
    }
    // Random slots have no fixed place, so only the range and the flat height are checked.
    pile->typeSort = PileLayout::Random;
    for (int i = 0; i < 20; ++i) {
        const engine::Vector3 d = pile->GetPositionItem(i) - o;
        EXPECT_LE(std::abs(d.x), pile->MaxRange);
        EXPECT_LE(std::abs(d.z), pile->MaxRange);
        EXPECT_EQ(d.y, 0.0f);
    }
}

TEST_F(MoneyPileTest, AFullPilePaysTheExtraThroughTheBundlesItHolds) {
    MoneyPile* pile = counter->locationMoney;
    ASSERT_EQ(pile->MaxCountItem, 64);  // 4 x 2 x 8
    pile->MaxCol = 5;
    // Capacity is set along with the column count: 5 columns of 2 x 4 bundles make 40, the number
    // that 4000 at 100 each fills exactly.
    pile->MaxCountItem = 40;
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 100;
    pile->AddMoney(4000, nullptr);  // one bundle a frame
    TickSeconds(1.0f);
    ASSERT_EQ(Bundles(pile), 40);
    pile->AddMoney(500, nullptr);
    TickSeconds(0.3f);
    EXPECT_EQ(Bundles(pile), 40);
    EXPECT_EQ(pile->CurItemMoney.size(), 40u);
    // The extra 500 added no bundle but raised the shares of the 40 that lie there: 4000 + 500 =
    // 4500.
    EXPECT_EQ(CollectAll(pile, &world->Find("Player")->transform), 4500);
}

// Leaving a map while its money still flies onto a pile: the bundles go back to
// the pool instead of landing on a pile that is gone.
TEST_F(MoneyPileTest, BundlesInFlightWhenThePileGoesReturnToThePool) {
    Station* station = LockedStation("Map0LocationMoney0001_8");
    station->Unlock();
    MoneyPile* pile = station->locationMoney;
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 10;
    pile->AddMoney(30, nullptr);
    // A single tick launches at least one bundle and leaves it in the air.
    Tick();
    // The pointers are copied out because the pile's own list goes away with the pile.
    std::vector<ItemMoney*> flying;
    for (ItemMoney* m : pile->CurItemMoney)
        if (m && m->isMoving) flying.push_back(m);
    ASSERT_FALSE(flying.empty()) << "a bundle is on its way";
    world->DestroyImmediate(station->gameObject());
    TickSeconds(1.0f);
    for (ItemMoney* m : flying) {
        EXPECT_FALSE(m->gameObject()->activeSelf());
        EXPECT_FALSE(m->isMoving);
    }
}

TEST_F(MoneyPileTest, ASavedPileComesBackWhenItsStationOpens) {
    const char* id = "Map0LocationMoney0001_9";
    // Each entry is one slot, 1 for a bundle and 0 for a gap, so this pile has three slots and two
    // bundles.
    store->SetString(StoreKey::MoneyPileListItem(id), "1|0|1");
    store->SetInt(StoreKey::MoneyPileSaveMoney(id), 90);
    Station* station = LockedStation(id);
    MoneyPile* pile = station->locationMoney;
    Tick();
    EXPECT_EQ(Bundles(pile), 0);  // not before it opens

    station->Unlock();
    // The money is back straight after Unlock, with no tick in between.
    EXPECT_EQ(pile->CurMoney, 90);
    ASSERT_EQ(pile->CurItemMoney.size(), 3u);
    EXPECT_NE(pile->CurItemMoney[0], nullptr);
    // The gap stays in the list as a null entry, so the bundle behind it keeps index 2 and with it
    // its position.
    EXPECT_EQ(pile->CurItemMoney[1], nullptr);
    EXPECT_NE(pile->CurItemMoney[2], nullptr);
    EXPECT_EQ(pile->listIdxItemNull, (std::vector<int>{1}));
    EXPECT_LT(glm::distance(pile->CurItemMoney[2]->transform().position(), pile->GetPositionItem(2)), 1e-4f);

    world->context().Get<MapController>()->prices.baseMoneyPerPack = 100;
    pile->AddMoney(100, nullptr);
    TickSeconds(0.2f);
    EXPECT_NE(pile->CurItemMoney[1], nullptr);  // the gap is filled first
    EXPECT_EQ(pile->CurItemMoney.size(), 3u);
    // The list and the amount, 90 + 100 = 190, reach the store without the test calling SaveData.
    EXPECT_EQ(store->GetString(StoreKey::MoneyPileListItem(id)), "1|1|1");
    EXPECT_EQ(store->GetInt(StoreKey::MoneyPileSaveMoney(id)), 190);
    EXPECT_EQ(CollectAll(pile, &world->Find("Player")->transform), 190);
}

TEST_F(MoneyPileTest, NewMoneyBeforeTheRestoreWins) {
    const char* id = "Map0LocationMoney0001_8";
    store->SetString(StoreKey::MoneyPileListItem(id), "1|1");
    store->SetInt(StoreKey::MoneyPileSaveMoney(id), 500);
    Station* station = LockedStation(id);
    MoneyPile* pile = station->locationMoney;
    pile->AddMoney(100, nullptr);
    TickSeconds(0.1f);
    station->Unlock();
    // The pile was paid while still locked, so the stored 500 is neither added nor put in its
    // place.
    EXPECT_EQ(pile->CurMoney, 100);
    EXPECT_EQ(Bundles(pile), 1);
}

TEST_F(MoneyPileTest, AnEmptyPileOrOneWithoutKeySavesNothing) {
    MoneyPile* pile = counter->locationMoney;
    pile->SetLocationId("Map0LocationMoney0001_7");
    // The pile has a key but no money yet, so no slot list is written.
    pile->SaveData();
    EXPECT_FALSE(store->HasKey(StoreKey::MoneyPileListItem("Map0LocationMoney0001_7")));
    pile->SetLocationId("");
    pile->AddMoney(100, nullptr);
    TickSeconds(0.2f);
    pile->SaveData();
    EXPECT_FALSE(store->HasKey(StoreKey::MoneyPileSaveMoney("")));
}

}  // namespace
