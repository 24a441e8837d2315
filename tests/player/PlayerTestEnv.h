#pragma once
// A fresh saved game, a clock that moves only when told, and a world with
// physics and tweens whose assets are the player fixtures; helpers to steer
// the player through the joystick values alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/PhysicsLayers.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/InputState.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "player/CameraFollow.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "sim/Boot.h"
#include "support/GameWorld.h"
#include "support/Steer.h"
#include "support/TestFiles.h"

namespace playertest {

inline std::string Assets() {
    return testfiles::FixtureDir("player");
}
using testfiles::ReadFile;

class Env : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        clock = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2024, 5, 10, 12, 0, 0));
        gameworld::RegisterComponents();
        // The game's own layer set-up: the money magnet hears money bundles only.
        engine::Physics::ResetCollisionMatrix();
        ConfigurePlayerLayers();
        world = gameworld::Make(Assets(), {.physics = true, .nav = false});
        world->SetStore(store);
        world->SetClock(clock);
    }
    void TearDown() override {
        world.reset();
        engine::Physics::ResetCollisionMatrix();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

    void LoadTestMap() {
        std::string error;
        ASSERT_TRUE(
            world->LoadSceneFromJson("PlayerTest", ReadFile(Assets() + "/maps/PlayerTest.json"), &error))
            << error;
        Tick();
    }
    engine::PreferenceStore& Store() { return *store; }
    template <class T>
    T* Find(const char* path) {
        engine::Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Stick towards `to` under the camera's heading; true (released) on arrival.
    bool Steer(const engine::Vector3& from, const engine::Vector3& to) {
        return steer::Towards(*world, from, to);
    }
    void Release() { steer::Release(world->input()); }

    // A player and the camera rig that follows it, both awake.
    CameraFollow* AddPlayerWithCamera(PlayerController*& player) {
        player = world->CreateObject("Player")->AddComponent<PlayerController>();
        engine::Object* rig = world->CreateObject("Rig");
        rig->SetActive(false);
        CameraFollow* cam = rig->AddComponent<CameraFollow>();
        cam->PlayerFollow = &player->transform();
        rig->SetActive(true);
        return cam;
    }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::World> world;
};

}  // namespace playertest
