// A game that is on the café (the store keys as travel leaves them): the session
// loads map 2, and the autopilot, playing by the station kinds, keeps its
// customers served and buys something within a few minutes; hands full of a dish
// the counter has no room for, while another runs out, go to the bin rather than
// stalling the venue. The beach's new-map notice goes there, and the world map
// back: each venue is as it was left.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bots/CustomerSpawner.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiDriver.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/StateDump.h"
#include "stations/Item.h"
#include "stations/PrefabRegistry.h"
#include "stations/Station.h"
#include "support/SessionTest.h"
#include "ui/PopupMap.h"
#include "ui/PopupNoticeNewMap.h"
#include "ui/UIController.h"

namespace cafesession {

class CafeSession : public testsupport::SessionTest {
  protected:
    void Start() {
        StartSession(3);
        WaitForMap(Stored(StoreKey::MapCurrent));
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
    // What a venue keeps: each station's level, its funding level and points.
    std::map<std::string, int> Progress() {
        const engine::Json dump = DumpWorldState(session_->world(), 0);
        std::map<std::string, int> out;
        for (const auto& s : dump["stations"]) out[s["path"].get<std::string>()] = s["level"].get<int>();
        const int map = context().Get<MapController>()->currentMap;
        const engine::PreferenceStore& store = session_->world().store();
        out["funding level"] = store.GetInt(StoreKey::CurrentFundingLevelMap(map), 0);
        out["funding points"] = store.GetInt(StoreKey::CurrentFundingAmount(map), 0);
        return out;
    }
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

TEST_F(CafeSession, TheBeachsNoticeGoesToTheCafeAndTheWorldMapBackFindsBothAsLeft) {
    Start();
    session_->world().store().SetInt(StoreKey::UnlockMapId(1), 1);
    session_->world().store().SetInt(StoreKey::MapCurrent, 1);
    session_->Flush();
    Start();
    WaitForMap(1);
    Autopilot pilot(session_->world());
    Play(pilot, 60);
    const std::map<std::string, int> beach = Progress();

    // The beach's next-map slot paid: its notice, and the notice's button goes to the café.
    MapManager* maps = context().Get<MapManager>();
    maps->UnlockMap(2);
    context().Get<UiRequests>()->OpenPopup({PopupId::NewMapNotice, nullptr, 2});
    auto* notice = session_->world().Find("HUD")->GetComponentInChildren<PopupNoticeNewMap>(true);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->IsOpen());
    EXPECT_EQ(notice->txtNameMap, maps->Config(2)->name);
    ASSERT_TRUE(engine::UiDriver::Click(session_->world(), notice->btnGoMap->gameObject()));
    WaitForMap(2);
    EXPECT_EQ(session_->world().store().GetInt(StoreKey::FirstGoMap(2), 0), 1);
    Autopilot cafePilot(session_->world());
    Play(cafePilot, 120);
    const std::map<std::string, int> cafe = Progress();

    PopupMap* world = context().Get<UIController>()->popups.popupMap;
    ASSERT_NE(world, nullptr);
    world->Show();
    world->OnClickSelectMap(1);
    world->LoadMap();
    WaitForMap(1);
    EXPECT_EQ(Progress(), beach);
    maps->LoadMap(2);
    WaitForMap(2);
    EXPECT_EQ(Progress(), cafe);
}

}  // namespace cafesession
