/*
 * Gives the UI tests a common base: SetUp makes an empty store and registers the component types,
 * and the derived fixture then calls NewWorld and advances time with Tick. No world exists until
 * NewWorld is called. The store belongs to the fixture and not to the world, so a second NewWorld
 * in one test sees what the first one saved.
 */
#pragma once
// A headless world with the tween system, the store in memory and every game
// component registered; ticks at 1/60 s.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "sim/Boot.h"
#include "support/TestFiles.h"
#include "ui/UiGameComponents.h"

namespace uitest {

inline std::string Assets() {
    return testfiles::ShippedAssets();
}
inline std::string Fixtures() {
    const char* a = std::getenv("SS_TEST_ASSETS");
    return std::string(a ? a : "tests/fixtures") + "/ui";
}

class Env : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPreferenceStore>();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        engine::RegisterRenderComponents();
        RegisterGameComponents();
    }
    void TearDown() override { world.reset(); }
    engine::World& NewWorld(const std::string& root) {
        // The new world is built before the old one is destroyed, so pointers into the old world
        // must be fetched again afterwards.
        world = std::make_unique<engine::World>(engine::WorldOptions{root});
        world->SetStore(store);
        engine::TweenSystem::Install(*world);
        return *world;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::unique_ptr<engine::World> world;
};

}  // namespace uitest
