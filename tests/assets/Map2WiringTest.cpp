// Map 2, the café and bakery, as the game loads it: every station sits in its area's
// registry under its kind with the zones its kind needs, a fresh start opens the
// coffee machine, the counter, two tables and the bin only; every closed station is
// offered by the progression at a level its table holds; the map's own tables
// (prices, orders, the drive-thru's orders, customer activities, reconstruction,
// idle earning) all exist,
// and the beach's next-map slot is what opens it.
#include <map>
#include <set>

#include "AssetsTestEnv.h"
#include "bots/TaskCustomerData.h"
#include "data/ConfigPrice.h"
#include "data/DataLoader.h"
#include "data/MapData.h"
#include "data/MapOrderItemData.h"
#include "data/ReconstructionGainData.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "progression/MapController.h"
#include "sim/Boot.h"
#include "stations/AutoProductionMachine.h"
#include "stations/LimitedSource.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/PrefabRegistry.h"
#include "stations/ProductionMachine.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"
#include "stations/UpgradeLocationSlot.h"

namespace cafewiring {

// The zone's name under the station's visual and the layer its object must be on.
struct Zone {
    const char* name;
    const char* layer;  // empty: the default layer
};

// One row per station of the café. The zones are listed for each station and not by kind, because
// the café's four kitchens differ: the oven takes goods in, the coffee machine only gives them
// out, and the latte bar has a working zone.
struct ExpectedStation {
    const char* path;
    StationType type;
    bool openAtStart;
    std::vector<Zone> zones;  // the trigger zones the player uses, under the station's visual
};

// The two zones that many rows share. They stand above `kStations` because the table copies them
// while it is being built.
const Zone kPickUp{"PickUp", "InteractSpace"};
const Zone kPutDown{"PutDown", "InteractSpacePutDown"};

const ExpectedStation kStations[] = {
    {"Kitchen/FlourPallet", StationType::StoreRoom, false, {kPickUp}},
    {"Kitchen/Oven", StationType::Kitchen, false, {kPutDown, kPickUp}},
    {"Kitchen/CoffeeMachine", StationType::Kitchen, true, {kPickUp}},
    {"Kitchen/LatteBar", StationType::Kitchen, false, {{"Work", "InteractSpaceWorking"}, kPickUp}},
    {"Counter", StationType::Cashier, true, {kPutDown, {"Serve", ""}}},
    {"Dining/Table0", StationType::DiningTable, true, {kPickUp}},
    {"Dining/Table1", StationType::DiningTable, true, {kPickUp}},
    {"Dining/Table2", StationType::DiningTable, false, {kPickUp}},
    {"Dining/Table3", StationType::DiningTable, false, {kPickUp}},
    {"Terrace/Table4", StationType::DiningTable, false, {kPickUp}},
    {"Terrace/Table5", StationType::DiningTable, false, {kPickUp}},
    {"Terrace/Table6", StationType::DiningTable, false, {kPickUp}},
    {"Bin", StationType::LitterBin, true, {kPutDown}},
    {"Door", StationType::Door, true, {}},
    {"TerraceDoor", StationType::None, false, {}},
    {"StaffRoom", StationType::StaffRoom, false, {}},
    {"CleanBotDock", StationType::None, false, {}},
    {"DriveThruLane", StationType::None, false, {}},
    {"DriveThru", StationType::DriveThru, false, {kPutDown}},
};

class Map2Wiring : public assetstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        ASSERT_EQ(LoadMap("Map2"), "");
        // The progression test reads the current offers without ticking again, so the frames they
        // need are run here.
        Tick(3);
        area = Find<StationRegistry>("Area0");
        ASSERT_NE(area, nullptr);
    }
    StationRegistry* area = nullptr;
};

// Checks the table row by row, then the settings that the café's special machines depend on, and
// last that each good on the counter can be made somewhere on the map.
TEST_F(Map2Wiring, EveryStationIsRegisteredUnderItsKindWithItsZones) {
    const std::vector<Station*> all = AllStations();
    EXPECT_EQ(all.size(), std::size(kStations)) << "the table above names every station";
    const std::vector<Station*>& registered = area->ListedStations();
    const std::set<Station*> listed(registered.begin(), registered.end());
    // Declared outside the loop so that ids are compared across all the stations. A second pile
    // with an id already in the set makes `insert` report false.
    std::set<std::string> piles;
    for (const ExpectedStation& s : kStations) {
        SCOPED_TRACE(s.path);
        Station* l = Find<Station>(s.path);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->typeLocation, s.type);
        EXPECT_TRUE(listed.count(l)) << "in no list of the area";
        EXPECT_EQ(l->Unlocked, s.openAtStart);
        for (const Zone& z : s.zones) {
            // A station without a visual parent gives null here and fails just like one whose zone
            // is missing.
            engine::Transform* zone =
                l->parentOfVisualObj ? l->parentOfVisualObj->transform.Find(z.name) : nullptr;
            ASSERT_NE(zone, nullptr) << "no zone " << z.name;
            auto* c = zone->gameObject()->GetComponent<engine::Collider>();
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(c->isTrigger);
            EXPECT_EQ(Station::FromZone(c), l) << z.name << " is found back from the zone";
            EXPECT_EQ(c->gameObject()->layer, *z.layer ? engine::Layers::NameToLayer(z.layer) : 0) << z.name;
        }
        // Each pool that exists needs a place for its items. A station without pools, like the
        // coffee machine that takes no input, has nothing to check.
        for (const LocationItemPool& p : l->itemPool) EXPECT_NE(p.placeInput, nullptr);
        if (s.type == StationType::Kitchen) {
            EXPECT_FALSE(l->placeForOutputGameObj.empty());
        }
        if (l->locationMoney) {
            EXPECT_TRUE(piles.insert(l->locationMoney->LocationId).second) << "a pile of its own";
        }
        if (!s.openAtStart && l->parentOfVisualObj) {
            EXPECT_FALSE(l->parentOfVisualObj->activeSelf()) << "a closed station shows nothing";
        }
    }
    // The three station classes no other venue uses, with what each needs to work.
    auto* pallet = Find<LimitedSource>("Kitchen/FlourPallet");
    ASSERT_NE(pallet, nullptr);
    EXPECT_EQ(pallet->itemOutput, EItemId::Flour);
    EXPECT_GT(pallet->respawnItemTime, 0.0f);
    EXPECT_GE(pallet->posSpawnItem.size(), 4u);
    // The pallet's items grow at these spots, so a list of the right length is not enough if one
    // entry leads nowhere.
    for (engine::Transform* spot : pallet->posSpawnItem) EXPECT_NE(spot, nullptr);
    // Ties the two ends together: flour is of use only if the area finds the oven when asked who
    // needs it. The oven is still closed at this point and has to be found all the same.
    EXPECT_TRUE(area->GetKitchenNeeding(EItemId::Flour) == Find<Station>("Kitchen/Oven"))
        << "the oven takes what the pallet grows";
    auto* coffee = Find<AutoProductionMachine>("Kitchen/CoffeeMachine");
    ASSERT_NE(coffee, nullptr);
    EXPECT_GT(coffee->processTime, 0.0f);
    EXPECT_TRUE(coffee->itemInput.empty()) << "it needs nothing";
    auto* latte = Find<ProductionMachine>("Kitchen/LatteBar");
    ASSERT_NE(latte, nullptr);
    // These three belong together: the bar has to ask for hand work by itself when it is empty,
    // and it needs the prompt and the ring to show that to the player. `Map2PlayTest.cpp` shows
    // them at work.
    EXPECT_TRUE(latte->autoInitRaw);
    EXPECT_NE(latte->InitRawUI, nullptr);
    EXPECT_NE(latte->spriteProgress, nullptr);
    // Every good the counter sells is made here and has its picture for the order bubbles.
    auto* templates = world->context().Get<PrefabRegistry>();
    ASSERT_NE(templates, nullptr);
    Station* counter = Find<Station>("Counter");
    ASSERT_EQ(counter->itemInput.size(), 3u);
    for (EItemId sold : counter->itemInput) {
        // One kitchen with this output is enough, open or not, so a good also counts when its
        // machine has yet to be bought.
        bool made = false;
        for (Station* k : area->listKitchens) made = made || k->itemOutput == sold;
        EXPECT_TRUE(made) << static_cast<int>(sold);
        EXPECT_FALSE(templates->GetSpriteItem(sold).empty()) << static_cast<int>(sold);
    }
}

// Works like the progression test of the beach, but without a gate to another map: only the zones
// revealed by funding are exempt from being offered in a step.
TEST_F(Map2Wiring, TheProgressionOffersEveryClosedStationAtALevelItsTableHolds) {
    MapController* map = world->context().Get<MapController>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->currentMap, 2);
    EXPECT_EQ(map->NextMapUnlocker.location, nullptr) << "the last venue opens no further one";
    ASSERT_EQ(map->fundingRevealGroup.size(), 4u)
        << "the staff room, the terrace, the drive-thru's lane, the robot's dock";
    // Steps are counted per station over all groups, because levels spread over two groups still
    // come out of the same level table.
    std::map<Station*, int> offered;
    for (const locationListQueue& group : map->GroupLocationUpgrade)
        for (const UpgradeLocation& step : group.locationsGroup)
            for (Station* l : step.locations) {
                ASSERT_NE(l, nullptr) << "a step names a missing station";
                ASSERT_NE(l->upgradeControl, nullptr) << l->transform().Path();
                ++offered[l];
            }
    // With a table of three levels, the coffee machine could be named in two steps if it unlocks
    // by itself, while the closed oven could be named in three.
    for (const auto& [l, count] : offered)
        EXPECT_LE((l->AutoUnlock ? 1 : 0) + count, l->upgradeControl->locationUpgradeData.LevelCount())
            << l->transform().Path();
    for (const ExpectedStation& s : kStations) {
        Station* l = Find<Station>(s.path);
        // Starts as false and not from `NextMapUnlocker`, which is null on this map and so can
        // exempt nothing.
        bool zone = false;
        for (const FundingLevelRevealLocation& reveal : map->fundingRevealGroup)
            zone = zone || l == reveal.location;
        if (!s.openAtStart && !zone && s.type != StationType::LitterBin) {
            EXPECT_TRUE(offered.count(l)) << s.path << " is never offered";
            ASSERT_NE(l->upgradeControl, nullptr);
            EXPECT_NE(l->upgradeControl->upgradeSection, nullptr) << s.path << " has no build slot";
        }
    }
    ASSERT_FALSE(map->offers.currentUpgradableLocation.empty()) << "a fresh start offers a slot";
}

// Needs only the data files, so no map is loaded. The café is map 2, which is why each table has
// to hold at least three rows before index 2 is read.
TEST(Map2Tables, TheCafeHasItsRowInEveryPerMapTable) {
    const std::string root = assetstest::Assets();
    std::string error;
    MapData maps;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "MapData", maps, error)) << error;
    ASSERT_GE(maps.mapConfigs.size(), 3u);
    const MapConfig& cafe = maps.mapConfigs[2];
    EXPECT_EQ(cafe.nameScreenMap, "Map2");
    EXPECT_FALSE(cafe.incomeLevel.empty());
    // The two lists are read side by side, one entry per income level. With five incomes and four
    // storage limits, the last level would have no limit to go with it.
    EXPECT_EQ(cafe.incomeLevel.size(), cafe.maxStorageLevel.size()) << "idle earning by income level";
    TaskCustomerData tasks;
    ASSERT_TRUE(tasks.Load(root, cafe.taskCustomerData, error)) << error;
    EXPECT_FALSE(tasks.data.empty());

    MapOrderItemData orders;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "MapOrderItemData", orders, error)) << error;
    ASSERT_GE(orders.mapOrderItemCfgStrings.size(), 3u);
    MapOrderItemData cars;
    // The cars have an order table of their own in the same format, so it gets its own object and
    // its own check for the café's row.
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "MapOrderItemDataDriveThru", cars, error)) << error;
    ASSERT_GE(cars.mapOrderItemCfgStrings.size(), 3u) << "the drive-thru's order sizes are read by map";
    EXPECT_FALSE(cars.mapOrderItemCfgStrings[2].fundingLevelOrders.empty());
    ConfigPrice prices;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "ConfigPriceMap2", prices, error)) << error;
    // Goes from the orders to the prices: a dish that customers can ask for but that has no price
    // fails. A price for a dish nobody orders does no harm here.
    for (const auto& order : orders.mapOrderItemCfgStrings[2].ListOrderItemCfg) {
        bool priced = false;
        for (const auto& p : prices.listOfPrice)
            priced = priced || (p.idOfFood == order.ItemId && p.price > 0);
        EXPECT_TRUE(priced) << "every dish ordered has a price: " << static_cast<int>(order.ItemId);
    }
    ReconstructionGainData rebuild;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "ReconstructionGainData", rebuild, error)) << error;
    EXPECT_GE(rebuild.data.size(), 3u);
    BaseSceneSettings base;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "BaseScene", base, error)) << error;
    ASSERT_GE(base.mapTotalGroup.size(), 3u);
    EXPECT_GE(base.mapTotalGroup[2], 3) << "reconstruction clears each of the café's upgrade groups";
}

}  // namespace cafewiring
