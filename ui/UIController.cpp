#include "ui/UIController.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "player/CameraFollow.h"
#include "player/CleanBot.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"

void UIController::Fields(engine::FieldVisitor& v) {
    v("topBar", topBar);
    v("featureButtons", featureButtons);
    v("popups", popups);
    v("myCanvas", myCanvas);
    v("cleanMeter", cleanMeter);
    v("cleanMeterFill", cleanMeterFill);
    v("btnClean", btnClean);
    v("ShipperRemainText", ShipperRemainText);
    v("safeAreaBottomFill", safeAreaBottomFill);
}

void UIController::Awake() {
    if (!context()->Get<UIController>()) context()->Provide(this);
    if (!context()->Get<FundingDisplay>()) context()->Provide<FundingDisplay>(&funding_);
    if (!myCanvas) myCanvas = GetComponent<engine::Canvas>();
    AnswerRequests();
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
    openConnection_ =
        requests_->popupRequested.Connect([self](const PopupRequest& r) { self->popups.OpenRequested(r); });
    closeConnection_ = requests_->popupCloseRequested.Connect(
        [self](PopupId id, const engine::Component* from) { self->popups.CloseRequested(id, from); });
    noticeConnection_ = requests_->noticeChanged.Connect(
        [self](Notice n, bool on) { self->featureButtons.ShowNotice(n, on); });
    buttonConnection_ = requests_->buttonBound.Connect(
        [self](HudButton b, bool on) { self->featureButtons.ShowButton(b, on); });
    MarkAnswered();
    // What was asked before this HUD woke still shows.
    for (int n = 0; n < static_cast<int>(Notice::Count); ++n)
        featureButtons.ShowNotice(static_cast<Notice>(n), requests_->IsNoticeOn(static_cast<Notice>(n)));
    for (int b = 0; b < static_cast<int>(HudButton::Count); ++b)
        if (requests_->IsBound(static_cast<HudButton>(b))) featureButtons.ShowButton(static_cast<HudButton>(b), true);
}

void UIController::MarkAnswered() {
    if (requests_) popups.MarkAnswered(*requests_);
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

void UIController::Start() {
    topBar.Start();
    featureButtons.Bind(popups, *context());
    if (btnClean)
        if (auto* b = btnClean->GetComponent<engine::Button>()) {
            UIController* self = this;
            b->onClick.AddListener([self] { self->OnButtonClean(); });
        }
    ReloadButton();
    MarkAnswered();  // the world map joins the HUD after it woke
}

void UIController::ReloadButton() {
    featureButtons.ReloadButton(popups, *context());
}

void UIController::TurnOffIngamePopUp() {
    popups.CloseAll();
}

void UIController::Update() {
    engine::InputState& input = engine::InputState::Current();
    // Only a press that closes something is taken; otherwise Back stays for the app.
    if (input.backPressed && popups.TopPopup()) {
        input.ConsumeBack();
        popups.CloseTopPopup();
    }
    UpdateDirtMeter();
}

void UIController::UpdateDirtMeter() {
    // No map has a cleanable floor on offer yet; the meter stays hidden until one does.
    if (cleanMeter && cleanMeter->activeSelf()) cleanMeter->SetActive(false);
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

void UIController::FullScreenPopupShow() {
    if (safeAreaBottomFill) safeAreaBottomFill->SetActive(true);
}

void UIController::FullScreenPopupHide() {
    if (safeAreaBottomFill) safeAreaBottomFill->SetActive(false);
}
