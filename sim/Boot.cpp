#include "sim/Boot.h"

#include <filesystem>

#include "bots/BotsComponents.h"
#include "data/DataLoader.h"
#include "data/PhysicsLayers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/FeatureGates.h"
#include "foundation/FoundationComponents.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/SceneController.h"
#include "foundation/StringTable.h"
#include "foundation/TaskProgress.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerComponents.h"
#include "player/PlayerSkinManager.h"
#include "player/PlayerStatManager.h"
#include "progression/DailyTaskController.h"
#include "progression/LevelUpBonus.h"
#include "progression/LuckyWheel.h"
#include "progression/ProgressionComponents.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionTracking.h"
#include "services/GameTuning.h"
#include "services/NotificationController.h"
#include "services/ServicesComponents.h"
#include "services/ShopController.h"
#include "stations/StationsComponents.h"
#include "ui/BLBasePopUp.h"
#include "ui/FxNumber.h"
#include "ui/PopUpStaffUpgrade.h"
#include "ui/PopupNoticeNewMap.h"
#include "ui/UIController.h"
#include "ui/UiGameComponents.h"
#include "venues/VenuesComponents.h"

namespace {

// An object that wakes only when its turn in the start-up order comes.
engine::Object* Dormant(engine::World& world, const char* name, engine::Transform* parent = nullptr) {
    engine::Object* o = world.CreateObject(name, parent);
    o->SetActive(false);
    return o;
}

// A feature's table from assets/data; a session without the file keeps the record empty.
template <class T>
void LoadDataFile(const engine::World& world, const char* name, T& record) {
    const std::string path = data::DataAssetPath(world.options().assetRoot, name);
    if (!std::filesystem::exists(path)) return;
    std::string error;
    if (!data::LoadDataAsset(path, record, error)) engine::Log::Error(error);
}

// The skill tree's nodes are data; a session without the file has an empty tree.
void LoadSkillTree(const engine::World& world, PlayerStatManager& stats) {
    LoadDataFile(world, "SkillTreeData", stats.skillTreeData);
    stats.skillTreeData.BuildNodes();
}

}  // namespace

void RegisterGameComponents() {
    RegisterPhysicsLayers();
    RegisterFoundationComponents();
    RegisterServicesComponents();
    RegisterStationsComponents();
    RegisterUiGameComponents();
    engine::ComponentRegistry::Global().Add<StaffUpgradeRow>();  // rows of the staff popup's layout
    RegisterPlayerComponents();
    RegisterBotsComponents();
    RegisterVenuesComponents();
    RegisterProgressionComponents();
}

BaseSceneSettings LoadBaseSceneSettings(const engine::World& world) {
    BaseSceneSettings settings;
    std::string error;
    if (!data::LoadDataAsset(data::DataAssetPath(world.options().assetRoot, "BaseScene"), settings, error))
        engine::Log::Error(error);
    return settings;
}

void BuildBaseScene(engine::World& world) {
    BuildBaseScene(world, LoadBaseSceneSettings(world));
}

void BuildBaseScene(engine::World& world, const BaseSceneSettings& settings) {
    engine::Object* sceneCtl = Dormant(world, "SceneController");
    engine::Object* loadingScreen = world.CreateObject("LoadingScreen", &sceneCtl->transform);
    loadingScreen->SetActive(false);
    auto* sc = sceneCtl->AddComponent<SceneController>();
    sc->loadingScreen = loadingScreen;
    sc->loadTime = settings.loadTime;
    // The screen's look is data; without it the loading still runs, unseen.
    UseUiLayoutFolder(world);
    if (engine::Object* screen = world.Instantiate("ui/LoadingScreen", &loadingScreen->transform)) {
        if (engine::Transform* fill = screen->transform.Find("Bar/Fill"))
            sc->loadingFillImage = fill->gameObject()->GetComponent<engine::Image>();
        if (engine::Transform* text = screen->transform.Find("Bar/Percent"))
            sc->loadingProgressText = text->gameObject()->GetComponent<engine::Text>();
    }

    // Requests from the game to the HUD: awake before anything that raises them.
    engine::Object* requests = Dormant(world, "UiRequests");
    requests->AddComponent<UiRequests>();
    // Every shown text, in the stored language, for whatever wakes next.
    StringTable::Of(world);
    // What the daily tasks count, raised as it happens.
    engine::Object* progress = Dormant(world, "TaskProgress");
    progress->AddComponent<TaskProgress>();

    engine::Object* pool = Dormant(world, "ObjectPoolManager");
    pool->AddComponent<ObjectPoolManager>();

    engine::Object* resources = Dormant(world, "Wallet");
    auto* wallet = resources->AddComponent<Wallet>();
    wallet->InitialMoney = settings.InitialMoney;
    wallet->finishCleanFx = "effects/floorCleanDone";
    // The currencies' sprites, as the HUD's counters show them (reward reveals and prizes use them).
    wallet->SpriteMoney = "coin";
    wallet->SpriteGem = wallet->SpriteGemSingle = "gem";
    wallet->SpriteTokenTalent = "token";
    wallet->notifyItemPoolTemplate = settings.notifyItemPoolTemplate;

    engine::Object* user = Dormant(world, "FeatureGates");
    user->AddComponent<FeatureGates>();

    // What the player owns and wears outlives every map; it wakes after the map list (whose first
    // visits dress a skin) and before anything starts (the stats read it when they start).
    engine::Object* skins = Dormant(world, "PlayerSkinManager");
    skins->AddComponent<PlayerSkinManager>()->skinDataAsset = "Skins";

    // The player's numbers (speed, capacity, income) outlive every map.
    engine::Object* stats = Dormant(world, "PlayerStatManager");
    auto* statManager = stats->AddComponent<PlayerStatManager>();
    LoadSkillTree(world, *statManager);

    // Level-up bonuses stay pending in the store until claimed, through kills and map loads.
    engine::Object* levelUp = Dormant(world, "LevelUpBonus");
    levelUp->AddComponent<LevelUpBonus>();
    // The prize wheel's day, slots and owed prize (after the skins it may offer).
    engine::Object* wheel = Dormant(world, "LuckyWheelController");
    LoadDataFile(world, "LuckyWheelData", wheel->AddComponent<LuckyWheelController>()->luckyWheelData);

    // The platform services' game side. The tuning wakes first: analytics applies the remote values to it.
    engine::Object* services = Dormant(world, "Services");
    services->AddComponent<GameTuning>();
    services->AddComponent<AnalyticsManager>();
    services->AddComponent<AttributionTracking>();
    services->AddComponent<AdsManager>();
    services->AddComponent<NotificationController>();
    services->AddComponent<ShopController>();
    // The daily goals count what TaskProgress reports; awake before the HUD that shows them.
    engine::Object* daily = Dormant(world, "DailyTaskController");
    daily->AddComponent<DailyTaskController>();

    engine::Object* hud = Dormant(world, "HUD");
    // The HUD's widgets and popups come from its layout (assets/ui/Hud.json).
    UIController* ui = BuildHud(world, &hud->transform);
    engine::Object* noticeMap = world.CreateObject("NoticeMap", &hud->transform);
    noticeMap->SetActive(false);
    if (!hud->GetComponentInChildren<PopupNoticeNewMap>(true)) {  // a layout without its own notice
        engine::Object* popupNotice =
            world.CreateObject("PopupNoticeNewMap",
                               ui->popups.ingamePopUpParent ? ui->popups.ingamePopUpParent : &hud->transform);
        popupNotice->SetActive(false);
        popupNotice->AddComponent<PopupNoticeNewMap>();  // shown when the game asks for it (UiRequests)
    }

    engine::Object* maps = Dormant(world, "MapManager");
    auto* mm = maps->AddComponent<MapManager>();
    mm->mapDataAsset = settings.mapData;
    mm->reconstructionGainDataAsset = settings.reconstructionGainData;
    mm->mapOrderItemDataAsset = settings.mapOrderItemData;
    mm->mapOrderItemDataDriveThruAsset = settings.mapOrderItemDataDriveThru;
    mm->mapTotalGroup = settings.mapTotalGroup;
    mm->noticeMap = noticeMap;

    // Start-up order: the scene controller first; the currencies must be awake
    // before the map list grants map 0's unlock rewards.
    for (engine::Object* o : {sceneCtl, requests, progress, pool, resources, user, stats, services, daily,
                              levelUp, hud, maps, skins, wheel})
        o->SetActive(true);
}
