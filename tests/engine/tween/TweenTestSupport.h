/*
 * Gives each test a fresh world and steps it by whole frames, so times in tests become tick counts
 * and results repeat exactly.
 */
#pragma once
// A world with a TweenSystem, ticked at the headless frame of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        world = std::make_unique<engine::World>();
        tweens = &engine::TweenSystem::Install(*world);
    }
    // Members are destroyed in reverse order, so log would go before world. Resetting here keeps
    // log alive while the world is torn down.
    ~TweenTest() override { world.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(1 / 60.f);
    }
    // Rounds to the nearest tick: 0.25 s gives 15.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    engine::Object* Make(const char* name, engine::Vector3 at = {0, 0, 0}) {
        engine::Object* o = world->CreateObject(name);
        o->transform.SetPosition(at);
        return o;
    }

    std::unique_ptr<engine::World> world;
    engine::TweenSystem* tweens = nullptr;
    std::vector<std::string> log;
};

}  // namespace tweentest
