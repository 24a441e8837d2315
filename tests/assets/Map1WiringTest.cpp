// Map 1, the beach resort, as the game loads it: every station sits in its area's
// registry under its kind with the places and zones its kind needs, a fresh start
// opens the first loungers, a castle, the desk and the sea only; every closed station
// is offered by the progression at a level its table holds; the map's own tables
// (customer activities, orders, reconstruction, upgrade-group count) all exist.
#include <set>

#include "AssetsTestEnv.h"
#include "bots/BotController.h"
#include "bots/TaskCustomerData.h"
#include "data/DataLoader.h"
#include "data/MapData.h"
#include "data/MapOrderItemData.h"
#include "data/ReconstructionGainData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/render/CharacterRig.h"
#include "foundation/ObjectPoolManager.h"
#include "progression/MapController.h"
#include "sim/Boot.h"
#include "stations/InputLocation.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/PrefabRegistry.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"
#include "stations/UpgradeLocationSlot.h"
#include "venues/BeachKitchens.h"
#include "venues/BeachStations.h"
#include "venues/PhotoBooth.h"

namespace beachwiring {

// One row per station of the beach. Unlike map 0 there is no table of needs by kind: the zone is
// named in the row, and the other needs follow from the type through `StaffOnly` and `pooled`.
struct ExpectedStation {
    const char* path;
    StationType type;
    bool openAtStart;
    const char* zone;  // the trigger zone the player uses; empty: none
};

// The number of rows is compared with the number of stations in the world, so a new station on the
// map needs a row here before the first test can pass.
const ExpectedStation kStations[] = {
    {"Sea", StationType::Sea, true, ""},
    {"Loungers/Lounger0", StationType::BeachLounger, true, "PickUp"},
    {"Loungers/Lounger1", StationType::BeachLounger, true, "PickUp"},
    {"Loungers/Lounger2", StationType::BeachLounger, false, "PickUp"},
    {"Loungers/Lounger3", StationType::BeachLounger, false, "PickUp"},
    {"SouthLawn/Lounger4", StationType::BeachLounger, false, "PickUp"},
    {"SouthLawn/Lounger5", StationType::BeachLounger, false, "PickUp"},
    {"Castles/Castle0", StationType::SandCastle, true, ""},
    {"Castles/Castle1", StationType::SandCastle, false, ""},
    {"Castles/Castle2", StationType::SandCastle, false, ""},
    {"BeachDesk", StationType::Cashier, true, ""},
    {"PhotoBooth", StationType::PhotoBooth, false, "Shoot"},
    {"BeachBar", StationType::BeachBar, false, ""},
    {"SwimRingStand", StationType::None, false, ""},
    {"Bin", StationType::LitterBin, true, ""},
    {"Door", StationType::Door, true, ""},
    {"SouthLawn", StationType::None, false, ""},
    {"StaffRoom", StationType::StaffRoom, false, ""},
    {"NextMapGate", StationType::None, false, ""},
    {"DrinksCounter", StationType::BeachDrinksCounter, false, "Work"},
    {"DrinksTables/Table0", StationType::BeachDrinksTable, false, "PutDown"},
    {"DrinksTables/Table1", StationType::BeachDrinksTable, false, "PutDown"},
    {"Grill", StationType::Kitchen, false, "Work"},
    {"ChickenStore", StationType::StoreRoom, true, "PickUp"},
    {"FilmKiosk", StationType::StoreRoom, true, "PickUp"},
};

// Stations only staff and the player come to.
bool StaffOnly(StationType t) {
    // Lists the exceptions, so a kind not named here is expected to have customer points. A new
    // kind that customers never visit has to be added, or the first test asks it for places to
    // stand.
    return t == StationType::None || t == StationType::StaffRoom || t == StationType::LitterBin ||
           t == StationType::Kitchen || t == StationType::StoreRoom || t == StationType::BeachDrinksCounter;
}

class Map1Wiring : public assetstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        ASSERT_EQ(LoadMap("Map1"), "");
        // Three frames and not one, because the progression test reads the current offers without
        // ticking again.
        Tick(3);
        area = Find<StationRegistry>("Area0");
        ASSERT_NE(area, nullptr);
    }
    StationRegistry* area = nullptr;
};

// Checks each row for its registration, its places, the goods it handles and its zone, and then
// asks for the beach's own station classes by name.
TEST_F(Map1Wiring, EveryStationIsRegisteredUnderItsKindWithItsPlacesAndZones) {
    const std::vector<Station*> all = AllStations();
    EXPECT_EQ(all.size(), std::size(kStations)) << "the table above names every station";
    const std::vector<Station*>& registered = area->ListedStations();
    std::set<Station*> listed(registered.begin(), registered.end());
    // Swim ring stands are kept in a list of their own, so that list is added before the lookup.
    // Being a set, `listed` only answers whether a station is registered, not how often.
    listed.insert(area->swimRingStations.begin(), area->swimRingStations.end());
    for (const ExpectedStation& s : kStations) {
        SCOPED_TRACE(s.path);
        Station* l = Find<Station>(s.path);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->typeLocation, s.type);
        EXPECT_TRUE(listed.count(l)) << "in no list of the area";
        EXPECT_EQ(l->Unlocked, s.openAtStart);
        // Under this rule the sea, the loungers, the castles, the desk, the bar, the booth, the
        // drinks tables and the door must each have at least one customer point.
        if (!StaffOnly(s.type)) {
            EXPECT_FALSE(l->inputLocationsCustomer.empty()) << "customers have somewhere to stand";
        }
        // Every kind it takes has its pool with a place, and the map has a template for it.
        PrefabRegistry* templates = Find<PrefabRegistry>("Templates");
        ASSERT_NE(templates, nullptr);
        // `GetItem` hands out an object and not just an answer, so the object goes back to the
        // pool at once. Otherwise each check would leave an item behind in the world. After that
        // only the pointer is compared with null; the object is not touched again.
        auto hasTemplate = [templates](EItemId id) {
            engine::Object* o = templates->GetItem(id);
            if (o) ObjectPoolManager::Unspawn(o);
            return o != nullptr;
        };
        // These kinds pair inputs and pools by index: input `i` goes to `itemPool[i]`. Other
        // kinds, such as the desk, still need a template for each input but are not asked for a
        // pool.
        const bool pooled = s.type == StationType::Kitchen || s.type == StationType::BeachDrinksCounter ||
                            s.type == StationType::PhotoBooth;
        for (size_t i = 0; i < l->itemInput.size(); ++i) {
            EXPECT_TRUE(hasTemplate(l->itemInput[i])) << "no template for an input";
            if (!pooled) continue;
            // Must come before the access below and must be fatal: with two inputs and one pool,
            // `i` = 1 would read past the end of `itemPool`.
            ASSERT_LT(i, l->itemPool.size()) << "no pool for input " << i;
            EXPECT_NE(l->itemPool[i].placeInput, nullptr) << "pool " << i << " has no place";
        }
        if (l->itemOutput != EItemId::None) {
            EXPECT_TRUE(hasTemplate(l->itemOutput)) << "no template";
        }
        if (l->upgradeControl) {
            // `LastLevel` is an index, so a table with one level gives 0 and only an empty table
            // gives -1.
            EXPECT_GT(l->upgradeControl->LastLevel(), -1) << "its level table is empty";
        }
        if (*s.zone) {
            // The zone is looked up from the station's visual parent. A station that should have a
            // zone but has no visual parent ends up with null as well and fails at the next check.
            engine::Transform* zone =
                l->parentOfVisualObj ? l->parentOfVisualObj->transform.Find(s.zone) : nullptr;
            ASSERT_NE(zone, nullptr) << "no zone " << s.zone;
            auto* c = zone->gameObject()->GetComponent<engine::Collider>();
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(c->isTrigger);
        }
    }
    // `typeLocation` is only a value stored on the station, so a plain station could carry the
    // right kind. These lookups ask for the class itself, which holds the behaviour the beach
    // depends on.
    EXPECT_NE(Find<LoungeChair>("Loungers/Lounger0"), nullptr);
    EXPECT_NE(Find<BeachDesk>("BeachDesk"), nullptr);
    EXPECT_NE(Find<PhotoBooth>("PhotoBooth"), nullptr);
    EXPECT_NE(Find<BeachSea>("Sea"), nullptr);
    EXPECT_NE(Find<BeachDrinksTable>("DrinksTables/Table0"), nullptr);
    EXPECT_NE(Find<BeachDrinksCounterStation>("DrinksCounter"), nullptr);
    EXPECT_NE(Find<AttendedMachine>("Grill"), nullptr);
    auto* booth = Find<PhotoBooth>("PhotoBooth");
    ASSERT_NE(booth, nullptr);
    // A booth that uses film needs a store room that gives it out, so the two checks belong
    // together; the chicken for the grill follows the same pattern.
    EXPECT_TRUE(booth->Fillable) << "the beach's booth uses film";
    EXPECT_NE(area->GetStoreRoom(EItemId::Film), nullptr) << "and has somewhere to get it";
    EXPECT_NE(area->GetStoreRoom(EItemId::RawChicken), nullptr) << "the grill's chicken too";
}

TEST_F(Map1Wiring, TheProgressionOffersEveryClosedStationAtALevelItsTableHolds) {
    MapController* map = world->context().Get<MapController>();
    ASSERT_NE(map, nullptr);
    // Maps are numbered from 0, so the beach is map 1. The same number picks its rows in the
    // tables checked in `Map1Tables`.
    EXPECT_EQ(map->currentMap, 1);
    EXPECT_EQ(map->NextMapUnlocker.location, Find<Station>("NextMapGate")) << "the beach opens the café";
    ASSERT_EQ(map->fundingRevealGroup.size(), 2u) << "the staff room, the south lawn";
    // Counts the steps that name each station over all groups, to be compared with the size of its
    // level table below.
    std::map<Station*, int> offered;
    for (const locationListQueue& group : map->GroupLocationUpgrade)
        for (const UpgradeLocation& step : group.locationsGroup)
            for (Station* l : step.locations) {
                ASSERT_NE(l, nullptr) << "a step names a missing station";
                ASSERT_NE(l->upgradeControl, nullptr) << l->transform().Path();
                ++offered[l];
            }
    // A station that unlocks by itself counts as having one level already. One with two levels may
    // then be named in a single step, and a closed one with two levels in two.
    for (const auto& [l, count] : offered)
        EXPECT_LE((l->AutoUnlock ? 1 : 0) + count, l->upgradeControl->locationUpgradeData.LevelCount())
            << l->transform().Path();
    for (const ExpectedStation& s : kStations) {
        Station* l = Find<Station>(s.path);
        bool zone = l == map->NextMapUnlocker.location;
        for (const FundingLevelRevealLocation& reveal : map->fundingRevealGroup)
            zone = zone || l == reveal.location;
        // Closed stations must be reachable through a step, except the gate and the zones revealed
        // by funding, which have their own way of opening.
        if (!s.openAtStart && !zone && s.type != StationType::LitterBin) {
            EXPECT_TRUE(offered.count(l)) << s.path << " is never offered";
            // Being named in a step is not enough: the purchase goes through the slot, so both the
            // control and its slot have to be there. The first check is fatal because the next
            // line goes through the pointer.
            ASSERT_NE(l->upgradeControl, nullptr);
            EXPECT_NE(l->upgradeControl->upgradeSection, nullptr) << s.path << " has no build slot";
        }
    }
    ASSERT_FALSE(map->offers.currentUpgradableLocation.empty()) << "a fresh start offers a slot";
}

// Starts each activity on a customer from the pool, lets the animator follow, and compares the
// pose behind the state it has reached. This covers the whole way from the activity to the name of
// the state and on to the pose.
TEST_F(Map1Wiring, BeachCustomersShowThePoseOfWhatTheyAreDoing) {
    struct Case {
        AnimBot activity;
        engine::CharacterPose pose;
    };
    // Several activities may share a pose: both ways of lying down give `Lie`, and building a
    // castle looks like sitting. Each case has its own line, because one of them could lose its
    // mapping while the other keeps it.
    const Case cases[] = {
        {AnimBot::Swim, engine::CharacterPose::Swim},
        {AnimBot::LieDown, engine::CharacterPose::Lie},
        {AnimBot::LieDown2, engine::CharacterPose::Lie},
        {AnimBot::Dancing, engine::CharacterPose::Dance},
        {AnimBot::Pose, engine::CharacterPose::Pose},
        {AnimBot::BuildSandCastle, engine::CharacterPose::Sit},
        {AnimBot::SitDown, engine::CharacterPose::Sit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.activity));
        engine::Object* o = ObjectPoolManager::Spawn(*world, "customers/customer");
        ASSERT_NE(o, nullptr);
        auto* customer = o->GetComponent<BotController>();
        engine::Transform* model = o->transform.Find("Model");
        auto* animator = model ? model->gameObject()->GetComponent<engine::Animator>() : nullptr;
        // Covers a missing `Model` child too, since the animator is null in that case.
        ASSERT_TRUE(customer && animator);
        customer->HandleAnimBot(c.activity, true);
        // The animator needs frames to act on the request, so its state is read only after these
        // two.
        Tick(2);
        EXPECT_EQ(engine::PoseFromName(animator->currentState()), c.pose) << animator->currentState();
        // The activity is ended before the customer goes back to the pool, because the next case
        // may be given the same object and should not start in the old pose.
        customer->HandleAnimBot(c.activity, false);
        ObjectPoolManager::Unspawn(o);
    }
}

// Reads only the data files and loads no map, so it is a plain `TEST` without the fixture. When a
// load fails, `error` is printed with the failure.
TEST(Map1Tables, TheVenueNamesItsOwnCustomerTableAndEveryPerMapTableHasItsRow) {
    const std::string root = assetstest::Assets();
    std::string error;
    MapData maps;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "MapData", maps, error)) << error;
    // Rows are picked by map number, so two rows are the least that makes index 1 valid. The same
    // reasoning stands behind the other sizes of 2 below.
    ASSERT_GE(maps.mapConfigs.size(), 2u);
    const MapConfig& beach = maps.mapConfigs[1];
    EXPECT_EQ(beach.nameScreenMap, "Map1");
    TaskCustomerData tasks;
    ASSERT_TRUE(tasks.Load(root, beach.taskCustomerData, error)) << error;
    // One swimming row is enough to show that the table named by the beach really holds beach
    // activities.
    bool swims = false;
    for (const TaskCfgStr& t : tasks.data) swims = swims || t.taskType == TaskType::Swim;
    EXPECT_TRUE(swims) << "the beach's own activities";
    EXPECT_TRUE(maps.mapConfigs[0].taskCustomerData.empty()) << "map 0 keeps the base scene's table";

    MapOrderItemData orders;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "MapOrderItemData", orders, error)) << error;
    EXPECT_GE(orders.mapOrderItemCfgStrings.size(), 2u);
    ReconstructionGainData rebuild;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "ReconstructionGainData", rebuild, error)) << error;
    EXPECT_GE(rebuild.data.size(), 2u);
    BaseSceneSettings base;
    ASSERT_TRUE(data::LoadNamedDataAsset(root, "BaseScene", base, error)) << error;
    ASSERT_GE(base.mapTotalGroup.size(), 2u);
    // Index 1 is the beach, and its value is the number of groups that reconstruction covers. A
    // value of 1 would leave the second group out.
    EXPECT_GE(base.mapTotalGroup[1], 2) << "reconstruction clears both of the beach's upgrade groups";
}

}  // namespace beachwiring
