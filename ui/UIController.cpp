#include "ui/UIController.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "bots/StaffRoom.h"
#include "progression/MapController.h"
#include "stations/LocationUpgradeControl.h"
#include "ui/PopupMap.h"
#include "foundation/FeatureGates.h"
#include "player/CameraFollow.h"
#include "player/CleanBot.h"
#include "player/PlayerStatManager.h"
#include "ui/PopUpPlayerStat.h"
#include "ui/PopupMap.h"
#include "ui/PopupNoticeNewMap.h"
#include "foundation/MapManager.h"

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
    if (!context()->Get<UIController>()) context()->Provide(this);
    if (!context()->Get<FundingDisplay>()) context()->Provide<FundingDisplay>(&funding_);
    if (!myCanvas) myCanvas = GetComponent<engine::Canvas>();
    AnswerRequests();
    WatchWallet();
}

void UIController::OnDestroy() {
    StopAnswering();
    context()->Withdraw<FundingDisplay>(&funding_);
    context()->Withdraw(this);
}

// ---- the request board

void UIController::AnswerRequests() {
    requests_ = Find<UiRequests>();
    if (!requests_) return;
    UIController* self = this;
    openConnection_ = requests_->popupRequested.Connect([self](const PopupRequest& r) { self->OpenRequested(r); });
    closeConnection_ = requests_->popupCloseRequested.Connect(
        [self](PopupId id, const engine::Component* from) { self->CloseRequested(id, from); });
    noticeConnection_ = requests_->noticeChanged.Connect([self](Notice n, bool on) { self->ShowNotice(n, on); });
    buttonConnection_ = requests_->buttonBound.Connect([self](HudButton b, bool on) { self->ShowButton(b, on); });
    MarkAnswered();
    // What was asked before this HUD woke still shows.
    for (int n = 0; n < static_cast<int>(Notice::Count); ++n)
        ShowNotice(static_cast<Notice>(n), requests_->IsNoticeOn(static_cast<Notice>(n)));
    for (int b = 0; b < static_cast<int>(HudButton::Count); ++b)
        if (requests_->IsBound(static_cast<HudButton>(b))) ShowButton(static_cast<HudButton>(b), true);
}

void UIController::MarkAnswered() {
    if (!requests_) return;
    requests_->SetAnswered(PopupId::StaffUpgrade, popUpBotUpgrade != nullptr);
    requests_->SetAnswered(PopupId::StationVariant, popUpUpgradeLocation != nullptr);
    requests_->SetAnswered(PopupId::Shipper, popupShipper != nullptr);
    requests_->SetAnswered(PopupId::LevelUpBonus, popupLevelUpBonus != nullptr);
    requests_->SetAnswered(PopupId::WorldMap, popupMap != nullptr);
}

void UIController::StopAnswering() {
    // The board withdraws when it goes; one that went first has no subscribers left to drop.
    if (!requests_ || Find<UiRequests>() != requests_) return;
    requests_->popupRequested.Disconnect(openConnection_);
    requests_->popupCloseRequested.Disconnect(closeConnection_);
    requests_->noticeChanged.Disconnect(noticeConnection_);
    requests_->buttonBound.Disconnect(buttonConnection_);
    for (int p = 0; p < static_cast<int>(PopupId::Count); ++p) requests_->SetAnswered(static_cast<PopupId>(p), false);
    requests_ = nullptr;
}

void UIController::OpenRequested(const PopupRequest& request) {
    switch (request.id) {
        case PopupId::StaffUpgrade: {
            auto* room = dynamic_cast<StaffRoom*>(request.from);
            if (!popUpBotUpgrade || !room) return;
            popUpBotUpgrade->UpdateData(room->botConfigs, room);
            popUpBotUpgrade->Show();
            return;
        }
        case PopupId::StationVariant: {
            auto* control = dynamic_cast<LocationUpgradeControl*>(request.from);
            if (popUpUpgradeLocation && control) popUpUpgradeLocation->UpdateInfo(control, request.value);
            return;
        }
        case PopupId::Shipper: OpenPopup(popupShipper); return;
        case PopupId::LevelUpBonus: OpenPopup(popupLevelUpBonus); return;
        case PopupId::WorldMap: OpenPopup(popupMap); return;
        case PopupId::NewMapNotice: ShowNewMapNotice(request.value); return;
        case PopupId::InGame:
        case PopupId::Count: return;
    }
}

void UIController::ShowNewMapNotice(int map) {
    // The base scene puts the notice among the in-game popups (under the HUD when it has no layout).
    engine::Transform& popups = ingamePopUpParent ? *ingamePopUpParent : transform();
    auto* notice = popups.gameObject()->GetComponentInChildren<PopupNoticeNewMap>(true);
    const MapManager* maps = Find<MapManager>();
    const MapConfig* config = maps ? maps->Config(map) : nullptr;
    if (notice && config) notice->Show(map, *config);
}

void UIController::CloseRequested(PopupId id, const engine::Component* from) {
    BLBasePopUp* popup = nullptr;
    switch (id) {
        case PopupId::StaffUpgrade:
            if (!popUpBotUpgrade || (from && popUpBotUpgrade->currentController != from)) return;
            if (popUpBotUpgrade->IsOpen()) popUpBotUpgrade->HideEndTask();
            // The room that asks may be going: the popup must not keep pointing at it.
            if (from) popUpBotUpgrade->currentController = nullptr;
            return;
        case PopupId::StationVariant:
            if (!popUpUpgradeLocation ||
                (from && static_cast<const engine::Component*>(popUpUpgradeLocation->currentLocation) != from))
                return;
            popup = popUpUpgradeLocation;
            break;
        case PopupId::Shipper: popup = popupShipper; break;
        case PopupId::LevelUpBonus: popup = popupLevelUpBonus; break;
        case PopupId::WorldMap: popup = popupMap; break;
        case PopupId::InGame: TurnOffIngamePopUp(); return;
        case PopupId::NewMapNotice:
        case PopupId::Count: return;
    }
    if (popup && popup->IsOpen()) popup->HideEndTask();
}

void UIController::ShowNotice(Notice notice, bool on) {
    engine::Object* dot = nullptr;
    switch (notice) {
        case Notice::Compass: dot = compassNotice; break;
        case Notice::Funding: dot = noticeFunding; break;
        case Notice::UpgradeStaff: dot = noticeUpgradeStaff; break;
        case Notice::Count: break;
    }
    if (dot) dot->SetActive(on);
}

void UIController::ShowButton(HudButton button, bool bound) {
    switch (button) {
        case HudButton::Staff:
            if (buttonUpgradeStaff) buttonUpgradeStaff->SetActive(bound);
            return;
        case HudButton::Count: return;
    }
}

void UIController::Start() {
    if (topBar) topBarParent = topBar->transform().parent();
    WatchWallet();
    BindButtons();
    ReloadButton();
    MarkAnswered();  // the world map joins the HUD after it woke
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
        if (requests_ && requests_->IsBound(HudButton::Staff))
            requests_->Press(HudButton::Staff);
        else
            OpenPopup(popUpBotUpgrade);
    });
    OnClick(btnClean, [this] { OnButtonClean(); });
}

namespace {
constexpr float kCountSeconds = 0.5f;

// A change the wallet asks to animate counts from what was shown; any other shows at once.
void ShowBalance(FxNumber* counter, const BalanceChange& change) {
    if (!counter) return;
    if (change.animate)
        counter->SetValueFx(change.shownBefore, change.shownAfter, kCountSeconds);
    else
        counter->SetRaw(change.shownAfter);
}
}  // namespace

void UIController::WatchWallet() {
    Wallet* wallet = Find<Wallet>();
    if (!wallet || moneyWatch_.connected() || context()->Get<UIController>() != this) return;
    engine::Context& ctx = *context();
    moneyWatch_.Connect(ctx, *wallet, wallet->moneyChanged,
                        [this](const BalanceChange& c) { ShowBalance(fxNumberMoney, c); });
    gemsWatch_.Connect(ctx, *wallet, wallet->gemsChanged,
                       [this](const BalanceChange& c) { ShowBalance(fxNumberGem, c); });
    tokensWatch_.Connect(ctx, *wallet, wallet->tokensChanged,
                         [this](const BalanceChange& c) { ShowBalance(fxNumberToken, c); });
    landedWatch_.Connect(ctx, *wallet, wallet->moneyLanded, [this](int shown) { ChangeTextMoney(shown); });
    loadedWatch_.Connect(ctx, *wallet, wallet->balancesLoaded, [this, wallet] {
        ChangeTextMoney(wallet->Money);
        ChangeTextGem(wallet->Gem);
        ChangeTextToken(wallet->TokenTalent);
    });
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

namespace {
// Features that are not in the game yet: their buttons stay hidden, whatever their gate says, until they come.
constexpr bool kShopInGame = false;
constexpr bool kDailyTasksInGame = false;
}  // namespace

void UIController::ReloadButton() {
    for (LayoutGroupCustomUI* column : {layoutLeftFunction, layoutRightFunction})
        if (column) column->LayoutActive(nullptr);
    auto show = [](engine::Object* button, bool on) {
        if (button) button->SetActive(on);
        return on;
    };
    const bool daily = show(buttonDailyTask, kDailyTasksInGame && FeatureGates::CheckUnlockDailyTask());
    const bool wheel = show(buttonLuckyWheel, FeatureGates::CheckUnlockLuckyWheel());
    const bool shop = show(buttonShop, kShopInGame && FeatureGates::CheckUnlockShop());
    const bool map = show(buttonMap, FeatureGates::CheckUnlockMap());
    const bool tree = show(buttonSkillTree, FeatureGates::CheckUnlockSkillTree());
    const bool skin = show(buttonSkin, FeatureGates::CheckUnlockSkin());
    show(buttonSetting, FeatureGates::CheckUnlockSetting());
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
    engine::InputState& input = engine::InputState::Current();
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
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam || !myCanvas) return {0, 0};
    const engine::Vector2 viewport = myCanvas->screenSize();
    engine::Vector2 screen{0, 0};
    cam->WorldToScreenPoint(worldPos, viewport, screen);
    return myCanvas->ScreenToCanvas(screen);
}

void UIController::OnButtonClean() {
    CameraFollow* cam = Find<CameraFollow>();
    if (!cam) return;
    const PlayerStatManager* stats = Find<PlayerStatManager>();
    MapController* map = Find<MapController>();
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
