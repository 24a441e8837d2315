// Map 0's camera rig, as the real session wires it: it follows the player the
// map names, and after every camera tour (a slot that opens, a level-up, the
// compass) it is back on the player within two seconds, with the joystick on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "progression/MapNotices.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/StateDump.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

constexpr float kCameraTestFrame = 1.0f / 60.0f;
constexpr float kBackWithin = 2.0f;  // seconds after a tour ends

class MapZeroCamera : public testing::Test {
  protected:
    void SetUp() override {
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        session_ = testsupport::NewSession(dir_.path(), 3, clock_);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
        for (int f = 0; f < 60 * 20 && !Get<MapController>(); ++f) Tick();
        ASSERT_NE(Get<MapController>(), nullptr) << "map 0 loads";
        Tick(30);
    }

    template <class T>
    T* Get() {
        return session_->world().context().Get<T>();
    }

    void Tick(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            session_->world().Tick(kCameraTestFrame);
            if (++frames_ % 60 == 0) clock_->Advance(1);
        }
    }

    // The rig sits on the player and follows it.
    bool OnPlayer() {
        CameraFollow* rig = Get<CameraFollow>();
        PlayerController* player = Get<PlayerController>();
        if (!rig || !player) return false;
        const engine::Vector3 d = rig->transform().position() - rig->FollowPoint(&player->transform());
        return rig->CameraFollowObj == &player->transform() && glm::length(d) < 0.05f;
    }

    // A tour is playing while the joystick is off (the queue turns it off before its first move).
    bool TourPlaying() {
        PlayerController* player = Get<PlayerController>();
        return player && !player->joystickEnabled();
    }

    // Steps frames while checking that no idle rig stays off the player longer than allowed;
    // returns how many tours ended.
    int WatchFrames(int frames, Autopilot* pilot) {
        int tours = 0;
        bool wasPlaying = false;
        float idleOff = 0;
        for (int f = 0; f < frames; ++f) {
            if (pilot) pilot->Update(kCameraTestFrame);
            Tick();
            const bool playing = TourPlaying();
            if (wasPlaying && !playing) ++tours;
            wasPlaying = playing;
            idleOff = !playing && !OnPlayer() ? idleOff + kCameraTestFrame : 0;
            if (idleOff > kBackWithin) {
                ADD_FAILURE() << "the rig stayed off the player " << idleOff << " s after a tour, frame "
                              << f;
                return tours;
            }
        }
        return tours;
    }

    testfiles::TempDir dir_;
    std::unique_ptr<GameSession> session_;
    std::shared_ptr<engine::ManualClock> clock_;
    long frames_ = 0;
};

TEST_F(MapZeroCamera, TheRigFollowsThePlayerTheMapNames) {
    CameraFollow* rig = Get<CameraFollow>();
    PlayerController* player = Get<PlayerController>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(rig->PlayerFollow, &player->transform());
    EXPECT_EQ(rig->CameraFollowObj, &player->transform());
    EXPECT_TRUE(OnPlayer());
    // The state dump says so too.
    const engine::Json dump = DumpWorldState(session_->world(), 1);
    ASSERT_TRUE(dump.contains("camera"));
    EXPECT_EQ(dump["camera"]["following"], player->transform().Path());
    EXPECT_TRUE(dump["camera"]["followingPlayer"].get<bool>());
    EXPECT_FALSE(dump["camera"]["tourPlaying"].get<bool>());
    EXPECT_EQ(dump["camera"]["position"].size(), 3u);
}

TEST_F(MapZeroCamera, TheCompassTourEndsBackOnThePlayer) {
    MapNotices* notices = Get<MapController>() ? &Get<MapController>()->notices : nullptr;
    ASSERT_NE(notices, nullptr);
    notices->FocusCameraUpgradeSection();
    Tick();
    EXPECT_TRUE(TourPlaying());
    EXPECT_EQ(WatchFrames(60 * 8, nullptr), 1);
    EXPECT_TRUE(OnPlayer());
}

TEST_F(MapZeroCamera, EveryTourOfAPlayedSessionEndsBackOnThePlayer) {
    Autopilot pilot(session_->world());
    const int tours = WatchFrames(60 * 240, &pilot);
    EXPECT_GE(tours, 2) << "slots opened and a level went up, each with a tour";
    // Whatever was playing when the run stopped ends on the player.
    session_->world().input() = engine::InputState{};
    WatchFrames(60 * 10, nullptr);
    EXPECT_TRUE(OnPlayer());
}

}  // namespace
