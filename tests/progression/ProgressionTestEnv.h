#pragma once
// A fresh saved game, a clock that moves only when told, every game component
// registered, and a stand-in for the stations' upgrade slots that records what
// the map controller asked of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "progression/MapController.h"
#include "progression/UpgradeSlots.h"
#include "sim/Boot.h"
#include "stations/Station.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"

namespace progressiontest {

inline std::string Fixtures(const std::string& sub = "") {
    const char* root = std::getenv("SS_TEST_ASSETS");
    return std::string(root ? root : "tests/fixtures") + "/progression" + sub;
}
inline std::string Assets() {
    return testfiles::ShippedAssets();
}

// What the controller asked of each station's slot.
struct SlotLog {
    int buffs = 0;   // levels re-applied or bought
    int offers = 0;  // times the slot was put on offer
    bool lastFree = false;
    int lastGroup = -1, lastNode = -1, lastIndex = -1;
    int cameraVisits = 0;
    int deactivations = 0;
};

class FakeSlots final : public UpgradeSlots {
  public:
    std::map<const Station*, SlotLog> log;
    std::map<const Station*, int> price;  // absent: 0
    std::vector<bool> offersFree;         // every offer made, in order

    void ApplyLevel(Station& l) override { ++log[&l].buffs; }
    void PrepareUpgradeSpot(Station& l, int group, int node, int index, bool free) override {
        SlotLog& s = log[&l];
        ++s.offers;
        s.lastFree = free;
        s.lastGroup = group;
        s.lastNode = node;
        s.lastIndex = index;
        offersFree.push_back(free);
    }
    void PrepareExpandingZone(Station& l, int zone, bool free) override {
        PrepareUpgradeSpot(l, -1, zone, 0, free);
        l.Find<MapController>()->offers.currentUpgradableLocation.push_back(&l);
    }
    void PrepareUnlockMapZone(Station& l, bool free) override {
        PrepareUpgradeSpot(l, -2, 0, 0, free);
        l.Find<MapController>()->offers.currentUpgradableLocation.push_back(&l);
    }
    void MoveCamera(Station& l) override { ++log[&l].cameraVisits; }
    void PreviewVariant(Station&, int) override {}
    bool HideBlockersAgain(Station& l) override {
        ++log[&l].deactivations;
        return true;
    }
    int CurrentPrice(Station& l) override { return price.count(&l) ? price[&l] : 0; }
    engine::Transform* SlotTransform(Station& l) override { return &l.transform(); }
};

class Env : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2024, 5, 10, 12, 0, 0));
        slots = std::make_shared<FakeSlots>();
        gameworld::RegisterComponents();
    }
    void TearDown() override { world.reset(); }
    engine::World& NewWorld(const std::string& root) {
        world.reset();
        world = gameworld::Make(root, {.physics = false, .nav = false});
        world->SetStore(store);
        world->SetClock(clock);
        world->context().Provide<UpgradeSlots>(slots.get());
        return *world;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    // A station object with a plain Station on it.
    Station* MakeStation(const std::string& name) {
        return world->CreateObject(name)->AddComponent<Station>();
    }
    // A map controller that wakes only after `setup` filled it, then starts and makes its first offers.
    template <class Setup>
    MapController* Controller(Setup&& setup) {
        engine::Object* o = world->CreateObject("MapController");
        o->SetActive(false);
        MapController* mc = o->AddComponent<MapController>();
        setup(*mc);
        o->SetActive(true);
        Tick(3);
        return mc;
    }
    engine::PreferenceStore& Store() { return *store; }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<FakeSlots> slots;
    std::unique_ptr<engine::World> world;
};

}  // namespace progressiontest
