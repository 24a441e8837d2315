/*
 * Drives the loading screen and the loading, switching and reloading of the single additive map
 * scene. Start raises the screen, and Update counts the delay, requests the first map and then
 * polls the running operations. A finished unload starts the next load; a finished load lets the
 * screen go once loadTime has passed. asyncLoad holds the latest operation, load or unload, while
 * mapLoad_ holds loads only, to catch a failed one.
 */
#include "foundation/SceneController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"

void SceneController::Fields(engine::FieldVisitor& v) {
    v("myCam", myCam);
    v("loadingScreen", loadingScreen);
    v("loadTime", loadTime);
    v("loadingFillImage", loadingFillImage);
    v("loadingProgressText", loadingProgressText);
}

void SceneController::Awake() {
    // The first one keeps the role for the whole run; later copies stay idle.
    const SceneController* running = context()->Get<SceneController>();
    if (running && running != this) {
        duplicate_ = true;
        return;
    }
    context()->Provide(this);
}

void SceneController::OnDestroy() {
    context()->Withdraw(this);
}

void SceneController::Start() {
    if (duplicate_) return;
    timeCount = 0;
    ShowLoadingScreen(true);
    loading = true;
}

void SceneController::ShowLoadingScreen(bool on) {
    if (loadingScreen) loadingScreen->SetActive(on);
}

// Example: 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string SceneController::PercentText(float fill) {
    return std::to_string(static_cast<int>(std::nearbyint(fill * 100.0f))) + "%";
}

void SceneController::Update() {
    if (duplicate_) return;
    // Watched apart from asyncLoad, which a map switch may overwrite with an unload while this
    // load is still running.
    if (mapLoad_ && mapLoad_->isDone) {
        if (!mapLoad_->error.empty()) world()->Halt("The map could not be loaded: " + mapLoad_->error);
        mapLoad_.reset();
    }
    // Second half of a switch or reload: asyncLoad is the unload here, and LoadSceneAdditive
    // replaces it with the load.
    if (reloadScene && asyncLoad && asyncLoad->isDone) {
        reloadScene = false;
        LoadSceneAdditive(additiveSceneName);
    }
    if (!loading) return;
    StepLoadingScreen();
}

void SceneController::StepLoadingScreen() {
    const float dt = world()->time().deltaTime;
    // The first map is requested once, on the frame the count reaches the delay. After that either
    // startGame or the count itself keeps this branch closed.
    if (!startGame && timeCount < kFirstLoadDelay) {
        timeCount += dt;
        if (timeCount >= kFirstLoadDelay) LoadMapWhenStartGame();
    } else {
        timeCount += dt;
    }
    if (timeCount < loadTime) {
        // With loadTime 2, half a second gives 0.25 * 0.95 = 0.2375, shown as "24%". The bar stays
        // below 0.95 until the load is done, and a loadTime of 0 never reaches this division.
        loadingFillBar = timeCount / loadTime * kFillShare;
        progressText = PercentText(loadingFillBar);
    } else if (asyncLoad && asyncLoad->isDone) {
        // waitFrame is never reset: only the very first load keeps the screen one extra frame.
        if (waitFrame > 0) {
            progressText = "100%";
            loading = false;
            ShowLoadingScreen(false);
        }
        ++waitFrame;
    }
    ShowProgress();
}

void SceneController::ShowProgress() {
    if (loadingFillImage) loadingFillImage->fillAmount = loadingFillBar;
    if (loadingProgressText) loadingProgressText->text = progressText;
}

void SceneController::LoadMapWhenStartGame() {
    int map = world()->store().GetInt(StoreKey::MapCurrent, 0);
    MapManager* mm = Find<MapManager>();
    if (!mm || mm->mapData.mapConfigs.empty()) {
        engine::Log::Error("SceneController: no map list to start from");
        world()->Halt("The game has no map to start from (the map list is missing or empty)");
        return;
    }
    if (!mm->Config(map)) {
        // A stored map the list no longer has: start from the first map rather than crash.
        engine::Log::Error("SceneController: stored map ", map, " is not in the map list; loading map 0");
        map = 0;
        world()->store().SetInt(StoreKey::MapCurrent, map);  // so nothing else reads the stray index
    }
    LoadSceneAdditive(mm->Config(map)->nameScreenMap, true);
}

void SceneController::LoadSceneAdditive(const std::string& sceneName, bool) {
    additiveSceneName = sceneName;
    // Both share one operation: Update drops mapLoad_ when it is done, while asyncLoad stays
    // because StepLoadingScreen still tests it.
    if (engine::World* world = gameObject()->world()) mapLoad_ = asyncLoad = world->LoadSceneAsync(sceneName);
    engine::Log::Info("Start Load:", sceneName);
    StartLoading();
}

// The clock restarts only if the screen was down. At start-up it is already up, so the delay
// before the first load counts towards loadTime.
void SceneController::StartLoading() {
    if (!loading) {
        timeCount = 0;
        ShowLoadingScreen(true);
        loading = true;
    }
    startGame = true;
}

void SceneController::LoadMap(const std::string& sceneName) {
    mapSwitching.Emit();
    engine::World* world = gameObject()->world();
    // With no map requested yet there is nothing to unload, so the load starts at once.
    if (additiveSceneName.empty() || !world) {
        LoadSceneAdditive(sceneName);
        return;
    }
    asyncLoad = world->UnloadSceneAsync(additiveSceneName);
    reloadScene = true;
    // Set only after the unload was requested under the old name; Update then loads whatever this
    // names.
    additiveSceneName = sceneName;
}

// Takes the same path as LoadMap with the name unchanged, but does not raise mapSwitching, so its
// listeners hear nothing of a reload.
void SceneController::ReloadScene() {
    engine::World* world = gameObject()->world();
    if (!world || additiveSceneName.empty()) return;
    asyncLoad = world->UnloadSceneAsync(additiveSceneName);
    reloadScene = true;
}
