// The area registry: start-up ids and money keys, and the choice rules of
// every query (filters, nearest-first exchange sort, ties, random picks).
#include <set>
#include <string>
#include <vector>

#include "StationsTestEnv.h"
#include "bots/BotStatController.h"
#include "progression/MapController.h"
#include "stations/InputLocation.h"
#include "stations/LocationManager.h"
#include "stations/LocationMoney.h"

namespace {

using engine::Vector3;

// A station that refuses robots when told to.
class PickyLocation : public Location {
  public:
    bool refuse = false;
    bool CanMoveTo(BotController*) override { return !refuse; }
    bool CanMoveTo(UnitType) override { return !refuse; }
};

class Registry : public stationstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        map = world->CreateObject("Map")->AddComponent<MapController>();
        manager = world->CreateObject("Area")->AddComponent<LocationManager>();
    }
    Location* At(const char* name, TypeLocation type, float x, bool unlocked = true) {
        return MakeStation<PickyLocation>(name, type, Vector3(x, 0, 0), unlocked);
    }
    void WaitCustomer(Location* l) {
        engine::Object* o = world->CreateObject("Point", &l->transform());
        InputLocation* p = o->AddComponent<InputLocation>();
        l->inputLocationsCustomer.push_back(p);
        p->AddBot(MakeBot("Waiting", UnitType::Customer));
    }
    MapController* map = nullptr;
    LocationManager* manager = nullptr;
};

TEST_F(Registry, EmptyListsGiveNothing) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    EXPECT_EQ(manager->GetLocationNearest(TypeLocation::BanAn, &bot->transform()), nullptr);
    EXPECT_EQ(manager->GetLocationCanMove(TypeLocation::BanAn, bot), nullptr);
    EXPECT_EQ(manager->GetLocation(TypeLocation::LauDaiCat, UnitType::Customer), nullptr);
    EXPECT_EQ(manager->GetLocationCashier(UnitType::Customer), nullptr);
    EXPECT_EQ(manager->GetLocationCuaRaVao(), nullptr);
    EXPECT_EQ(manager->GetLocationThungRac(), nullptr);
    EXPECT_EQ(manager->GetBep(EItemId::RawGa), nullptr);
    EXPECT_EQ(manager->GetKho(EItemId::RawGa), nullptr);
    EXPECT_EQ(manager->GetDeliverCashier(EItemId::FriedChicken), nullptr);
    EXPECT_EQ(manager->GetLocationByItemOutput(TypeLocation::Bep, EItemId::FriedChicken), nullptr);
    EXPECT_FALSE(manager->IsHaveBep(EItemId::FriedChicken));
    EXPECT_EQ(manager->GetPhaoStation(), nullptr);
}

TEST_F(Registry, ListsByType) {
    struct Case {
        TypeLocation type;
        std::vector<Location*>* list;
    };
    const Case cases[] = {
        {TypeLocation::BanAn, &manager->ListBanAn},
        {TypeLocation::GheNghiBaiBien, &manager->ListBanAn},
        {TypeLocation::BanNuocBaiBien, &manager->ListBanAn},
        {TypeLocation::Bep, &manager->ListBep},
        {TypeLocation::KhoDo, &manager->ListKhoDo},
        {TypeLocation::Cashier, &manager->ListCashier},
        {TypeLocation::CuaRaVao, &manager->ListCuaRaVao},
        {TypeLocation::ThungRac, &manager->ListThungRac},
        {TypeLocation::LauDaiCat, &manager->ListLocation},
        {TypeLocation::PhotoBooth, &manager->ListLocation},
    };
    for (const Case& c : cases) {
        manager->GetListLocation(c.type);
        EXPECT_EQ(manager->ListLocationGet, c.list) << static_cast<int>(c.type);
    }
}

TEST_F(Registry, NearestKeepsTheEarlierOnATieAndSkipsClosedOrOtherKinds) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    Location* chair = At("Chair", TypeLocation::GheNghiBaiBien, 1);  // same list, other kind
    Location* locked = At("Locked", TypeLocation::BanAn, 2, false);  // not unlocked
    Location* hidden = At("Hidden", TypeLocation::BanAn, 2);
    hidden->gameObject()->SetActive(false);
    Location* a = At("A", TypeLocation::BanAn, 5);
    Location* b = At("B", TypeLocation::BanAn, -5);
    manager->ListBanAn = {chair, locked, hidden, a, b};
    EXPECT_EQ(manager->GetLocationNearest(TypeLocation::BanAn, &bot->transform()), a);
    manager->ListBanAn = {chair, locked, hidden, b, a};
    EXPECT_EQ(manager->GetLocationNearest(TypeLocation::BanAn, &bot->transform()), b);
}

TEST_F(Registry, ExchangeSortNeverSwapsEqualsDirectly) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    Location* a = At("A", TypeLocation::BanAn, 5);
    Location* b = At("B", TypeLocation::BanAn, -5);
    Location* c = At("C", TypeLocation::BanAn, 3);
    manager->ListBanAn = {a, b, c};
    ASSERT_NE(manager->GetLocationCanMove(TypeLocation::BanAn, bot), nullptr);
    EXPECT_EQ(manager->listLocationCanMove, (std::vector<Location*>{c, b, a}));
}

TEST_F(Registry, WithoutWaitingBotsTheAnswerIsOneOfTheFiveNearest) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    std::vector<Location*> tables;
    const float distances[] = {7, 1, 6, 2, 5, 3, 4};  // the 6 and 7 must never come back
    for (float d : distances) tables.push_back(At("T", TypeLocation::BanAn, d));
    manager->ListBanAn = tables;
    std::set<Location*> seen;
    for (int i = 0; i < 300; ++i) seen.insert(manager->GetLocationCanMove(TypeLocation::BanAn, bot));
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.count(tables[0]), 0u);
    EXPECT_EQ(seen.count(tables[2]), 0u);
    EXPECT_EQ(seen.count(nullptr), 0u);
}

TEST_F(Registry, AStationWhereItsKindWaitsWinsOverNearerOnes) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    Location* near = At("Near", TypeLocation::BanAn, 1);
    Location* mid = At("Mid", TypeLocation::BanAn, 2);
    Location* far = At("Far", TypeLocation::BanAn, 3);
    WaitCustomer(far);
    manager->ListBanAn = {near, mid, far};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->GetLocationCanMove(TypeLocation::BanAn, bot), far);
    // A staff robot does not count customers.
    BotController* staff = MakeBot("Staff", UnitType::Staff);
    std::set<Location*> seen;
    for (int i = 0; i < 100; ++i) seen.insert(manager->GetLocationCanMove(TypeLocation::BanAn, staff));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Registry, RefusingOrClosedStationsGiveNothingGhostStoresCount) {
    BotController* bot = MakeBot("Bot", UnitType::Staff);
    auto* refusing = static_cast<PickyLocation*>(At("Refusing", TypeLocation::Bep, 1));
    refusing->refuse = true;
    Location* closed = At("Closed", TypeLocation::Bep, 2, false);
    manager->ListBep = {refusing, closed};
    EXPECT_EQ(manager->GetLocationCanMove(TypeLocation::Bep, bot), nullptr);
    EXPECT_EQ(manager->GetLocation(TypeLocation::Bep, UnitType::Staff), nullptr);
    closed->GhostStore = true;
    EXPECT_EQ(manager->GetLocationCanMove(TypeLocation::Bep, bot), closed);
    EXPECT_EQ(manager->GetLocation(TypeLocation::Bep, UnitType::Staff), closed);
}

TEST_F(Registry, GoodsQueries) {
    Location* bepLocked = At("BepLocked", TypeLocation::Bep, 0, false);
    bepLocked->itemInput = {EItemId::RawGa};
    bepLocked->itemPool.resize(1);
    bepLocked->capacityItemInput = 2;
    bepLocked->itemOutput = EItemId::FriedChicken;
    Location* bepFull = At("BepFull", TypeLocation::Bep, 0);
    bepFull->itemInput = {EItemId::RawGa};
    bepFull->itemPool.resize(1);
    manager->ListBep = {bepFull, bepLocked};
    EXPECT_EQ(manager->GetBep(EItemId::RawGa), bepLocked);  // no unlock test, full ones skipped
    EXPECT_EQ(manager->GetBep(EItemId::RawKhoai), nullptr);
    EXPECT_FALSE(manager->IsHaveBep(EItemId::FriedChicken));  // only unlocked kitchens count
    bepFull->itemOutput = EItemId::FriedChicken;
    EXPECT_TRUE(manager->IsHaveBep(EItemId::FriedChicken));
    EXPECT_EQ(manager->GetLocationByItemOutput(TypeLocation::Bep, EItemId::FriedChicken), bepFull);

    Location* khoClosed = At("KhoClosed", TypeLocation::KhoDo, 0, false);
    khoClosed->itemOutput = EItemId::RawGa;
    Location* kho = At("Kho", TypeLocation::KhoDo, 0);
    kho->itemOutput = EItemId::RawGa;
    manager->ListKhoDo = {khoClosed, kho};
    EXPECT_EQ(manager->GetKho(EItemId::RawGa), kho);
    khoClosed->GhostStore = true;
    EXPECT_EQ(manager->GetKho(EItemId::RawGa), khoClosed);

    Location* cashier = At("Cashier", TypeLocation::Cashier, 0);
    cashier->itemInput = {EItemId::FriedChicken};
    cashier->itemPool.resize(1);
    cashier->capacityItemInput = 5;
    manager->ListCashier = {At("OtherCashier", TypeLocation::Cashier, 0), cashier};
    EXPECT_EQ(manager->GetDeliverCashier(EItemId::FriedChicken), cashier);
}

TEST_F(Registry, BinsNeedOnlyBeActiveDoorsMustBeUnlocked) {
    Location* lockedBin = At("LockedBin", TypeLocation::ThungRac, 0, false);
    Location* hiddenBin = At("HiddenBin", TypeLocation::ThungRac, 0);
    hiddenBin->gameObject()->SetActive(false);
    manager->ListThungRac = {hiddenBin, lockedBin};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(manager->GetLocationThungRac(), lockedBin);
    Location* lockedDoor = At("LockedDoor", TypeLocation::CuaRaVao, 0, false);
    manager->ListCuaRaVao = {lockedDoor};
    EXPECT_EQ(manager->GetLocationCuaRaVao(), nullptr);
    lockedDoor->Unlocked = true;
    EXPECT_EQ(manager->GetLocationCuaRaVao(), lockedDoor);
}

TEST_F(Registry, SwimRingStationChoice) {
    Location* first = At("First", TypeLocation::None, 0, false);
    Location* second = At("Second", TypeLocation::None, 0);
    Location* third = At("Third", TypeLocation::None, 0);
    for (Location* l : {first, second, third}) {
        l->itemPool.resize(1);
        engine::Object* o = world->CreateObject("Point", &l->transform());
        l->inputLocationsCustomer.push_back(o->AddComponent<InputLocation>());
    }
    manager->myPhaoStations = {first, second, third};
    EXPECT_EQ(manager->GetPhaoStation(), first);  // nobody waits anywhere: the first, even locked
    third->inputLocationsCustomer[0]->AddBot(MakeBot("C1", UnitType::Customer));
    EXPECT_EQ(manager->GetPhaoStation(), third);
    second->inputLocationsCustomer[0]->AddBot(MakeBot("C2", UnitType::Customer));
    EXPECT_EQ(manager->GetPhaoStation(), second);  // a tie keeps the earlier candidate
    Item ring;
    second->itemPool[0].inputItem.push_back(&ring);
    EXPECT_EQ(manager->GetPhaoStation(), second);  // rings in stock win
    second->itemPool[0].inputItem.clear();
}

TEST_F(Registry, StartUpHidesLockedStationsAndOpensAutoOnes) {
    Location* open = At("Open", TypeLocation::Bep, 0, false);
    open->AutoUnlock = true;
    Location* later = At("Later", TypeLocation::Cashier, 0, false);
    later->parentOfVisualObj = world->CreateObject("Visual", &later->transform());
    Location* bin = At("Bin", TypeLocation::ThungRac, 0, false);
    bin->parentOfVisualObj = world->CreateObject("BinVisual", &bin->transform());
    manager->ListBep = {open};
    manager->ListCashier = {later};
    manager->ListThungRac = {bin};
    manager->DisAbleAllOBject();
    EXPECT_TRUE(open->Unlocked);
    EXPECT_FALSE(later->Unlocked);
    EXPECT_FALSE(later->parentOfVisualObj->activeSelf());
    EXPECT_TRUE(bin->parentOfVisualObj->activeSelf());  // bins are not touched
}

TEST_F(Registry, IdsAndMoneyKeysFollowListOrderAndTheRunningCounter) {
    map->currentMap = 0;
    manager->idArea = 1;
    auto withPile = [this](const char* name, TypeLocation type) {
        Location* l = At(name, type, 0);
        l->locationMoney = world->CreateObject("Pile", &l->transform())->AddComponent<LocationMoney>();
        return l;
    };
    Location* kho0 = withPile("Kho0", TypeLocation::KhoDo);
    Location* bep0 = withPile("Bep0", TypeLocation::Bep);
    Location* bep1 = withPile("Bep1", TypeLocation::Bep);
    Location* bep2 = withPile("Bep2", TypeLocation::Bep);
    Location* bin = withPile("Bin", TypeLocation::ThungRac);
    Location* cashier = withPile("Cashier", TypeLocation::Cashier);
    manager->ListKhoDo = {kho0};
    manager->ListBep = {bep0, bep1, bep2};
    manager->ListCashier = {cashier};
    manager->assignID();

    struct Case {
        Location* station;
        int id;
        const char* key;
    };
    const Case cases[] = {
        {kho0, 100, "Map0LocationMoney1000_0"},
        {bep0, 100, "Map0LocationMoney1000_1"},
        {bep2, 102, "Map0LocationMoney1002_3"},
        {cashier, 100, "Map0LocationMoney1000_4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.station->idArea, 1);
        EXPECT_EQ(c.station->locationId, c.id) << c.station->gameObject()->name;
        EXPECT_EQ(c.station->locationMoney->LocationId, c.key) << c.station->gameObject()->name;
    }

    // A bin ahead of the counter moves the counter's key; the bin's own pile gets none.
    manager->ListThungRac = {bin};
    manager->assignID();
    EXPECT_EQ(cashier->locationMoney->LocationId, "Map0LocationMoney1000_5");
    EXPECT_EQ(bin->locationId, 100);
    EXPECT_EQ(bin->locationMoney->LocationId, "");
}

TEST_F(Registry, OpenStationsRestoreTheirPileAndTheStaffRoomIsPrepared) {
    store->SetInt("Map2LocationMoney3000_0_SaveMoney", 44);
    map->currentMap = 2;
    manager->idArea = 3;
    Location* open = At("Open", TypeLocation::Bep, 0);
    open->AutoUnlock = true;
    open->locationMoney = world->CreateObject("Pile", &open->transform())->AddComponent<LocationMoney>();
    manager->ListBep = {open};
    auto* room = world->CreateObject("HR")->AddComponent<BotStatController>();
    manager->hrRoom = room;
    manager->assignID();
    EXPECT_EQ(open->locationMoney->CurMoney, 44);
    EXPECT_EQ(room->id, 3);
    EXPECT_TRUE(room->IsPrepared());
}

TEST_F(Registry, QueriesReuseTheirScratchList) {
    BotController* bot = MakeBot("Bot", UnitType::Customer);
    std::vector<Location*> tables;
    for (int i = 0; i < 6; ++i) tables.push_back(At("T", TypeLocation::BanAn, static_cast<float>(i)));
    manager->ListBanAn = tables;
    manager->GetLocationCanMove(TypeLocation::BanAn, bot);
    const Location* const* data = manager->listLocationCanMove.data();
    const size_t capacity = manager->listLocationCanMove.capacity();
    for (int i = 0; i < 50; ++i) {
        manager->GetLocationCanMove(TypeLocation::BanAn, bot);
        manager->GetLocation(TypeLocation::BanAn, UnitType::Customer);
    }
    EXPECT_EQ(manager->listLocationCanMove.data(), data);
    EXPECT_EQ(manager->listLocationCanMove.capacity(), capacity);
}

}  // namespace
