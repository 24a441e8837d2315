#include "ui/UIController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "progression/MapController.h"
#include "foundation/PopUpShop.h"
#include "progression/PopupMap.h"
#include "foundation/FeatureGates.h"
#include "player/CameraFollow.h"
#include "player/CleanBot.h"
#include "player/PlayerStatManager.h"
#include "ui/PopUpPlayerStat.h"

void UIController::Fields(engine::FieldVisitor& v) {
    v("popupShipper", popupShipper);
    v("popUpCompleteShipping", popUpCompleteShipping);
    v("popUpUpgradeLocation", popUpUpgradeLocation);
    v("popUpBotUpgrade", popUpBotUpgrade);
    v("popUpFundingPass", popUpFundingPass);
    v("popUpDailyTasks", popUpDailyTasks);
    v("popupGetItemTimeLimit", popupGetItemTimeLimit);
    v("popupCleanBot", popupCleanBot);
    v("popupGetItem", popupGetItem);
    v("popupLevelUpBonus", popupLevelUpBonus);
    v("popupMap", popupMap);
    v("fxNumberMoney", fxNumberMoney);
    v("fxNumberGem", fxNumberGem);
    v("fxNumberToken", fxNumberToken);
    v("myCanvas", myCanvas);
    v("fundingText", fundingText);
    v("TextLevel", TextLevel);
    v("cleanMeter", cleanMeter);
    v("cleanMeterFill", cleanMeterFill);
    v("btnClean", btnClean);
    v("ShipperRemainText", ShipperRemainText);
    v("buttonDailyTask", buttonDailyTask);
    v("buttonLuckyWheel", buttonLuckyWheel);
    v("buttonMap", buttonMap);
    v("buttonShop", buttonShop);
    v("buttonSkillTree", buttonSkillTree);
    v("buttonSkin", buttonSkin);
    v("buttonSetting", buttonSetting);
    v("buttonUpgradeStaff", buttonUpgradeStaff);
    v("layoutLeftFunction", layoutLeftFunction);
    v("layoutRightFunction", layoutRightFunction);
    v("topBar", topBar);
    v("NoticeShipper", NoticeShipper);
    v("ingamePopUpParent", ingamePopUpParent);
    v("safeAreaBottomFill", safeAreaBottomFill);
    v("noticeDaily", noticeDaily);
    v("noticeFunding", noticeFunding);
    v("compassNotice", compassNotice);
    v("noticeUpgradeStaff", noticeUpgradeStaff);
    v("popupShop", popupShop);
    v("popupSetting", popupSetting);
    v("popupLuckyWheel", popupLuckyWheel);
    v("popupSkin", popupSkin);
    v("popupSkillTree", popupSkillTree);
    v("popUpPlayerStat", popUpPlayerStat);
}

void UIController::Awake() {
    if (!Instance) Instance = this;
    if (!myCanvas) myCanvas = GetComponent<engine::Canvas>();
}

void UIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIController::Start() {
    if (topBar) topBarParent = topBar->transform().parent();
    BindButtons();
    ReloadButton();
}

namespace {
void OnClick(engine::Object* button, engine::Action action) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(action));
}
}  // namespace

void UIController::BindButtons() {
    OnClick(buttonDailyTask, [this] { OpenPopup(popUpDailyTasks); });
    OnClick(buttonLuckyWheel, [this] { OpenPopup(popupLuckyWheel); });
    OnClick(buttonMap, [this] { OpenPopup(popupMap); });
    OnClick(buttonShop, [this] { OpenPopup(popupShop); });
    OnClick(buttonSkillTree, [this] { OpenPopup(popupSkillTree); });
    OnClick(buttonSkin, [this] { OpenPopup(popupSkin); });
    OnClick(buttonSetting, [this] { OpenPopup(popupSetting); });
    OnClick(buttonUpgradeStaff, [this] {
        if (staffButtonAction_)
            staffButtonAction_();
        else
            OpenPopup(popUpBotUpgrade);
    });
    OnClick(btnClean, [this] { OnButtonClean(); });
}

void UIController::BindStaffButton(engine::Action open) {
    staffButtonAction_ = std::move(open);
    if (buttonUpgradeStaff) buttonUpgradeStaff->SetActive(true);
}

void UIController::UnbindStaffButton() {
    staffButtonAction_ = engine::Action();
    if (buttonUpgradeStaff) buttonUpgradeStaff->SetActive(false);
    if (noticeUpgradeStaff) noticeUpgradeStaff->SetActive(false);
}

void UIController::ChangeTextMoney(int money) {
    if (fxNumberMoney) fxNumberMoney->SetRaw(money);
}

void UIController::ChangeTextGem(int gem) {
    if (fxNumberGem) fxNumberGem->SetRaw(gem);
}

void UIController::ChangeTextToken(int token) {
    if (fxNumberToken) fxNumberToken->SetRaw(token);
}

void UIController::ReloadButton() {
    for (LayoutGroupCustomUI* column : {layoutLeftFunction, layoutRightFunction})
        if (column) column->LayoutActive(nullptr);
    auto show = [](engine::Object* button, bool on) {
        if (button) button->SetActive(on);
        return on;
    };
    const bool daily = show(buttonDailyTask, FeatureGates::CheckUnlockDailyTask(world()->store()));
    const bool wheel = show(buttonLuckyWheel, FeatureGates::CheckUnlockLuckyWheel(world()->store()));
    const bool shop = show(buttonShop, FeatureGates::CheckUnlockShop(world()->store()));
    const bool map = show(buttonMap, FeatureGates::CheckUnlockMap(world()->store()));
    const bool tree = show(buttonSkillTree, FeatureGates::CheckUnlockSkillTree(world()->store()));
    const bool skin = show(buttonSkin, FeatureGates::CheckUnlockSkin(world()->store()));
    show(buttonSetting, FeatureGates::CheckUnlockSetting(world()->store()));
    if (layoutLeftFunction) layoutLeftFunction->gameObject()->SetActive(map || shop || tree || skin);
    if (layoutRightFunction) layoutRightFunction->gameObject()->SetActive(daily || wheel);
    for (LayoutGroupCustomUI* column : {layoutLeftFunction, layoutRightFunction})
        if (column) column->LayoutDisable();
}

void UIController::TurnOffIngamePopUp() {
    if (!ingamePopUpParent) return;
    scratch_.clear();
    for (engine::Transform* child : ingamePopUpParent->children())
        if (auto* popup = child->gameObject()->GetComponent<BLBasePopUp>()) scratch_.push_back(popup);
    for (BLBasePopUp* popup : scratch_) popup->HideEndTask();
    scratch_.clear();
}

BLBasePopUp* UIController::TopPopup() const {
    if (!ingamePopUpParent) return nullptr;
    const auto& children = ingamePopUpParent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Object* o = (*it)->gameObject();
        if (!o->activeSelf()) continue;
        if (auto* popup = o->GetComponent<BLBasePopUp>()) return popup;
        // The reward reveal sits on top until its continue button is pressed:
        // Back must not close the popup under it.
        if (o->GetComponent<PopupRewardReveal>()) return nullptr;
    }
    return nullptr;
}

bool UIController::CloseTopPopup() {
    BLBasePopUp* top = TopPopup();
    if (!top) return false;
    top->HideEndTask();
    return true;
}

void UIController::Update() {
    engine::InputState& input = world()->input();
    // Only a press that closes something is taken; otherwise Back stays for the app.
    if (input.backPressed && TopPopup()) {
        input.ConsumeBack();
        CloseTopPopup();
    }
    UpdateDirtMeter();
}

void UIController::UpdateDirtMeter() {
    // No map has a cleanable floor on offer yet; the meter stays hidden until one does.
    if (cleanMeter && cleanMeter->activeSelf()) cleanMeter->SetActive(false);
}

void UIController::InitShipperPopUp(int amount) {
    if (!popupShipper) return;
    popupShipper->UpdateState(amount);
    popupShipper->MoneyClaimable = false;
}

engine::Vector2 UIController::GetAnchorPoint(const engine::Vector3& worldPos) const {
    const engine::Camera* cam = engine::Camera::Main(*world());
    if (!cam || !myCanvas) return {0, 0};
    const engine::Vector2 viewport = myCanvas->screenSize();
    engine::Vector2 screen{0, 0};
    cam->WorldToScreenPoint(worldPos, viewport, screen);
    return myCanvas->ScreenToCanvas(screen);
}

void UIController::OnButtonClean() {
    CameraFollow* cam = CameraFollow::Instance;
    if (!cam) return;
    const PlayerStatManager* stats = PlayerStatManager::Instance;
    MapController* map = MapController::Instance;
    if (stats && stats->cleanBotUnlocked && map && map->cleanBotRechargeDock)
        cam->FocusNewLocation(&map->cleanBotRechargeDock->transform());
    cam->Show(true);
}

void UIController::FocusCameraShipper() {
    // The shipper's order state arrives with the shipper feature; until then no order is ever active.
}

void UIController::ResetTopBar() {
    if (topBar && topBarParent) topBar->transform().SetParent(topBarParent, false);
}

void UIController::FullScreenPopupShow() {
    if (safeAreaBottomFill) safeAreaBottomFill->SetActive(true);
}

void UIController::FullScreenPopupHide() {
    if (safeAreaBottomFill) safeAreaBottomFill->SetActive(false);
}
