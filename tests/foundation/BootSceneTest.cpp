// The start-up run headless: base scene, loading screen, the first map, switching and reloading.
#include "FoundationTestEnv.h"
#include "foundation/AutoChangeTilingMaterial.h"
#include "foundation/MapManager.h"
#include "foundation/SceneController.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "stations/PrefabRegistry.h"
#include "ui/PopupNoticeNewMap.h"

namespace {

// Starts the game over the store that Env keeps for the whole test. A second Start() therefore
// behaves like a restart on the same saved game.
class Boot : public foundationtest::Env {
  protected:
    // Replaces the world, so pointers taken from an earlier Start() no longer hold. Returns what
    // the context has for SceneController, which the first test checks for null.
    SceneController* Start() {
        BuildBaseScene(NewWorld());
        return world->context().Get<SceneController>();
    }
    // Ticks until the loading screen is down; the number of frames it took.
    int TickUntilLoaded(int limit = 1000) {
        // Ticks before it looks, so loading must be up by the end of the first frame or the wait
        // returns 1 at once. A timeout gives -1, which the callers' ASSERT_GT(..., 0) turns into a
        // failure.
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (!world->context().Get<SceneController>()->loading) return i;
        }
        return -1;
    }
    bool MapLoaded(const char* name) const {
        // A scene that exists but has not finished loading counts as not loaded, the same as an
        // absent one.
        engine::Scene* s = world->GetScene(name);
        return s && s->isLoaded();
    }
};

TEST_F(Boot, TheLoadingScreenFillsToNinetyFivePercentThenHidesAfterTheFirstMapLoaded) {
    SceneController* sc = Start();
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(sc->loadingScreen, nullptr);
    EXPECT_FLOAT_EQ(sc->loadTime, 2);
    Tick();
    EXPECT_TRUE(sc->loading);
    EXPECT_TRUE(sc->loadingScreen->activeSelf());

    float lastFill = 0;
    // Frame numbers of the first time each event is seen, with -1 for not yet. If the screen never
    // hides, hiddenAt stays -1 and the comparison with doneSeenAt + 1 fails.
    int loadRequestedAt = -1, loadedAt = -1, hiddenAt = -1, doneSeenAt = -1;
    // Counting starts at 2 because one frame was already ticked above. The limit of 200 leaves
    // room beyond the roughly 120 frames that loadTime takes at 60 frames a second.
    for (int frame = 2; frame <= 200 && hiddenAt < 0; ++frame) {
        Tick();
        if (loadRequestedAt < 0 && sc->asyncLoad) loadRequestedAt = frame;
        if (loadedAt < 0 && MapLoaded("Map0Test")) loadedAt = frame;
        if (sc->loading) {
            EXPECT_GE(sc->loadingFillBar, lastFill);
            EXPECT_LE(sc->loadingFillBar, 0.95f);
            EXPECT_NE(sc->progressText, "100%");
            EXPECT_TRUE(sc->loadingScreen->activeSelf());
            lastFill = sc->loadingFillBar;
            // waitFrame rising above 0 marks the end of loadTime while the screen is still up; the
            // screen has to go down on the very next frame.
            if (doneSeenAt < 0 && sc->waitFrame > 0) doneSeenAt = frame;
        } else {
            hiddenAt = frame;
        }
    }
    // The first load starts one second (60 frames) after the screen came up.
    EXPECT_GE(loadRequestedAt, 59);
    EXPECT_LE(loadRequestedAt, 61);
    EXPECT_GT(loadedAt, loadRequestedAt);
    EXPECT_EQ(sc->additiveSceneName, "Map0Test");
    // It stays up for loadTime (2 s), then one more frame.
    EXPECT_GE(doneSeenAt, 119);
    EXPECT_EQ(hiddenAt, doneSeenAt + 1);
    EXPECT_EQ(sc->progressText, "100%");
    EXPECT_FALSE(sc->loadingScreen->activeSelf());
    EXPECT_NEAR(lastFill, 0.95f, 0.01f);
}

TEST_F(Boot, TheProgressTextRoundsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties. They go to the even
    // neighbours 12 and 38, where rounding halves up would give 13 and 38.
    EXPECT_EQ(SceneController::PercentText(0.125f), "12%");
    EXPECT_EQ(SceneController::PercentText(0.375f), "38%");
    EXPECT_EQ(SceneController::PercentText(0.0f), "0%");
    EXPECT_EQ(SceneController::PercentText(0.95f), "95%");
}

TEST_F(Boot, AFreshStartStoresTheCurrenciesAndUnlocksMapZeroOnce) {
    Start();
    ASSERT_GT(TickUntilLoaded(), 0);
    // The default -1 tells a missing key from a stored value, so these lines show that the amounts
    // were written to the store.
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney, -1), 750);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedGem, -1), 7);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedTokenTalent, -1), 2);
    EXPECT_EQ(Store().GetInt(StoreKey::UnlockMapId(0)), 1);
    ASSERT_NE(world->context().Get<MapController>(), nullptr);
    EXPECT_EQ(world->context().Get<MapManager>()->IdMapCurrent(), 0);

    // The map scene's registry brought its price list.
    EXPECT_EQ(world->context().Get<Wallet>()->GetPrice(static_cast<int>(EItemId::FriedChicken)), 12);
    // Found in the loaded map scene. The pointer is good until the Start() below replaces the
    // world.
    auto* floor = world->Find("Floor")->GetComponent<AutoChangeTilingMaterial>();
    EXPECT_EQ(floor->mainTextureScale[0], engine::Vector2(4, 2));

    Start();  // the second start on the same store grants nothing again
    ASSERT_GT(TickUntilLoaded(), 0);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney), 750);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedGem), 7);
    EXPECT_EQ(world->context().Get<Wallet>()->GetMoney(), 750);
}

TEST_F(Boot, TheStoredCurrentMapIsTheOneLoaded) {
    // Written before Start(), because the first map is picked from the store while the game comes
    // up.
    Store().SetInt(StoreKey::MapCurrent, 1);
    Start();
    ASSERT_GT(TickUntilLoaded(), 0);
    EXPECT_TRUE(MapLoaded("Map1Test"));
    // The stored map is loaded in place of map 0, not on top of it.
    EXPECT_FALSE(MapLoaded("Map0Test"));
}

TEST_F(Boot, AStoredMapMissingFromTheListFallsBackToMapZero) {
    Store().SetInt(StoreKey::MapCurrent, 9);
    Start();
    ASSERT_GT(TickUntilLoaded(), 0);
    EXPECT_TRUE(MapLoaded("Map0Test"));
}

TEST_F(Boot, SwitchingMapsUnloadsThenLoadsBehindTheScreen) {
    Start();
    ASSERT_GT(TickUntilLoaded(), 0);
    Store().SetInt(StoreKey::UnlockMapId(1), 1);
    auto* notice = world->Find("HUD")->GetComponentInChildren<PopupNoticeNewMap>(true);
    ASSERT_NE(notice, nullptr);
    // The game asks for the notice; the HUD answers with the map's name and logo.
    world->context().Get<UiRequests>()->OpenPopup({PopupId::NewMapNotice, nullptr, 1});
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_EQ(notice->IdMap, 1);
    EXPECT_EQ(notice->txtNameMap, "Test Beach");
    notice->OnClickGoMap();
    EXPECT_FALSE(notice->IsOpen());
    // The new current map is stored as soon as the button is clicked, before the scenes have been
    // exchanged.
    EXPECT_EQ(Store().GetInt(StoreKey::MapCurrent), 1);

    const int frames = TickUntilLoaded();
    EXPECT_GE(frames, 120);  // the screen stays at least loadTime again
    EXPECT_FALSE(MapLoaded("Map0Test"));
    EXPECT_TRUE(MapLoaded("Map1Test"));
    // Each map scene brings its own MapController, so it has to be fetched again after a switch
    // and not kept from before.
    ASSERT_NE(world->context().Get<MapController>(), nullptr);
    EXPECT_EQ(world->context().Get<MapController>()->currentMap, 1);
}

TEST_F(Boot, ReconstructingTheLoadedMapReloadsIt) {
    Start();
    ASSERT_GT(TickUntilLoaded(), 0);
    world->context().Get<MapController>()->offers.countToUpgrade =
        99;  // a mark the reloaded scene does not carry
    // Progress to be wiped: ResetMap must set it back to 0. Reading it later with default -1 shows
    // that 0 was written and the key was not just removed.
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(0, 0), 3);
    world->context().Get<MapManager>()->ResetMap(0);
    EXPECT_TRUE(world->context().Get<SceneController>()->reloadScene);
    ASSERT_GT(TickUntilLoaded(), 0);
    EXPECT_TRUE(MapLoaded("Map0Test"));
    ASSERT_NE(world->context().Get<MapController>(), nullptr);
    // The mark of 99 is gone, so this controller came from a newly loaded scene and is not the old
    // one left in place.
    EXPECT_EQ(world->context().Get<MapController>()->offers.countToUpgrade, 0);
    EXPECT_EQ(Store().GetInt(StoreKey::IndexUpgradeOfGroup(0, 0), -1), 0);
}

}  // namespace
