/*
 * Gives the foundation tests their common base. The store and clock live for a whole test while
 * worlds come and go on top of them, so building a second world acts as a restart on the same
 * save.
 */
#pragma once
// A fresh saved game, a clock that only moves when told, and a world whose
// assets are the foundation fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "sim/Boot.h"

namespace foundationtest {

inline std::string Assets() {
    const char* root = std::getenv("SS_TEST_ASSETS");
    return std::string(root ? root : "tests/fixtures") + "/foundation";
}

inline engine::DateTime Noon() {
    return engine::DateTime::FromParts(2024, 5, 10, 12, 0, 0);
}

class Env : public testing::Test {
  protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPreferenceStore>();
        clock = std::make_shared<engine::ManualClock>(Noon());
        RegisterGameComponents();
    }
    void TearDown() override { world.reset(); }
    // Must run before Tick. It destroys the old world first, so references and pointers into that
    // world end here.
    engine::World& NewWorld() {
        world.reset();
        engine::WorldOptions o;
        o.assetRoot = Assets();
        world = std::make_unique<engine::World>(o);
        world->SetStore(store);
        world->SetClock(clock);
        return *world;
    }
    // Runs frames of 1/60 s. The manual clock is not moved, so tests about hours also call
    // clock->Advance.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    engine::PreferenceStore& Store() { return *store; }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::World> world;
};

}  // namespace foundationtest
