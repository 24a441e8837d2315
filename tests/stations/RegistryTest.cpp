// The area registry: start-up ids and money keys, and the choice rules of
// every query (filters, nearest-first exchange sort, ties, random picks).
#include <set>
#include <string>
#include <vector>

#include "StationsTestEnv.h"
#include "bots/StaffRoom.h"
#include "progression/MapController.h"
#include "stations/InputLocation.h"
#include "stations/MoneyPile.h"
#include "stations/StationRegistry.h"

namespace {

using engine::Vector3;

// A station that refuses robots when told to.
class PickyLocation : public Station {
  public:
    // Both overrides read this one flag and never call the base version, so a query gets the same
    // answer whether it passes a carrier or only a unit type. It starts out accepting everyone, so
    // tests of other rules need not touch it.
    bool refuse = false;
    bool CanMoveTo(Carrier*) override { return !refuse; }
    bool CanMoveTo(UnitType) override { return !refuse; }
};

// Each test assigns the registry's lists itself, so list order is exactly what the test writes.
// That matters because ties, ids and money keys below all depend on position in a list.
class Registry : public stationstest::Env {
  protected:
    // The base set-up has to run first, because it makes the world in which the two objects are
    // created. Both are new for every test, so ids and lists never carry over.
    void SetUp() override {
        Env::SetUp();
        map = world->CreateObject("Map")->AddComponent<MapController>();
        manager = world->CreateObject("Area")->AddComponent<StationRegistry>();
    }
    // Stations stand on the x axis and MakeBot puts robots at the origin by default, so the
    // distance is simply the size of x: 5 and -5 are a tie. Every station made here is a
    // PickyLocation, which is what makes the downcast in the refusal test valid.
    Station* At(const char* name, StationType type, float x, bool unlocked = true) {
        return MakeStation<PickyLocation>(name, type, Vector3(x, 0, 0), unlocked);
    }
    // Builds a customer point by hand and puts a robot straight on it, so the station has someone
    // waiting without any walking or ticking. The point must be in inputLocationsCustomer, or the
    // station would not know about it.
    void WaitCustomer(Station* l) {
        engine::Object* o = world->CreateObject("Point", &l->transform());
        InputLocation* p = o->AddComponent<InputLocation>();
        l->inputLocationsCustomer.push_back(p);
        p->AddBot(MakeBot("Waiting", UnitType::Customer));
    }
    // The world owns both components. These pointers are good from SetUp until TearDown resets the
    // world.
    MapController* map = nullptr;
    StationRegistry* manager = nullptr;
};

// With no stations at all, each query has to end in null or false instead of indexing into an
// empty candidate list.
TEST_F(Registry, EmptyListsGiveNothing) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    EXPECT_EQ(manager->GetLocationNearest(StationType::DiningTable, &bot->transform()), nullptr);
    EXPECT_EQ(manager->GetLocationCanMove(StationType::DiningTable, bot), nullptr);
    EXPECT_EQ(manager->GetLocation(StationType::SandCastle, UnitType::Customer), nullptr);
    EXPECT_EQ(manager->GetLocationCashier(UnitType::Customer), nullptr);
    EXPECT_EQ(manager->GetDoor(), nullptr);
    EXPECT_EQ(manager->GetLitterBin(), nullptr);
    EXPECT_EQ(manager->GetKitchenNeeding(EItemId::RawChicken), nullptr);
    EXPECT_EQ(manager->GetStoreRoom(EItemId::RawChicken), nullptr);
    EXPECT_EQ(manager->GetDeliverCashier(EItemId::FriedChicken), nullptr);
    EXPECT_EQ(manager->GetLocationByItemOutput(StationType::Kitchen, EItemId::FriedChicken), nullptr);
    EXPECT_FALSE(manager->HasKitchenFor(EItemId::FriedChicken));
    EXPECT_EQ(manager->GetSwimRingStation(), nullptr);
}

// GetListLocation leaves its answer in ListLocationGet as a pointer to one of the registry's own
// lists, so addresses are compared, not contents. Three seat kinds share listSeats, and two others
// share ListLocation, which is why a query must still filter by type after picking the list.
TEST_F(Registry, ListsByType) {
    struct Case {
        StationType type;
        std::vector<Station*>* list;
    };
    const Case cases[] = {
        {StationType::DiningTable, &manager->listSeats},
        {StationType::BeachLounger, &manager->listSeats},
        {StationType::BeachDrinksTable, &manager->listSeats},
        {StationType::Kitchen, &manager->listKitchens},
        {StationType::StoreRoom, &manager->listStoreRooms},
        {StationType::Cashier, &manager->ListCashier},
        {StationType::Door, &manager->listDoors},
        {StationType::LitterBin, &manager->listLitterBins},
        {StationType::SandCastle, &manager->ListLocation},
        {StationType::PhotoBooth, &manager->ListLocation},
    };
    for (const Case& c : cases) {
        manager->GetListLocation(c.type);
        EXPECT_EQ(manager->ListLocationGet, c.list) << static_cast<int>(c.type);
    }
}

// The three unsuitable stations stand at 1, 2 and 2, all nearer than A and B at 5. Dropping any
// one of the filters would therefore change the answer.
TEST_F(Registry, NearestKeepsTheEarlierOnATieAndSkipsClosedOrOtherKinds) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    Station* chair = At("Chair", StationType::BeachLounger, 1);          // same list, other kind
    Station* locked = At("Locked", StationType::DiningTable, 2, false);  // not unlocked
    Station* hidden = At("Hidden", StationType::DiningTable, 2);
    hidden->gameObject()->SetActive(false);
    Station* a = At("A", StationType::DiningTable, 5);
    Station* b = At("B", StationType::DiningTable, -5);
    manager->listSeats = {chair, locked, hidden, a, b};
    EXPECT_EQ(manager->GetLocationNearest(StationType::DiningTable, &bot->transform()), a);
    // Only the last two entries trade places and the answer moves from A to B, so list position
    // settles the tie, not the order of creation.
    manager->listSeats = {chair, locked, hidden, b, a};
    EXPECT_EQ(manager->GetLocationNearest(StationType::DiningTable, &bot->transform()), b);
}

// Start with A 5, B 5, C 3. A and B are equal and stay put, then C is nearer than A and they swap,
// giving C, B, A; B and A are equal again and stay. A stable sort would give C, A, B, so replacing
// the exchange sort would change which station comes first among equals.
TEST_F(Registry, ExchangeSortNeverSwapsEqualsDirectly) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    Station* a = At("A", StationType::DiningTable, 5);
    Station* b = At("B", StationType::DiningTable, -5);
    Station* c = At("C", StationType::DiningTable, 3);
    manager->listSeats = {a, b, c};
    // The call is made for what it leaves behind: the sorted candidates in listLocationCanMove.
    // The station it returns may be any of them, so it is only checked against null.
    ASSERT_NE(manager->GetLocationCanMove(StationType::DiningTable, bot), nullptr);
    EXPECT_EQ(manager->listLocationCanMove, (std::vector<Station*>{c, b, a}));
}

TEST_F(Registry, WithoutWaitingBotsTheAnswerIsOneOfTheFiveNearest) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    std::vector<Station*> tables;
    const float distances[] = {7, 1, 6, 2, 5, 3, 4};  // the 6 and 7 must never come back
    for (float d : distances) tables.push_back(At("T", StationType::DiningTable, d));
    manager->listSeats = tables;
    std::set<Station*> seen;
    // With five equally likely answers, the chance that 300 draws miss a given one is 0.8 to the
    // power 300, practically zero. The environment also seeds the world's random generator with 7.
    for (int i = 0; i < 300; ++i) seen.insert(manager->GetLocationCanMove(StationType::DiningTable, bot));
    EXPECT_EQ(seen.size(), 5u);
    // Index 0 is the table at 7 and index 2 the one at 6. Cutting the unsorted list after five
    // entries would have kept both, so the sort must come before the cut.
    EXPECT_EQ(seen.count(tables[0]), 0u);
    EXPECT_EQ(seen.count(tables[2]), 0u);
    EXPECT_EQ(seen.count(nullptr), 0u);
}

TEST_F(Registry, AStationWhereItsKindWaitsWinsOverNearerOnes) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    Station* near = At("Near", StationType::DiningTable, 1);
    Station* mid = At("Mid", StationType::DiningTable, 2);
    Station* far = At("Far", StationType::DiningTable, 3);
    WaitCustomer(far);
    manager->listSeats = {near, mid, far};
    // One call could hit the far table by luck, one time in three if the pick were random. Twenty
    // in a row show that a waiting customer overrides distance.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->GetLocationCanMove(StationType::DiningTable, bot), far);
    // A staff robot does not count customers.
    BotController* staff = MakeBot("Staff", UnitType::Staff);
    std::set<Station*> seen;
    // For the staff robot nobody of its own kind waits anywhere, so the choice falls back to a
    // random one among the nearest. Three candidates are fewer than the limit of five, so all of
    // them turn up.
    for (int i = 0; i < 100; ++i) seen.insert(manager->GetLocationCanMove(StationType::DiningTable, staff));
    EXPECT_EQ(seen.size(), 3u);
}

// One kitchen is unlocked but refuses, the other accepts but is locked, so each fails exactly one
// test and neither is a candidate. Both queries are checked because one asks with the robot and
// the other with only its unit type.
TEST_F(Registry, RefusingOrClosedStationsGiveNothingOpenWhileLockedCount) {
    BotController* bot = MakeBot("Bot", UnitType::Staff);
    auto* refusing = static_cast<PickyLocation*>(At("Refusing", StationType::Kitchen, 1));
    refusing->refuse = true;
    Station* closed = At("Closed", StationType::Kitchen, 2, false);
    manager->listKitchens = {refusing, closed};
    EXPECT_EQ(manager->GetLocationCanMove(StationType::Kitchen, bot), nullptr);
    EXPECT_EQ(manager->GetLocation(StationType::Kitchen, UnitType::Staff), nullptr);
    // Unlocked stays false here. The flag alone makes the locked kitchen eligible, and the
    // refusing one is still left out.
    closed->openWhileLocked = true;
    EXPECT_EQ(manager->GetLocationCanMove(StationType::Kitchen, bot), closed);
    EXPECT_EQ(manager->GetLocation(StationType::Kitchen, UnitType::Staff), closed);
}

TEST_F(Registry, GoodsQueries) {
    Station* kitchenLocked = At("KitchenLocked", StationType::Kitchen, 0, false);
    kitchenLocked->itemInput = {EItemId::RawChicken};
    // The pools run parallel to itemInput: one accepted item, one pool. With an empty pool and a
    // capacity of 2 this kitchen still needs chicken.
    kitchenLocked->itemPool.resize(1);
    kitchenLocked->capacityItemInput = 2;
    kitchenLocked->itemOutput = EItemId::FriedChicken;
    Station* kitchenFull = At("KitchenFull", StationType::Kitchen, 0);
    kitchenFull->itemInput = {EItemId::RawChicken};
    kitchenFull->itemPool.resize(1);
    // kitchenFull comes first but has no capacity set, so even with an empty pool it has no room.
    // The query has to pass over it to reach the locked kitchen.
    manager->listKitchens = {kitchenFull, kitchenLocked};
    EXPECT_EQ(manager->GetKitchenNeeding(EItemId::RawChicken),
              kitchenLocked);  // no unlock test, full ones skipped
    EXPECT_EQ(manager->GetKitchenNeeding(EItemId::RawPotato), nullptr);
    EXPECT_FALSE(manager->HasKitchenFor(EItemId::FriedChicken));  // only unlocked kitchens count
    // The locked kitchen already makes fried chicken and did not count. Giving the unlocked one
    // the same output turns the answer to true, and its lack of input room does not matter to a
    // query about output.
    kitchenFull->itemOutput = EItemId::FriedChicken;
    EXPECT_TRUE(manager->HasKitchenFor(EItemId::FriedChicken));
    EXPECT_EQ(manager->GetLocationByItemOutput(StationType::Kitchen, EItemId::FriedChicken), kitchenFull);

    Station* storeRoomClosed = At("StoreRoomClosed", StationType::StoreRoom, 0, false);
    storeRoomClosed->itemOutput = EItemId::RawChicken;
    Station* storeRoom = At("StoreRoom", StationType::StoreRoom, 0);
    storeRoom->itemOutput = EItemId::RawChicken;
    // The closed store room is listed first on purpose. It is skipped while closed, and once
    // openWhileLocked is set it wins by list order over the unlocked one behind it.
    manager->listStoreRooms = {storeRoomClosed, storeRoom};
    EXPECT_EQ(manager->GetStoreRoom(EItemId::RawChicken), storeRoom);
    storeRoomClosed->openWhileLocked = true;
    EXPECT_EQ(manager->GetStoreRoom(EItemId::RawChicken), storeRoomClosed);

    Station* cashier = At("Cashier", StationType::Cashier, 0);
    cashier->itemInput = {EItemId::FriedChicken};
    cashier->itemPool.resize(1);
    cashier->capacityItemInput = 5;
    // The first cashier lists no input item, so the query passes over it to the one that takes
    // fried chicken and has room for five.
    manager->ListCashier = {At("OtherCashier", StationType::Cashier, 0), cashier};
    EXPECT_EQ(manager->GetDeliverCashier(EItemId::FriedChicken), cashier);
}

TEST_F(Registry, BinsNeedOnlyBeActiveDoorsMustBeUnlocked) {
    Station* lockedBin = At("LockedBin", StationType::LitterBin, 0, false);
    Station* hiddenBin = At("HiddenBin", StationType::LitterBin, 0);
    hiddenBin->gameObject()->SetActive(false);
    manager->listLitterBins = {hiddenBin, lockedBin};
    // The call is repeated because a hidden bin among the candidates might escape a single random
    // pick. The locked bin is the only active one and must come back each time.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(manager->GetLitterBin(), lockedBin);
    Station* lockedDoor = At("LockedDoor", StationType::Door, 0, false);
    manager->listDoors = {lockedDoor};
    EXPECT_EQ(manager->GetDoor(), nullptr);
    // Setting the field directly is enough: the query reads it at the time of the call and keeps
    // no earlier answer.
    lockedDoor->Unlocked = true;
    EXPECT_EQ(manager->GetDoor(), lockedDoor);
}

TEST_F(Registry, SwimRingStationChoice) {
    Station* first = At("First", StationType::None, 0, false);
    Station* second = At("Second", StationType::None, 0);
    Station* third = At("Third", StationType::None, 0);
    // Each station gets a pool for rings and one customer point, so the three differ only in lock
    // state, waiting customers and stock.
    for (Station* l : {first, second, third}) {
        l->itemPool.resize(1);
        engine::Object* o = world->CreateObject("Point", &l->transform());
        l->inputLocationsCustomer.push_back(o->AddComponent<InputLocation>());
    }
    manager->swimRingStations = {first, second, third};
    EXPECT_EQ(manager->GetSwimRingStation(), first);  // nobody waits anywhere: the first, even locked
    // The counts are now 0, 0 and 1, so the third station beats the first. The next robot makes
    // them 0, 1 and 1.
    third->inputLocationsCustomer[0]->AddBot(MakeBot("C1", UnitType::Customer));
    EXPECT_EQ(manager->GetSwimRingStation(), third);
    second->inputLocationsCustomer[0]->AddBot(MakeBot("C2", UnitType::Customer));
    EXPECT_EQ(manager->GetSwimRingStation(), second);  // a tie keeps the earlier candidate
    Item ring;
    second->itemPool[0].inputItem.push_back(&ring);
    EXPECT_EQ(manager->GetSwimRingStation(), second);  // rings in stock win
    // The ring lives on this function's stack, while the station lives until TearDown. Emptying
    // the pool keeps the station from holding a pointer to a dead item.
    second->itemPool[0].inputItem.clear();
}

TEST_F(Registry, StartUpHidesLockedStationsAndOpensAutoOnes) {
    Station* open = At("Open", StationType::Kitchen, 0, false);
    open->AutoUnlock = true;
    Station* later = At("Later", StationType::Cashier, 0, false);
    // The visual is a separate child, so hiding it can be seen through activeSelf, which reports
    // the child's own switch whatever its parents do.
    later->parentOfVisualObj = world->CreateObject("Visual", &later->transform());
    Station* bin = At("Bin", StationType::LitterBin, 0, false);
    bin->parentOfVisualObj = world->CreateObject("BinVisual", &bin->transform());
    manager->listKitchens = {open};
    manager->ListCashier = {later};
    manager->listLitterBins = {bin};
    manager->DisableAllObjects();
    EXPECT_TRUE(open->Unlocked);
    EXPECT_FALSE(later->Unlocked);
    EXPECT_FALSE(later->parentOfVisualObj->activeSelf());
    EXPECT_TRUE(bin->parentOfVisualObj->activeSelf());  // bins are not touched
}

// The id is the area times 100 plus the index in the station's own list: the third kitchen of area
// 1 gets 102. The key holds the map, the area times 1000 plus that index, and a counter that runs
// across all lists. Kitchen0 and the cashier share 1000, so only the counter keeps their saved
// money apart.
TEST_F(Registry, IdsAndMoneyKeysFollowListOrderAndTheRunningCounter) {
    map->currentMap = 0;
    manager->idArea = 1;
    auto withPile = [this](const char* name, StationType type) {
        Station* l = At(name, type, 0);
        l->locationMoney = world->CreateObject("Pile", &l->transform())->AddComponent<MoneyPile>();
        return l;
    };
    Station* storeRoom0 = withPile("StoreRoom0", StationType::StoreRoom);
    Station* kitchen0 = withPile("Kitchen0", StationType::Kitchen);
    Station* kitchen1 = withPile("Kitchen1", StationType::Kitchen);
    Station* kitchen2 = withPile("Kitchen2", StationType::Kitchen);
    Station* bin = withPile("Bin", StationType::LitterBin);
    Station* cashier = withPile("Cashier", StationType::Cashier);
    manager->listStoreRooms = {storeRoom0};
    manager->listKitchens = {kitchen0, kitchen1, kitchen2};
    manager->ListCashier = {cashier};
    manager->AssignIds();

    struct Case {
        Station* station;
        int id;
        const char* key;
    };
    const Case cases[] = {
        {storeRoom0, 100, "Map0LocationMoney1000_0"},
        {kitchen0, 100, "Map0LocationMoney1000_1"},
        {kitchen2, 102, "Map0LocationMoney1002_3"},
        {cashier, 100, "Map0LocationMoney1000_4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.station->idArea, 1);
        EXPECT_EQ(c.station->locationId, c.id) << c.station->gameObject()->name;
        EXPECT_EQ(c.station->locationMoney->LocationId, c.key) << c.station->gameObject()->name;
    }

    // A bin ahead of the counter moves the counter's key; the bin's own pile gets none.
    manager->listLitterBins = {bin};
    // Numbering starts again from 0 on each call: store room 0, kitchens 1 to 3, bin 4, cashier 5.
    // Changing the order of the lists would therefore change the keys under which money is saved.
    manager->AssignIds();
    EXPECT_EQ(cashier->locationMoney->LocationId, "Map0LocationMoney1000_5");
    EXPECT_EQ(bin->locationId, 100);
    EXPECT_EQ(bin->locationMoney->LocationId, "");
}

TEST_F(Registry, OpenStationsRestoreTheirPileAndTheStaffRoomIsPrepared) {
    // The saved amount sits under the pile's key plus a suffix: map 2, area 3 with index 0 giving
    // 3000, counter 0. It must be in the store before AssignIds, because that call gives the pile
    // its key and restores the money.
    store->SetInt("Map2LocationMoney3000_0_SaveMoney", 44);
    map->currentMap = 2;
    manager->idArea = 3;
    Station* open = At("Open", StationType::Kitchen, 0);
    open->AutoUnlock = true;
    open->locationMoney = world->CreateObject("Pile", &open->transform())->AddComponent<MoneyPile>();
    manager->listKitchens = {open};
    auto* room = world->CreateObject("HR")->AddComponent<StaffRoom>();
    manager->staffRoom = room;
    manager->AssignIds();
    EXPECT_EQ(open->locationMoney->CurMoney, 44);
    EXPECT_EQ(room->id, 3);
    EXPECT_TRUE(room->IsPrepared());
}

TEST_F(Registry, QueriesReuseTheirScratchList) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    std::vector<Station*> tables;
    for (int i = 0; i < 6; ++i) tables.push_back(At("T", StationType::DiningTable, static_cast<float>(i)));
    manager->listSeats = tables;
    // The first call lets the scratch list grow to hold six candidates. Later calls may only clear
    // and refill it, so the same address and capacity after the loop mean that it was not
    // reallocated.
    manager->GetLocationCanMove(StationType::DiningTable, bot);
    const Station* const* data = manager->listLocationCanMove.data();
    const size_t capacity = manager->listLocationCanMove.capacity();
    for (int i = 0; i < 50; ++i) {
        manager->GetLocationCanMove(StationType::DiningTable, bot);
        manager->GetLocation(StationType::DiningTable, UnitType::Customer);
    }
    EXPECT_EQ(manager->listLocationCanMove.data(), data);
    EXPECT_EQ(manager->listLocationCanMove.capacity(), capacity);
}

}  // namespace
