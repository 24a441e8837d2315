/*
 * Registers the UI's component types, makes the UI layouts loadable and builds the HUD from one of
 * them. BuildHud sees to the layout folder and the request board itself, but not to the component
 * types, which have to be registered before a layout that uses them is loaded. It then creates the
 * layout, adds the world map's popups if the HUD has none, and returns the layout's controller.
 * When no controller comes out of the layout, a bare one takes its place.
 */
#include "ui/UiGameComponents.h"

#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "foundation/UiRequests.h"
#include "ui/BLBasePopUp.h"
#include "ui/BLButton.h"
#include "ui/BLSoundManager.h"
#include "ui/CompassButton.h"
#include "ui/DotBarProgress.h"
#include "ui/FillBarWithTextIncrement.h"
#include "ui/FxNumber.h"
#include "ui/HudRewardFx.h"
#include "ui/LayoutGroupCustomUI.h"
#include "ui/MapItemUI.h"
#include "ui/PopUpCompleteShipping.h"
#include "ui/PopUpDailyTask.h"
#include "ui/PopUpFundingPass.h"
#include "ui/PopUpLevelUpBonus.h"
#include "ui/PopUpPlayerStat.h"
#include "ui/PopUpShipper.h"
#include "ui/PopUpShop.h"
#include "ui/PopUpSkillTree.h"
#include "ui/PopUpSkinSelector.h"
#include "ui/PopUpStaffUpgrade.h"
#include "ui/PopUpUpgradeLocation.h"
#include "ui/PopupCleanBot.h"
#include "ui/PopupGetItemTimeLimit.h"
#include "ui/PopupLuckyWheel.h"
#include "ui/PopupMap.h"
#include "ui/PopupMapClaimGetMoreMoney.h"
#include "ui/PopupNoticeNewMap.h"
#include "ui/PopupReconstructionGain.h"
#include "ui/PopupRewardReveal.h"
#include "ui/PopupSetting.h"
#include "ui/ShipperNoticeExtend.h"
#include "ui/SkinWidgets.h"
#include "ui/SmallWidgets.h"
#include "ui/SoundManager.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"
#include "ui/UpgradeMapUI.h"
#include "ui/WorldFx.h"

// The registry is global, so this serves every world in the process. A new UI component that
// layouts are to use needs its header above and a line here.
void RegisterUiGameComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<UIController>();
    r.Add<BLBasePopUp>();
    r.Add<BLButton>();
    r.Add<BLCustomSoundButton>();
    r.Add<BLSoundManager>();
    r.Add<SoundManager>();
    r.Add<PopupSetting>();
    r.Add<LanguageRow>();
    r.Add<TutorialController>();
    r.Add<FxNumber>();
    r.Add<FillBarWithTextIncrement>();
    r.Add<DotBarProgress>();
    r.Add<LayoutGroupCustomUI>();
    r.Add<ScaleInOut>();
    r.Add<SwitchToggle>();
    r.Add<LookAtCamera>();
    r.Add<PointerHandleEventCustom>();
    r.Add<ScrollViewArranger>();
    r.Add<PopupRewardReveal>();
    r.Add<ItemRoll>();
    r.Add<PopUpPlayerStat>();
    r.Add<PopupNoticeNewMap>();
    r.Add<CompassButton>();
    r.Add<GameFXController>();
    r.Add<FXAutoDisable>();
    r.Add<MovingObject>();
    r.Add<RotateObject>();
    r.Add<PopUpShipper>();
    r.Add<PopUpShop>();
    r.Add<DailyOfferItem>();
    r.Add<MoneyItem>();
    r.Add<PopUpShipperItem>();
    r.Add<PopUpCompleteShipping>();
    r.Add<ShipperNoticeExtend>();
    r.Add<ItemNoticeShipper>();
    r.Add<PopUpDailyTask>();
    r.Add<DailyTaskItem>();
    r.Add<PopUpUpgradeLocation>();
    r.Add<PopUpStaffUpgrade>();
    r.Add<PopupCleanBot>();
    r.Add<PopUpLevelUpBonus>();
    r.Add<PopUpSkillTree>();
    r.Add<SkillTreeItem>();
    r.Add<PopupLuckyWheel>();
    r.Add<LuckWheelItemUI>();
    r.Add<PanelLuckyWheelClaimReward>();
    r.Add<PopUpFundingPass>();
    r.Add<FundingPassItem>();
    r.Add<HudRewardFx>();
    r.Add<PopupMap>();
    r.Add<MapItemUI>();
    r.Add<UpgradeMapUI>();
    r.Add<PopupMapClaimGetMoreMoney>();
    r.Add<PopupReconstructionGain>();
    r.Add<PopUpSkinSelector>();
    r.Add<SkinItemUI>();
    r.Add<StatBuffItem>();
    r.Add<SkinPreviewTurntable>();
    r.Add<HudVehicleLend>();
    r.Add<PopupGetItemTimeLimit>();
}

// Names starting with "ui/" are looked up in the asset root's ui folder from here on, so this has
// to come before any such name is resolved or instantiated.
void UseUiLayoutFolder(engine::World& world) {
    world.loader().AddPrefabFolder("ui/", world.options().assetRoot + "/ui");
}

namespace {
// The world map's popups are a layout of their own; they join the HUD's
// popups so Back and the popup stack treat them like any other.
void AddWorldMap(engine::World& world, UIController& ui) {
    engine::Transform* popups = ui.popups.ingamePopUpParent;
    // The world map is optional: without a popup parent or a layout file the HUD simply goes
    // without it. Testing for the file first keeps the loader from being asked for one that is not
    // there.
    if (!popups || !std::filesystem::exists(world.loader().PrefabPath("ui/WorldMap"))) return;
    engine::Object* layout = world.Instantiate("ui/WorldMap", popups);
    if (!layout) return;
    // Looked up while the layout is still whole; after the loop below its children hang under the
    // HUD's popups and a search from the layout would miss them. The loop takes child 0 each time
    // because every move shortens the list.
    ui.popups.popupMap = layout->GetComponentInChildren<PopupMap>(true);
    while (layout->transform.childCount() > 0) layout->transform.GetChild(0)->SetParent(popups, false);
    // Only the emptied wrapper goes. Destroyed before the move, it would take the popups with it.
    world.Destroy(layout);
}
}  // namespace

// Tries the layout first and falls back to a controller without widgets, so a missing or broken
// layout file does not stop the session.
UIController* BuildHud(engine::World& world, engine::Transform* parent, const std::string& layout) {
    UseUiLayoutFolder(world);
    // The HUD answers the session's request board; a session built without one gets it here,
    // awake before the HUD subscribes.
    if (!world.context().Get<UiRequests>()) {
        // With a parent the board sits on the parent's object and shares its lifetime; without one
        // it gets an object of its own.
        engine::Object* holder = parent ? parent->gameObject() : world.CreateObject("UiRequests");
        holder->AddComponent<UiRequests>();
    }
    const std::string path = world.loader().PrefabPath(layout);
    engine::Object* hud = nullptr;
    // A missing file is told apart from a broken one here, so the warning can name the path that
    // was tried.
    if (std::filesystem::exists(path))
        hud = world.Instantiate(layout, parent);  // a broken file is logged by the loader
    else
        engine::Log::Warning("HUD layout not found (", path, "); the HUD has no widgets");
    if (hud) {
        if (auto* ui = hud->GetComponentInChildren<UIController>(true)) {
            // A layout that brings its own map popup keeps it, and no second one is added.
            if (!ui->popups.popupMap) AddWorldMap(world, *ui);
            return ui;
        }
        engine::Log::Error("HUD layout '", layout, "' has no UIController");
    }
    // Reached when the file is missing, failed to load or held no controller. The new controller's
    // widget pointers are unset, which its own methods test for before use, and it still answers
    // the request board.
    engine::Object* holder = parent ? parent->gameObject() : world.CreateObject("HUD");
    return holder->AddComponent<UIController>();
}
