// The autopilot on the beach, from a save that stands on map 1 with money to build:
// it carries what the loungers and tables order from the drinks counter and the grill,
// brings the booth its film and clears the litter, as a person would; the
// orders are served and paid, and the booth goes through more than one roll.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "foundation/StoreKey.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "venues/BeachStations.h"
#include "venues/PhotoBooth.h"

namespace beachpilot {

constexpr float kFrame = 1.0f / 60.0f;

template <class T>
void Collect(engine::Transform& t, std::vector<T*>& out) {
    if (auto* c = t.gameObject()->GetComponent<T>()) out.push_back(c);
    for (engine::Transform* child : t.children()) Collect(*child, out);
}

class BeachAutopilot : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = testfiles::NewTempDir();
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        {
            // A player who has reached the beach and saved up for it.
            auto opened = engine::SqlitePreferenceStore::Open(dir_);
            ASSERT_NE(opened.store, nullptr) << opened.message;
            opened.store->SetInt(StoreKey::UnlockMapId(0), 1);
            opened.store->SetInt(StoreKey::UnlockMapId(1), 1);
            opened.store->SetInt(StoreKey::MapCurrent, 1);
            opened.store->SetInt("SavedMoney", 3000);
            opened.store->Flush();
        }
        session_ = testsupport::NewSession(dir_, 11, clock_);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
        for (int f = 0; f < 60 * 30; ++f) {
            const MapController* m = session_->world().context().Get<MapController>();
            if (m && m->currentMap == 1) break;
            Tick();
        }
        ASSERT_NE(session_->world().context().Get<MapController>(), nullptr);
        ASSERT_EQ(session_->world().context().Get<MapController>()->currentMap, 1);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Tick() {
        session_->world().Tick(kFrame);
        if ((carried_ += kFrame) >= 1) {
            clock_->Advance(1);
            carried_ -= 1;
        }
    }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (const auto& scene : session_->world().scenes())
            for (engine::Transform* root : scene->roots()) Collect(*root, out);
        return out;
    }

    std::filesystem::path dir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<GameSession> session_;
    float carried_ = 0;
};

TEST_F(BeachAutopilot, ServesTheOrdersWorksTheKitchensAndKeepsTheBoothInFilm) {
    Autopilot pilot(session_->world());
    std::map<Autopilot::Chore, int> chores;  // frames spent on each
    for (long f = 0; f < 60L * 60 * 25; ++f) {
        pilot.Update(kFrame);
        Tick();
        ++chores[pilot.chore()];
    }
    session_->world().input() = engine::InputState{};

    for (Autopilot::Chore c :
         {Autopilot::Chore::ServeOrder, Autopilot::Chore::FetchOrder, Autopilot::Chore::FetchFilm,
          Autopilot::Chore::DeliverFilm, Autopilot::Chore::ClearTable})
        EXPECT_GT(chores[c], 0) << "never: " << Autopilot::ChoreName(c);
    int served = 0, stays = 0;
    for (LoungeChair* chair : All<LoungeChair>()) {
        served += chair->ordersServed;
        stays += chair->staysEnded;
    }
    EXPECT_GT(served, 0) << "orders were carried and paid";
    EXPECT_GT(stays, served) << "and some stays ended without one";
    int photos = 0;
    for (PhotoBooth* booth : All<PhotoBooth>()) {
        photos += booth->photosTaken;
    }
    EXPECT_GT(photos, PhotoBooth::kPicturesPerFilm) << "the booth was reloaded";
}

}  // namespace beachpilot
