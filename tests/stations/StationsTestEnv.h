#pragma once
// A fresh saved game and a world whose assets are the stations fixtures, with
// tweens installed; helpers to load the small test map and to make stations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bots/BotController.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "sim/Boot.h"
#include "stations/Station.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"

namespace stationstest {

inline std::string Assets() {
    return testfiles::FixtureDir("stations");
}
// Most station tests place goods by hand: no bodies, no walking.
constexpr gameworld::Systems kNoPhysics{.physics = false, .nav = false};
using testfiles::ReadFile;

class Env : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        gameworld::RegisterComponents();
        MakeWorld(Assets());
    }
    // A world on `assets` with the test's save and random seed.
    void MakeWorld(const std::string& assets) {
        world = gameworld::Make(assets, kNoPhysics);
        world->SetStore(store);
        world->random().Seed(7);
    }
    void TearDown() override { world.reset(); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds * 60.0f) + 2); }

    void LoadTestMap() {
        std::string error;
        const std::string text = ReadFile(Assets() + "/maps/StationsTest.json");
        ASSERT_TRUE(world->LoadSceneFromJson("StationsTest", text, &error)) << error;
        Tick();
    }
    template <class T = Station>
    T* Find(const char* path) {
        engine::Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // A bare station of `type` at `pos`.
    template <class T = Station>
    T* MakeStation(const char* name, StationType type, engine::Vector3 pos, bool unlocked = true) {
        engine::Object* o = world->CreateObject(name);
        o->transform.SetPosition(pos);
        T* l = o->AddComponent<T>();
        l->typeLocation = type;
        l->Unlocked = unlocked;
        return l;
    }
    BotController* MakeBot(const char* name, UnitType type, engine::Vector3 pos = engine::Vector3(0)) {
        engine::Object* o = world->CreateObject(name);
        o->transform.SetPosition(pos);
        BotController* b = o->AddComponent<BotController>();
        b->unitType = type;
        return b;
    }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::unique_ptr<engine::World> world;
};

}  // namespace stationstest
