#pragma once
// A test that plays the game on a save folder of its own, started as the
// headless runner starts it, with a clock that moves a second every 60 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/store/PreferenceStore.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace testsupport {

class SessionTest : public testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        dir_ = testfiles::NewTempDir();
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Starts the game on the folder (again, after a restart): the caller waits for its map.
    void StartSession(uint64_t seed) {
        session_.reset();
        session_ = NewSession(dir_, seed, clock_);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
    }
    // Until `map` is the loaded map, then half a second more for it to settle.
    void WaitForMap(int map) {
        for (int f = 0; f < 60 * 30; ++f) {
            const MapController* m = context().Get<MapController>();
            if (m && m->currentMap == map) break;
            Tick();
        }
        ASSERT_NE(context().Get<MapController>(), nullptr) << "map " << map << " loads";
        ASSERT_EQ(context().Get<MapController>()->currentMap, map);
        Tick(30);
    }
    void Tick(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            session_->world().Tick(kFrame);
            if ((carried_ += kFrame) >= 1) {
                clock_->Advance(1);
                carried_ -= 1;
            }
        }
    }
    // `seconds` with the autopilot at the stick, then the stick let go.
    void Play(Autopilot& pilot, float seconds) {
        for (long f = 0; f < static_cast<long>(seconds * 60); ++f) {
            pilot.Update(kFrame);
            Tick();
        }
        session_->world().input() = engine::InputState{};
    }
    engine::Context& context() { return session_->world().context(); }
    int Stored(std::string_view key) const { return session_->world().store().GetInt(key, 0); }

    std::filesystem::path dir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<GameSession> session_;
    float carried_ = 0;
};

}  // namespace testsupport
