// Map 0 as the game loads it: every station sits in its area's registry under
// its kind, has the zones and anchors that kind needs, and exactly the
// stations of a fresh start are open; every station that is closed at the start
// can be bought through its build slot, and the funding progression only names
// stations and levels that exist.
#include <map>
#include <set>

#include "AssetsTestEnv.h"
#include "data/PhysicsLayers.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/render/WorldLabel.h"
#include "progression/MapController.h"
#include "stations/CashierStation.h"
#include "stations/InputLocation.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"
#include "stations/UnlockOnlyStation.h"
#include "stations/UpgradeLocationSlot.h"

namespace {

// A trigger zone that a kind of station must have: the name to look for under the station and the
// layer its object must be on. The name goes to `ZoneOf`, the layer to `NameToLayer`.
struct ZoneNeed {
    const char* name;
    const char* layer;  // empty: the default layer (the serving spot)
};

// What a kind of station needs to work.
struct KindNeeds {
    // The rows in `Needs()` fill these fields by position, so a field added or moved here shifts
    // the meaning of each row. For example, the cashier's `true, false, true, true` reads as input
    // pools, no output anchor, customer points and a money pile.
    std::vector<ZoneNeed> zones;
    bool inputPools = false;    // anchored pools: one per accepted kind
    bool outputAnchor = false;  // somewhere to stack what it makes
    bool customerPoints = false;
    bool pile = false;
};

// Builds the table on the first call and hands out the same one afterwards. The first test reads
// it with `at()`, which throws for a missing key, so a kind used in `kStations` needs a row here
// even when it needs nothing, as `None` and `StaffRoom` have.
const std::map<StationType, KindNeeds>& Needs() {
    static const std::map<StationType, KindNeeds> needs = {
        {StationType::StoreRoom, {{{"PickUp", "InteractSpace"}}, false, false, false, false}},
        {StationType::Kitchen,
         {{{"PutDown", "InteractSpacePutDown"}, {"PickUp", "InteractSpace"}}, true, true, false, false}},
        {StationType::Cashier,
         {{{"PutDown", "InteractSpacePutDown"}, {"Serve", ""}}, true, false, true, true}},
        {StationType::DiningTable, {{{"PickUp", "InteractSpace"}}, false, true, true, true}},
        {StationType::LitterBin, {{{"PutDown", "InteractSpacePutDown"}}, true, false, false, false}},
        {StationType::Door, {{}, false, false, true, false}},
        {StationType::None, {{}, false, false, false, false}},
        {StationType::StaffRoom, {{}, false, false, false, false}},
        // No pick-up zone: packed boxes are for the cars.
        {StationType::DriveThru, {{{"PutDown", "InteractSpacePutDown"}}, true, false, false, true}},
        // The photographer takes the pictures; the player may stand in for him.
        {StationType::PhotoBooth, {{{"Shoot", "InteractSpace"}}, false, false, true, true}},
    };
    return needs;
}

// One row of the expected map. The tests look the station up by `path` and compare it with the
// other fields, so a station added to the map, opened at the start or given fewer levels needs its
// row changed too.
struct ExpectedStation {
    const char* path;
    StationType type;
    bool openAtStart;
    int minLevels;  // levels its table must hold; 0: the station is not bought or upgraded
};

// Every station of map 0. The second dining room opens with its expansion zone.
const ExpectedStation kStations[] = {
    {"Kitchen/ChickenStore", StationType::StoreRoom, true, 1},
    {"Kitchen/PotatoStore", StationType::StoreRoom, false, 1},
    {"Kitchen/Fryer", StationType::Kitchen, true, 3},
    {"Kitchen/FriesMachine", StationType::Kitchen, false, 3},
    {"Counter", StationType::Cashier, true, 3},
    {"Dining/Table0", StationType::DiningTable, true, 3},
    {"Dining/Table1", StationType::DiningTable, true, 3},
    {"Dining/Table2", StationType::DiningTable, false, 3},
    {"Dining/Table3", StationType::DiningTable, false, 3},
    {"Dining2/Table4", StationType::DiningTable, false, 3},
    {"Dining2/Table5", StationType::DiningTable, false, 3},
    {"Dining2/Table6", StationType::DiningTable, false, 3},
    {"Bin", StationType::LitterBin, true, 0},
    {"Door", StationType::Door, true, 0},
    {"DiningRoom2", StationType::None, false, 1},
    {"StaffRoom", StationType::StaffRoom, false, 1},
    {"NextMapGate", StationType::None, false, 1},
    {"DriveThruLane", StationType::None, false, 1},
    {"DriveThru", StationType::DriveThru, false, 4},
    {"CleanBotDock", StationType::None, false, 1},
    {"ShipperSpot", StationType::None, true, 0},
    {"PhotoBooth", StationType::PhotoBooth, false, 1},
};

// Picks the registry list that a kind must be in. Kinds without a case of their own share
// `ListLocation`: here that is `None`, `StaffRoom`, `DriveThru` and `PhotoBooth`. A kind that
// gains its own list needs a case, or the count in the first test comes out as 0.
const std::vector<Station*>& ListFor(StationRegistry& m, StationType type) {
    switch (type) {
        case StationType::StoreRoom:
            return m.listStoreRooms;
        case StationType::Kitchen:
            return m.listKitchens;
        case StationType::Cashier:
            return m.ListCashier;
        case StationType::DiningTable:
            return m.listSeats;
        case StationType::LitterBin:
            return m.listLitterBins;
        case StationType::Door:
            return m.listDoors;
        default:
            return m.ListLocation;
    }
}

// A trigger zone of the station: the child `name` of any child of the station
// (the registry finds a zone's station two levels up).
engine::Collider* ZoneOf(Station& station, const char* name) {
    // A holder whose child of that name has no collider does not end the search: the loop goes on
    // to the next holder and returns the first collider found. Null means that no holder had one,
    // and the caller has to check for it.
    for (engine::Transform* holder : station.transform().children())
        if (engine::Transform* z = holder->Find(name))
            if (auto* c = z->gameObject()->GetComponent<engine::Collider>()) return c;
    return nullptr;
}

// GoogleTest makes a new fixture for each test, so each one starts from its own freshly loaded map
// and cannot see what another test changed.
class Map0Wiring : public assetstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        ASSERT_EQ(LoadMap("Map0"), "");
        // One frame runs before anything is looked up, so the tests see the stations after their
        // first update and not just as loaded.
        Tick();
        area = Find<StationRegistry>("Area0");
        // A fatal failure in `SetUp` keeps the test body from running, which is why the tests can
        // use `area` without checking it again.
        ASSERT_NE(area, nullptr);
    }
    StationRegistry* area = nullptr;
};

// Walks the table and checks each station against the row for its kind. The ASSERT checks guard
// pointers that are used right after them, and one that fails ends the whole test, so the stations
// further down the table are then not looked at. The EXPECT checks let the walk go on.
TEST_F(Map0Wiring, EveryStationIsRegisteredWithWhatItsKindNeeds) {
    for (const ExpectedStation& s : kStations) {
        SCOPED_TRACE(s.path);
        Station* l = Find<Station>(s.path);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->typeLocation, s.type);
        const auto& list = ListFor(*area, s.type);
        // Exactly one, so this catches a station that was never registered as well as one that
        // registered twice.
        EXPECT_EQ(std::count(list.begin(), list.end(), l), 1) << "listed once under its kind";
        EXPECT_EQ(l->idArea, area->idArea);
        EXPECT_GE(l->locationId, 0);

        const KindNeeds& need = Needs().at(s.type);
        for (const ZoneNeed& z : need.zones) {
            engine::Collider* c = ZoneOf(*l, z.name);
            ASSERT_NE(c, nullptr) << "zone " << z.name;
            EXPECT_TRUE(c->isTrigger) << z.name;
            // The way back from the collider to its station has to work too, since a zone is of
            // use only if it leads to the station it belongs to.
            EXPECT_EQ(Station::FromZone(c), l) << z.name << " is found back from the zone";
            const int layer = *z.layer ? engine::Layers::NameToLayer(z.layer) : 0;
            EXPECT_EQ(c->gameObject()->layer, layer) << z.name;
        }
        if (need.inputPools) {
            EXPECT_FALSE(l->itemPool.empty());
            // A bin takes anything into its one pool; others pool each kind they take.
            if (s.type != StationType::LitterBin) {
                // Equal sizes mean one pool for each accepted kind: a station with two entries in
                // `itemInput` must have two in `itemPool`. The bin is left out because its single
                // pool does not grow with the kinds it takes.
                EXPECT_EQ(l->itemPool.size(), l->itemInput.size());
            }
            for (const LocationItemPool& p : l->itemPool) EXPECT_NE(p.placeInput, nullptr);
        }
        if (need.outputAnchor) {
            EXPECT_FALSE(l->placeForOutputGameObj.empty());
            EXPECT_NE(l->itemOutput, EItemId::None);
        }
        if (need.customerPoints) {
            EXPECT_FALSE(l->inputLocationsCustomer.empty());
        }
        if (need.pile) {
            ASSERT_NE(l->locationMoney, nullptr);
            // The id must be filled in because the save tells piles apart by it. That no two piles
            // share one is checked in `NoStationIsLeftOutOfTheRegistry`.
            EXPECT_FALSE(l->locationMoney->LocationId.empty());
        }
        if (s.type == StationType::StoreRoom) {
            EXPECT_NE(l->itemOutput, EItemId::None);
        }
        // Goes by the class and not by `typeLocation`, so the door link is asked of whatever is
        // built as a `CashierStation`; for other stations the cast gives null and the check is
        // skipped.
        if (auto* counter = dynamic_cast<CashierStation*>(l)) {
            EXPECT_NE(counter->doorStation, nullptr);
        }
        // A station without a visual parent has nothing to hide, so it is passed over.
        // `activeSelf` reads the object's own switch, so an inactive parent further up cannot make
        // this pass.
        if (!s.openAtStart && l->parentOfVisualObj) {
            EXPECT_FALSE(l->parentOfVisualObj->activeSelf()) << "a closed station shows nothing";
        }
    }
}

// Compares the open state in both directions: a station that should be closed but is open fails
// just like one that should be open but is closed.
TEST_F(Map0Wiring, AFreshStartOpensTheFirstShopOnly) {
    for (const ExpectedStation& s : kStations) {
        Station* l = Find<Station>(s.path);
        ASSERT_NE(l, nullptr) << s.path;
        EXPECT_EQ(l->Unlocked, s.openAtStart) << s.path;
    }
    // The closed dining room's wall stands until the zone is bought.
    auto* zone = Find<UnlockOnlyStation>("DiningRoom2");
    ASSERT_NE(zone, nullptr);
    ASSERT_FALSE(zone->objectsToHide.empty());
    // `activeInHierarchy` also needs each parent to be active, so the wall has to be really
    // showing and not only switched on itself.
    EXPECT_TRUE(zone->objectsToHide[0]->activeInHierarchy());
}

// Goes the other way from the first test: it starts from the stations found in the world, so it
// also finds one that nobody added to the table.
TEST_F(Map0Wiring, NoStationIsLeftOutOfTheRegistry) {
    const std::vector<Station*> all = AllStations();
    const std::vector<Station*>& registered = area->ListedStations();
    const std::set<Station*> listed(registered.begin(), registered.end());
    for (Station* l : all) EXPECT_TRUE(listed.count(l)) << l->transform().Path() << " is in no list";
    // The first test shows that each path in the table leads to a station. With equal counts on
    // top of that, no station in the world can be missing from the table.
    EXPECT_EQ(all.size(), std::size(kStations)) << "the table above names every station";

    // Money piles are told apart in the save.
    std::set<std::string> ids;
    // `insert` reports false for an id that is already in the set. If two piles shared an id, the
    // first would pass and the second would fail with its own path. Stations without a pile are
    // skipped.
    for (Station* l : all) {
        if (!l->locationMoney) continue;
        EXPECT_TRUE(ids.insert(l->locationMoney->LocationId).second) << l->transform().Path();
    }
}

// Covers the rows with at least one level, open or closed, because an open station is upgraded
// through its slot as well.
TEST_F(Map0Wiring, EveryStationThatGrowsHasALevelTableAndABuildSlot) {
    for (const ExpectedStation& s : kStations) {
        if (s.minLevels == 0) continue;
        SCOPED_TRACE(s.path);
        Station* l = Find<Station>(s.path);
        ASSERT_NE(l, nullptr);
        LocationUpgradeControl* control = l->upgradeControl;
        ASSERT_NE(control, nullptr) << "no upgrade control";
        // The table may hold more levels than the row asks for, but not fewer, so adding a level
        // to the data does not break this test.
        EXPECT_GE(control->locationUpgradeData.LevelCount(), s.minLevels)
            << control->locationUpgradeDataAsset;
        EXPECT_FALSE(control->MachineName.empty());
        ASSERT_NE(control->upgradeSection, nullptr) << "no build slot";
        UpgradeLocationSlot* slot = control->upgradeSection;
        EXPECT_NE(slot->boxCollider, nullptr);
        EXPECT_NE(slot->PriceText, nullptr);
        EXPECT_NE(slot->RequiredLevel, nullptr);
        EXPECT_TRUE(slot->PaidOption && slot->FreeOption && slot->ExpandingZoneReq) << "three faces";
        // A slot under the closed station's visual would never show.
        if (l->parentOfVisualObj) {
            // The visual of a closed station is inactive, and an inactive parent hides its
            // children. The slot must therefore hang elsewhere in the tree, or the player could
            // not see where to buy the station.
            EXPECT_FALSE(slot->transform().IsChildOf(&l->parentOfVisualObj->transform));
        }
        // The index counts from 0, so 0 is the first level and -1 means that nothing is built yet.
        // With three levels the last index would be 2.
        EXPECT_EQ(control->indexCurrentBuff, s.openAtStart ? 0 : -1)
            << "a fresh start builds the open ones only";
    }
}

// Checks the upgrade groups in both directions: no step may go beyond a station's level table, and
// no closed station that has to be bought may be missing from the steps.
TEST_F(Map0Wiring, TheProgressionOffersOnlyLevelsThatExist) {
    MapController* map = world->context().Get<MapController>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->funding.fundingRequired.empty()) << "the funding table loads";
    EXPECT_GT(map->prices.ratePercent, 0.0f);
    EXPECT_GT(map->funding.freeVariantFundingLevel, 0);
    ASSERT_EQ(map->GroupLocationUpgrade.size(), 3u)
        << "the main hall, the second dining room, the drive-thru";
    // Fatal because entries 0 to 3 are read by index just below. Their order counts as well, since
    // each index is tied to one station.
    ASSERT_EQ(map->fundingRevealGroup.size(), 4u)
        << "the staff room, the second dining room, the drive-thru's lane, the robot's dock";
    EXPECT_EQ(map->fundingRevealGroup[0].location, Find<Station>("StaffRoom"));
    EXPECT_EQ(map->fundingRevealGroup[0].fundingLevelUnlock, 2);
    EXPECT_EQ(map->fundingRevealGroup[1].location, Find<Station>("DiningRoom2"));
    EXPECT_EQ(map->fundingRevealGroup[2].location, Find<Station>("DriveThruLane"));
    EXPECT_EQ(map->fundingRevealGroup[3].location, Find<Station>("CleanBotDock"));
    EXPECT_EQ(map->NextMapUnlocker.location, Find<Station>("NextMapGate"));

    // A step naming a station past its last level could never be completed: the group would stall.
    std::map<Station*, int> offered;
    // Counts how many steps name each station across all the groups together, since each step
    // stands for one level of that station wherever it appears.
    for (const locationListQueue& group : map->GroupLocationUpgrade)
        for (const UpgradeLocation& step : group.locationsGroup) {
            EXPECT_FALSE(step.locations.empty());
            for (Station* l : step.locations) {
                ASSERT_NE(l, nullptr) << "a step names a missing station";
                ASSERT_NE(l->upgradeControl, nullptr) << l->transform().Path();
                ++offered[l];
            }
        }
    for (const auto& [l, count] : offered) {
        // A station that unlocks by itself has used up its first level before any step is offered.
        // With three levels it can be named in at most two steps, as 1 + 2 = 3, while a station
        // that starts closed can be named in three.
        const int start = l->AutoUnlock ? 1 : 0;
        EXPECT_LE(start + count, l->upgradeControl->locationUpgradeData.LevelCount())
            << l->transform().Path();
    }
    for (const ExpectedStation& s : kStations) {
        Station* l = Find<Station>(s.path);
        // Zones opened by a funding level and the gate to the next map are bought outside the
        // upgrade groups, so they are exempt. Once `zone` is true it stays true through the loop
        // over the reveals.
        bool zone = l == map->NextMapUnlocker.location;
        for (const FundingLevelRevealLocation& reveal : map->fundingRevealGroup)
            zone = zone || l == reveal.location;
        if (!s.openAtStart && !zone && s.minLevels > 0) {
            EXPECT_TRUE(offered.count(l)) << s.path << " is never offered";
        }
    }
}

// Looks at the offers as the player would find them: the slots that can be bought now show a
// price, and the one that waits for a funding level shows that level.
TEST_F(Map0Wiring, AFreshStartOffersTheFirstSlotWithItsPrice) {
    Tick(3);
    MapController* map = world->context().Get<MapController>();
    ASSERT_NE(map, nullptr);
    // Without this the loop below would have nothing to visit and the test would pass without
    // checking a single slot.
    ASSERT_FALSE(map->offers.currentUpgradableLocation.empty());
    for (Station* l : map->offers.currentUpgradableLocation) {
        UpgradeLocationSlot* slot = l->upgradeControl->upgradeSection;
        SCOPED_TRACE(l->transform().Path());
        EXPECT_TRUE(slot->gameObject()->activeInHierarchy());
        EXPECT_GT(slot->Price, 0);
        EXPECT_FALSE(slot->PriceText->text.empty());
    }
    // The staff room waits for its funding level and says so.
    UpgradeLocationSlot* staff = Find<Station>("StaffRoom")->upgradeControl->upgradeSection;
    EXPECT_TRUE(staff->gameObject()->activeInHierarchy());
    EXPECT_TRUE(staff->expandZone);
    // The same level 2 that `TheProgressionOffersOnlyLevelsThatExist` expects in
    // `fundingLevelUnlock`, here in the text the player reads. If the staff room moves to another
    // level, both tests have to change.
    EXPECT_EQ(staff->RequiredLevel->text, "2");
}

}  // namespace
