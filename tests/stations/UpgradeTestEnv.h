/*
 * Gives station tests a running world and the means to move time and the player in it. The store
 * and the adverts are held outside the world, so NewWorld can drop the world, load the scene again
 * and look its objects up afresh while the saved game stays. The raw pointers belong to the
 * current world and are valid only until the next NewWorld or the teardown. Tests advance with
 * Tick at 60 frames a second, and WalkTo ticks as well while it steers.
 */
#pragma once
// A small map with one kitchen and its build slot, the player steered only by
// the joystick values, a map controller, the money balance and a scripted
// advert network; the saved game can be kept across a fresh world.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/render/InputState.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/TaskProgress.h"
#include "foundation/Wallet.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "sim/Boot.h"
#include "stations/ExpandZoneBubble.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/Station.h"
#include "stations/UpgradeLocationSlot.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"

namespace upgradetest {

inline std::string Assets() {
    return testfiles::FixtureDir("stations") + "/upgrade";
}

// Adverts that are always there; the test decides whether one is watched to the end.
class ScriptedAds : public engine::Ads {
  public:
    int shown = 0;
    bool watch = true;
    void Initialize(const engine::AdsConfig&, engine::Action done) override {
        if (done) done();
    }
    void Load(LoadCallback done) override {
        if (done) done(true);
    }
    bool IsReady() const override { return true; }
    // Calls back before returning, the reward first and then the close. An advert not watched to
    // the end still counts as shown and still closes, but gives no reward; the last callback is
    // never used.
    void Show(std::string_view, engine::Action onReward, engine::Action onClosed, engine::Action) override {
        ++shown;
        if (watch && onReward) onReward();
        if (onClosed) onClosed();
    }
};

class Env : public testing::Test {
  protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPreferenceStore>();
        ads = std::make_shared<ScriptedAds>();
        RegisterGameComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        // The collision matrix is shared by all worlds, so it is cleared before the player's
        // layers are set; the other way round would wipe them. TearDown clears it again for the
        // tests that follow.
        engine::Physics::ResetCollisionMatrix();
        ConfigurePlayerLayers();
        NewWorld();
    }
    void TearDown() override {
        world.reset();
        engine::Physics::ResetCollisionMatrix();
    }

    // A fresh world on the same saved game (a restart).
    void NewWorld() {
        // The old world is gone before the new one is made, so two never exist side by side.
        world.reset();
        world = gameworld::Make(Assets(), {.physics = true, .nav = false});
        // The store and the adverts are set before any object is created, so the components that
        // load find the saved game from the start.
        world->SetStore(store);
        world->services().SetAds(ads);
        map = world->CreateObject("Map")->AddComponent<MapController>();
        map->prices.ratePercent = 0.05f;
        // Two different amounts let a test see from the funding gain which kind of variant was
        // applied.
        map->funding.freeVariantFundingLevel = 3;
        map->funding.nonFreeVariantFundingLevel = 7;
        resources = world->CreateObject("Resources")->AddComponent<Wallet>();
        // What the daily tasks would count; the slot connection dies with the world.
        auto* progress = world->CreateObject("TaskProgress")->AddComponent<TaskProgress>();
        progress->progressed.Connect(
            [this](DailyTaskType t, int n) { reported[static_cast<size_t>(t)] += n; });
        std::string error;
        ASSERT_TRUE(world->LoadSceneFromJson(
            "UpgradeTest", testfiles::ReadFile(Assets() + "/maps/UpgradeTest.json"), &error))
            << error;
        // One frame lets the scene's components start before they are looked up and their values
        // are overridden below.
        Tick();
        player = Find<PlayerController>("Player");
        control = Find<LocationUpgradeControl>("Fryer");
        fryer = Find<Station>("Fryer");
        slot = Find<UpgradeLocationSlot>("Fryer/Slot");
        ASSERT_TRUE(player && control && fryer && slot);
        player->moveSpeed = 4;
        player->expandZoneBubble = Find<ExpandZoneBubble>("Player/Bubble");
        resources->Money = 0;
        // High enough that gains of 3 or 7 never cause a level-up, so tests can compare the plain
        // amount.
        map->funding.fundingRequired = {1000, 1000, 1000, 1000, 1000, 1000};
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.2 s is 12 frames.
    void TickSeconds(float s) { Tick(static_cast<int>(s * 60.0f + 0.5f)); }
    template <class T>
    T* Find(const char* path) {
        engine::Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Steers the player by the joystick alone until it stands within 0.15 of `to` (or `stop` holds).
    template <class Stop = bool (*)()>
    void WalkTo(
        const engine::Vector3& to, Stop stop = [] { return false; }) {
        // Aims anew each frame, with x on the horizontal axis and z on the vertical one, both
        // scaled to a full stick. The distance check comes before the division, so d is never zero
        // there. After 600 frames, or 10 s, it stops wherever the player is, without reporting a
        // failure.
        engine::InputState& in = world->input();
        for (int f = 0; f < 600 && !stop(); ++f) {
            const engine::Vector3 p = player->transform().position();
            const float dx = to.x - p.x, dz = to.z - p.z, d = std::sqrt(dx * dx + dz * dz);
            if (d < 0.15f) break;
            in.horizontal = dx / d;
            in.vertical = dz / d;
            Tick();
        }
        // The stick is released on every way out, and one more frame lets the player react to it.
        in.horizontal = in.vertical = 0;
        Tick();
    }
    engine::Vector3 SlotPos() const { return slot->transform().position(); }
    // Four units back along z, which is out of the slot's reach.
    engine::Vector3 AwayPos() const { return SlotPos() + engine::Vector3(0, 0, -4); }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<ScriptedAds> ads;
    std::unique_ptr<engine::World> world;
    MapController* map = nullptr;
    Wallet* resources = nullptr;
    // Not cleared by NewWorld, so counts add up over a restart within one test. The enum value is
    // the index and must stay below 6.
    std::array<int, 6> reported{};  // by DailyTaskType
    PlayerController* player = nullptr;
    LocationUpgradeControl* control = nullptr;
    Station* fryer = nullptr;
    UpgradeLocationSlot* slot = nullptr;
};

}  // namespace upgradetest
