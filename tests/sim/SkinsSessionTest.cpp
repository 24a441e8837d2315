// A skin and a vehicle chosen in one run of the game are owned, worn and ridden
// in the next: the player on map 0 shows the skin's model standing on the vehicle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinManager.h"
#include "player/VehicleModel.h"
#include "progression/MapController.h"
#include "sim/GameSession.h"
#include "stations/UnitModel.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

// Runs a real GameSession twice over one temporary data folder and compares what the second run
// finds with what the first one changed. Start serves as both first launch and restart: it flushes
// and destroys the session in hand, then builds another on the same folder, so only what was
// stored there can carry over. Get looks a service up in the current session's world, so a pointer
// taken before a Start must be fetched again after it.
class SkinsSession : public testing::Test {
  protected:
    void SetUp() override { dir_ = testfiles::NewTempDir(); }
    // The session goes first, so that it no longer uses the folder when the folder is deleted.
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Start() {
        if (session_) session_->Flush();
        session_.reset();
        SessionOptions so;
        so.assetRoot = testsupport::AssetRoot();
        so.dataDir = dir_.string();
        session_ = std::make_unique<GameSession>(so);
        session_->world().SetClock(
            std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0)));
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
        // Waits at most 1200 frames, 20 simulated seconds, for MapController to appear, so a map
        // that never loads ends in a failed assertion and not in an endless loop.
        for (int f = 0; f < 60 * 20 && !Get<MapController>(); ++f) session_->world().Tick(1.0f / 60.0f);
        session_->world().Tick(1.0f / 60.0f);
        ASSERT_NE(Get<PlayerController>(), nullptr);
    }
    template <class T>
    T* Get() {
        return session_->world().context().Get<T>();
    }

    std::filesystem::path dir_;
    std::unique_ptr<GameSession> session_;
};

TEST_F(SkinsSession, OwningWearingAndRidingSurviveARestart) {
    Start();
    PlayerSkinManager* skins = Get<PlayerSkinManager>();
    ASSERT_NE(skins, nullptr);
    ASSERT_GE(skins->AllSkinStats.size(), 6u);
    ASSERT_GE(skins->AllVehiclesStats.size(), 4u);
    EXPECT_TRUE(skins->CheckUnlockedSkin(0)) << "the starting outfit";
    const PlayerController* before = Get<PlayerController>();
    ASSERT_NE(before->unitModel, nullptr);
    const engine::Object* firstBody = before->unitModel->gameObject();
    skins->GrantSkin(4);
    skins->GrantVehicle(2);
    skins->ChangeSkin(4, true);
    skins->ChooseVehicle(2);
    EXPECT_NE(before->unitModel->gameObject(), firstBody) << "the new outfit is a model of its own";

    Start();
    skins = Get<PlayerSkinManager>();
    const PlayerController* player = Get<PlayerController>();
    EXPECT_TRUE(skins->CheckUnlockedSkin(4));
    EXPECT_TRUE(skins->CheckUnlockedVehicle(2));
    EXPECT_EQ(skins->currentEquippedSkin, 4);
    EXPECT_EQ(skins->currentEquippedVehicle, 2);
    ASSERT_NE(player->unitModel, nullptr);
    ASSERT_NE(player->currentVehicle, nullptr) << "the map's player appears riding it";
    const VehicleModel* vehicle = player->currentVehicle;
    EXPECT_GT(vehicle->riderLift, 0.0f);
    // The model's local height equals the lift exactly; the check above that the lift is positive
    // keeps a rider left at height 0 from passing.
    EXPECT_FLOAT_EQ(player->unitModel->transform().localPosition().y, vehicle->riderLift);
    EXPECT_LT(std::abs(vehicle->transform().position().y - player->transform().position().y - 0.12f), 0.01f)
        << "the scooter's deck rides on its wheels, under the rider";
}

}  // namespace
