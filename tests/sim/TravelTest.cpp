// Travel between venues, as the player does it: the new-map notice's button goes
// to the beach, the world map comes back; each venue's stations and funding are
// where they were left, after travel and after a restart; the first visit wears the
// venue's skin once; the venue left behind earns idle money.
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
#include "player/PlayerSkinManager.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/StateDump.h"
#include "support/SessionTest.h"
#include "ui/PopupMap.h"
#include "ui/PopupNoticeNewMap.h"
#include "ui/UIController.h"

namespace travel {

class Travel : public testsupport::SessionTest {
  protected:
    void Start() {
        StartSession(7);
        WaitForMap(Stored(StoreKey::MapCurrent));
    }
    using SessionTest::Play;
    void Play(float seconds) {
        Autopilot pilot(session_->world());
        Play(pilot, seconds);
    }
    // What a venue keeps: each station's level, its funding level and points.
    std::map<std::string, int> Progress() {
        const engine::Json dump = DumpWorldState(session_->world(), 0);
        std::map<std::string, int> out;
        for (const auto& s : dump["stations"]) out[s["path"].get<std::string>()] = s["level"].get<int>();
        const int map = context().Get<MapController>()->currentMap;
        out["funding level"] = Stored(StoreKey::CurrentFundingLevelMap(map));
        out["funding points"] = Stored(StoreKey::CurrentFundingAmount(map));
        return out;
    }
};

TEST_F(Travel, ARoundTripKeepsBothVenuesAndTheOneLeftEarnsIdleMoney) {
    Start();
    Play(330);
    const std::map<std::string, int> diner = Progress();
    ASSERT_GE(diner.at("funding level"), 3) << "idle earning starts at the diner's level 3";
    ASSERT_EQ(Stored(StoreKey::UnlockIdleEarningMap(0)), 1);

    // The next-map slot paid: the notice, and its button goes to the beach.
    MapManager* maps = context().Get<MapManager>();
    maps->UnlockMap(1);
    context().Get<UiRequests>()->OpenPopup({PopupId::NewMapNotice, nullptr, 1});
    auto* notice = session_->world().Find("HUD")->GetComponentInChildren<PopupNoticeNewMap>(true);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->IsOpen());
    EXPECT_EQ(notice->txtNameMap, maps->Config(1)->name);
    ASSERT_NE(notice->btnGoMap, nullptr);
    context().Get<PlayerSkinManager>()->ChangeSkin(0, true);  // the first outfit: the venue's may replace it
    ASSERT_TRUE(engine::UiDriver::Click(session_->world(), notice->btnGoMap->gameObject()));
    WaitForMap(1);
    EXPECT_EQ(Stored(StoreKey::FirstGoMap(1)), 1);
    EXPECT_EQ(Stored(StoreKey::PlayerCurrentSkin), 3) << "the venue's skin, worn on the first visit";

    Play(240);
    const std::map<std::string, int> beach = Progress();
    EXPECT_GT(context().Get<CustomerSpawner>()->customersServed, 0) << "beach customers pay";
    EXPECT_GT(beach.at("funding points") + beach.at("funding level"), 0) << "the beach grew";
    EXPECT_GT(maps->GetMoneyIdleUncapped(0), 0) << "the diner earned while the player was away";

    // Back through the world map: the diner as it was left.
    PopupMap* world = context().Get<UIController>()->popups.popupMap;
    ASSERT_NE(world, nullptr);
    world->Show();
    world->OnClickSelectMap(0);
    world->LoadMap();
    WaitForMap(0);
    EXPECT_EQ(Progress(), diner);
    context().Get<PlayerSkinManager>()->ChangeSkin(0, true);

    // And the beach again, after a restart on it.
    maps->LoadMap(1);
    WaitForMap(1);
    EXPECT_EQ(Stored(StoreKey::PlayerCurrentSkin), 0) << "the skin rule holds on the first visit only";
    session_->Flush();
    Start();
    EXPECT_EQ(context().Get<MapController>()->currentMap, 1);
    EXPECT_EQ(Progress(), beach);
}

// A player who has grown the diner as far as the world map and opened the beach: the
// autopilot goes there by the world map, and later claims the diner's idle money there.
TEST_F(Travel, TheAutopilotGoesToTheNewestVenueAndClaimsTheIdleMoneyOfTheOneItLeft) {
    Start();
    engine::PreferenceStore& store = session_->world().store();
    store.SetInt(StoreKey::CurrentFundingLevelMap(0), 9);  // the world map's level
    store.SetInt(StoreKey::UnlockMapId(1), 1);
    session_->Flush();
    Start();
    context().Get<MapManager>()->CalculateMapUnlockMap();
    Play(180);  // the day's shop offers and the diner's upgrades come first
    ASSERT_EQ(context().Get<MapController>()->currentMap, 1) << "the autopilot travelled to the beach";
    ASSERT_EQ(Stored(StoreKey::UnlockIdleEarningMap(0)), 1)
        << "the world map's list started the diner's earning";

    clock_->Advance(6 * 3600);  // the diner's storage fills meanwhile
    const int waiting = context().Get<MapManager>()->GetMoneyIdle(0);
    ASSERT_GT(waiting, 0);
    Play(200);
    EXPECT_LT(context().Get<MapManager>()->GetMoneyIdle(0), waiting) << "claimed on the world map";
    EXPECT_EQ(context().Get<MapController>()->currentMap, 1) << "it stays on the newest venue";
}

}  // namespace travel
