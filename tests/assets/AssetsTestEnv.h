#pragma once
// A world on the shipped assets folder, set up the way the game starts a map:
// every component registered, physics with the game's layers, navigation,
// tweens, the pool, the currencies and the models; a fresh saved game and seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/InputState.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Wallet.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "sim/Boot.h"
#include "sim/GameSession.h"
#include "stations/Station.h"
#include "support/Steer.h"
#include "support/TestFiles.h"

namespace assetstest {

inline std::string Assets() {
    return testfiles::ShippedAssets();
}

// Every *.json below `folder`, as names relative to it without ".json", sorted.
inline std::vector<std::string> JsonNames(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string rel = fs::relative(it->path(), folder).replace_extension().generic_string();
        names.push_back(rel);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Env : public testing::Test {
  protected:
    void SetUp() override { Build(); }
    void TearDown() override {
        world.reset();
        engine::Physics::ResetCollisionMatrix();
    }

    void Build() {
        world.reset();
        store = std::make_shared<engine::MemoryPreferenceStore>();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2024, 5, 10, 12, 0, 0));
        GameSession::RegisterAllComponents();  // every component the game's scenes use
        engine::Physics::ResetCollisionMatrix();
        ConfigurePlayerLayers();
        std::string error;
        models.Clear();
        ASSERT_TRUE(models.LoadFolder(Assets() + "/models", error)) << error;
        engine::WorldOptions o;
        o.assetRoot = Assets();
        world = std::make_unique<engine::World>(o);
        world->SetStore(store);
        world->SetClock(clock);
        world->random().Seed(11);
        world->AddSystem<engine::PhysicsSystem>(*world);
        world->AddSystem<engine::NavSystem>();
        engine::TweenSystem::Install(*world);
        ObjectPoolManager::Of(*world);
        world->CreateObject("Resources")->AddComponent<Wallet>();
        // The base scene's map list, which hands the map its dishes and order sizes.
        ASSERT_TRUE(world->LoadSceneFromJson("MapList",
                                             R"({ "scene": "MapList", "objects": [ { "name": "Maps",
            "components": { "MapManager": { "mapOrderItemData": "MapOrderItemData" } } } ] })",
                                             &error))
            << error;
    }

    // Loads assets/maps/<name>.json at once; the error text when it fails.
    std::string LoadMap(const std::string& name) {
        std::string error;
        if (!world->LoadSceneFromJson(name, testfiles::ReadFile(Assets() + "/maps/" + name + ".json"),
                                      &error))
            return error.empty() ? "failed without a message" : error;
        return {};
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }

    // Every station of every loaded scene, in tree order.
    std::vector<Station*> AllStations() const {
        std::vector<Station*> out;
        for (const auto& scene : world->scenes())
            for (engine::Transform* root : scene->roots()) CollectStations(*root, out);
        return out;
    }
    static void CollectStations(engine::Transform& t, std::vector<Station*>& out) {
        if (auto* l = t.gameObject()->GetComponent<Station>()) out.push_back(l);
        for (engine::Transform* c : t.children()) CollectStations(*c, out);
    }

    template <class T>
    T* Find(const std::string& path) {
        engine::Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Stick towards `to` under the camera's heading; true (released) on arrival.
    bool Steer(const engine::Vector3& from, const engine::Vector3& to) {
        return steer::Towards(*world, from, to);
    }
    void Release() { steer::Release(world->input()); }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    engine::ModelLibrary models;  // what the window build draws with
    std::unique_ptr<engine::World> world;
};

}  // namespace assetstest
