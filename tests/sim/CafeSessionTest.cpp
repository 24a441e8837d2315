// A game that is on the café (the store keys as travel leaves them): the session
// loads map 2, and the autopilot, playing by the station kinds, keeps its
// customers served and buys something within a few minutes; hands full of a dish
// the counter has no room for, while another runs out, go to the bin rather than
// stalling the venue.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bots/CustomerSpawner.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "stations/Item.h"
#include "stations/PrefabRegistry.h"
#include "stations/Station.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace cafesession {

constexpr float kFrame = 1.0f / 60.0f;

class CafeSession : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = testfiles::NewTempDir();
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Start() {
        session_.reset();
        session_ = testsupport::NewSession(dir_, 3, clock_);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
        for (int f = 0; f < 60 * 20 && !context().Get<MapController>(); ++f) Tick();
        ASSERT_NE(context().Get<MapController>(), nullptr);
        for (int f = 0; f < 30; ++f) Tick();
    }
    // The save of a player who opened the beach and the café and is on the café.
    void StartOnTheCafe() {
        Start();
        engine::PreferenceStore& store = session_->world().store();
        store.SetInt(StoreKey::UnlockMapId(1), 1);
        store.SetInt(StoreKey::UnlockMapId(2), 1);
        store.SetInt(StoreKey::MapCurrent, 2);
        session_->Flush();
        Start();
    }
    engine::Context& context() { return session_->world().context(); }
    void Tick() {
        session_->world().Tick(kFrame);
        if ((carried_ += kFrame) >= 1) {
            clock_->Advance(1);
            carried_ -= 1;
        }
    }
    void Play(Autopilot& pilot, float seconds) {
        for (long f = 0; f < static_cast<long>(seconds * 60); ++f) {
            pilot.Update(kFrame);
            Tick();
        }
        session_->world().input() = engine::InputState{};
    }

    std::filesystem::path dir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<GameSession> session_;
    float carried_ = 0;
};

TEST_F(CafeSession, TheAutopilotServesTheCafeAndBuysSomethingWithinMinutes) {
    StartOnTheCafe();
    MapController* map = context().Get<MapController>();
    ASSERT_EQ(map->currentMap, 2) << "the stored map loads";
    const int levelsBefore = map->funding.currentFundingLevel;
    Autopilot pilot(session_->world());
    Play(pilot, 180);
    map = context().Get<MapController>();
    ASSERT_EQ(map->currentMap, 2);
    EXPECT_GT(context().Get<CustomerSpawner>()->customersServed, 3);
    const engine::PreferenceStore& store = session_->world().store();
    EXPECT_GT(
        store.GetInt(StoreKey::CurrentFundingAmount(2), 0) + map->funding.currentFundingLevel - levelsBefore,
        0)
        << "something was bought";
}

TEST_F(CafeSession, LattesNobodyHasRoomForAreBinnedWhenTheCoffeeRunsOut) {
    StartOnTheCafe();
    auto* templates = context().Get<PrefabRegistry>();
    auto* player = context().Get<PlayerController>();
    engine::Object* counterObject = session_->world().Find("Counter");
    Station* counter = counterObject ? counterObject->GetComponent<Station>() : nullptr;
    ASSERT_TRUE(templates && player && counter);
    auto latte = [&] { return templates->GetItem(EItemId::WhiteCoffee)->GetComponent<Item>(); };
    // The counter's latte tray full, three more in hand, and no coffee anywhere yet.
    while (counter->IsRefillable(EItemId::WhiteCoffee)) counter->AddItem(latte());
    for (int i = 0; i < 3; ++i) {
        player->PickUp(latte());
        for (int f = 0; f < 20; ++f) Tick();
    }
    ASSERT_EQ(player->itemList.size(), 3u);
    Autopilot pilot(session_->world());
    bool discarded = false;
    for (int f = 0; f < 60 * 30 && !player->itemList.empty(); ++f) {
        pilot.Update(kFrame);
        Tick();
        discarded = discarded || pilot.chore() == Autopilot::Chore::Discard;
    }
    EXPECT_TRUE(discarded);
    EXPECT_TRUE(player->itemList.empty()) << "the hands are free for the coffee";
}

}  // namespace cafesession
