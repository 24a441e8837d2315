/*
 * Joins the HUD's parts to the wallet, the request board and the string table, whose signals it
 * turns into calls on the top bar, the feature buttons and the popups. Awake puts the controller
 * and its funding bar in the context and connects the watches; Start binds the buttons; Update
 * handles Back, the dirt meter and a changed screen size. Money picked up takes a longer way: the
 * new total is stored in moneyShown_, a coin flies, and its landing writes the newest total to the
 * counter. OnDestroy drops the language and board watches before the controller leaves the
 * context.
 */
#include "ui/UIController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/MapManager.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"
#include "progression/ShipperStation.h"
#include "ui/FxNumber.h"
#include "ui/HudRewardFx.h"
#include "ui/PopupNoticeNewMap.h"
#include "venues/CleanableFloor.h"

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
    // The first controller in a context keeps the place. A second one is not provided, and
    // WatchWallet then connects nothing for it.
    if (!context()->Get<UIController>()) context()->Provide(this);
    if (!context()->Get<FundingDisplay>()) context()->Provide<FundingDisplay>(&funding_);
    if (!myCanvas) myCanvas = GetComponent<engine::Canvas>();
    AnswerRequests();
    WatchWallet();
    StringTable& strings = StringTable::Of(*world());
    languageWatch_.Connect(*context(), strings, strings.languageChanged, [this] { Relabel(); });
}

// The funding bar takes the new language at once, even without a popup parent. Among the popups
// only direct children of that parent that are open are rewritten.
void UIController::Relabel() {
    funding_.Relabel();
    if (!popups.ingamePopUpParent) return;
    for (engine::Transform* child : popups.ingamePopUpParent->children())
        if (auto* popup = child->gameObject()->GetComponent<BLBasePopUp>(); popup && popup->IsOpen())
            popup->Relabel();
}

void UIController::OnDestroy() {
    languageWatch_.Reset();
    StopAnswering();
    context()->Withdraw<FundingDisplay>(&funding_);
    context()->Withdraw(this);
}

// ---- the wallet

namespace {
constexpr float kCountSeconds = 0.5f;

// A change the wallet asks to animate counts from what was shown; any other shows at once.
void ShowBalance(FxNumber* counter, const BalanceChange& change) {
    // A layout may lack a counter; its balance changes are then ignored.
    if (!counter) return;
    if (change.animate)
        counter->SetValueFx(change.shownBefore, change.shownAfter, kCountSeconds);
    else
        counter->SetRaw(change.shownAfter);
}
}  // namespace

// May be called repeatedly: the five watches are connected together, so moneyWatch_ alone tells
// whether it has been done. Without a wallet it leaves everything unconnected for a later call.
void UIController::WatchWallet() {
    Wallet* wallet = Find<Wallet>();
    if (!wallet || moneyWatch_.connected() || context()->Get<UIController>() != this) return;
    engine::Context& ctx = *context();
    HudTopBar* bar = &topBar;
    UIController* self = this;
    // Money also goes into moneyShown_, because a coin landing later reads it from there. Gems and
    // tokens have no coins in flight and need no such memory.
    moneyWatch_.Connect(ctx, *wallet, wallet->moneyChanged, [self](const BalanceChange& c) {
        self->moneyShown_ = c.shownAfter;
        ShowBalance(self->topBar.fxNumberMoney, c);
    });
    gemsWatch_.Connect(ctx, *wallet, wallet->gemsChanged,
                       [bar](const BalanceChange& c) { ShowBalance(bar->fxNumberGem, c); });
    tokensWatch_.Connect(ctx, *wallet, wallet->tokensChanged,
                         [bar](const BalanceChange& c) { ShowBalance(bar->fxNumberToken, c); });
    landedWatch_.Connect(ctx, *wallet, wallet->moneyLanded, [self](int shown) { self->MoneyLanded(shown); });
    // Loaded balances are set without counting up. moneyShown_ is renewed too, or a coin still in
    // the air would write the total from before the load.
    loadedWatch_.Connect(ctx, *wallet, wallet->balancesLoaded, [self, bar, wallet] {
        self->moneyShown_ = wallet->Money;
        bar->ChangeTextMoney(wallet->Money);
        bar->ChangeTextGem(wallet->Gem);
        bar->ChangeTextToken(wallet->TokenTalent);
    });
}

namespace {
constexpr float kCoinGap = 0.07f;     // real seconds between two coins of one pick-up
constexpr float kCoinFlight = 0.45f;  // seconds from the player to the counter
constexpr float kCoinLift = 1.4f;     // world units above the player's feet the coin leaves from
}  // namespace

// Stores the total first, so a pick-up that sends no coin is still shown by a later landing. Say
// pick-ups at 0, 0.03 and 0.08 s bring the total to 10, 20 and 30: the first sends a coin, the
// second falls within the 0.07 s gap and sends none, the third sends another. The first coin lands
// at about 0.45 s and already shows 30.
void UIController::MoneyLanded(int shown) {
    moneyShown_ = shown;
    HudRewardFx* fx = Find<HudRewardFx>();
    const PlayerController* player = Find<PlayerController>();
    engine::Vector3 to;
    // TargetPoint also fills the end point, so it has to succeed before the flight below can use
    // it.
    if (!fx || !player || !fx->TargetPoint(2, to) || coinCooldown_ > 0) {
        // With no coin in the air the counter shows it now; otherwise the next coin to land does.
        if (coinsInAir_ == 0) ShowLatestMoney();
        return;
    }
    coinCooldown_ = kCoinGap;
    const engine::Vector2 from =
        GetAnchorPoint(player->transform().position() + engine::Vector3(0, kCoinLift, 0));
    const Wallet* wallet = Find<Wallet>();
    // The wallet's own sprite name goes first; the plain coin serves when there is no wallet or
    // the name is empty.
    const std::string icon = wallet && !wallet->SpriteMoney.empty() ? wallet->SpriteMoney : "coin";
    // Counted before the flight starts, so the landing callback always has a coin to take off.
    ++coinsInAir_;
    UIController* self = this;
    fx->FlyIcon(icon, {from.x, from.y, 0}, to, kCoinFlight, [self] {
        // Each coin shows the newest total, not the one it left with, so coins landing late never
        // turn the counter back.
        --self->coinsInAir_;
        self->ShowLatestMoney();
    });
}

void UIController::ShowLatestMoney() {
    topBar.ChangeTextMoney(moneyShown_);
}

// ---- the request board

void UIController::AnswerRequests() {
    requests_ = Find<UiRequests>();
    if (!requests_) return;
    UIController* self = this;
    engine::Context& ctx = *context();
    // The new map notice is handled here because it needs the map's config; other requests go
    // straight to the popup stack.
    openWatch_.Connect(ctx, *requests_, requests_->popupRequested, [self](const PopupRequest& r) {
        if (r.id == PopupId::NewMapNotice)
            self->ShowNewMapNotice(r.value);
        else
            self->popups.OpenRequested(r);
    });
    closeWatch_.Connect(ctx, *requests_, requests_->popupCloseRequested,
                        [self](PopupId id, const engine::Component* from) {
                            // This id stands for the in-game popups together, so it closes them
                            // all and the sender is not passed on.
                            if (id == PopupId::InGame)
                                self->TurnOffIngamePopUp();
                            else
                                self->popups.CloseRequested(id, from);
                        });
    noticeWatch_.Connect(ctx, *requests_, requests_->noticeChanged,
                         [self](Notice n, bool on) { self->featureButtons.ShowNotice(n, on); });
    buttonWatch_.Connect(ctx, *requests_, requests_->buttonBound,
                         [self](HudButton b, bool on) { self->featureButtons.ShowButton(b, on); });
    MarkAnswered();
    // What was asked before this HUD woke still shows.
    for (int n = 0; n < static_cast<int>(Notice::Count); ++n)
        featureButtons.ShowNotice(static_cast<Notice>(n), requests_->IsNoticeOn(static_cast<Notice>(n)));
    // Only bound buttons are touched; an unbound one stays as the layout left it. The notices
    // above are set both ways, on and off.
    for (int b = 0; b < static_cast<int>(HudButton::Count); ++b)
        if (requests_->IsBound(static_cast<HudButton>(b)))
            featureButtons.ShowButton(static_cast<HudButton>(b), true);
}

// Does nothing until AnswerRequests has found a board, so Start can call it in any case.
void UIController::MarkAnswered() {
    if (requests_) popups.MarkAnswered(*requests_);
}

void UIController::StopAnswering() {
    // The board withdraws when it goes; one that went first has no subscribers left to drop.
    if (!requests_ || Find<UiRequests>() != requests_) return;
    openWatch_.Reset();
    closeWatch_.Reset();
    noticeWatch_.Reset();
    buttonWatch_.Reset();
    // Clears every id, whether or not this HUD had marked it, so the board no longer counts on
    // popups that are going away.
    for (int p = 0; p < static_cast<int>(PopupId::Count); ++p)
        requests_->SetAnswered(static_cast<PopupId>(p), false);
    requests_ = nullptr;
}

void UIController::Start() {
    topBar.Start();
    WatchWallet();
    featureButtons.Bind(popups, *context());
    if (btnClean)
        if (auto* b = btnClean->GetComponent<engine::Button>()) {
            UIController* self = this;
            b->onClick.AddListener([self] { self->OnButtonClean(); });
        }
    ReloadButton();
    MarkAnswered();  // the world map joins the HUD after it woke
}

void UIController::ShowNewMapNotice(int map) {
    // The base scene puts the notice among the in-game popups (under the HUD when it has no layout).
    engine::Transform& parent = popups.ingamePopUpParent ? *popups.ingamePopUpParent : transform();
    // Both the notice and the map's config must be found; a map number without a config shows
    // nothing.
    auto* notice = parent.gameObject()->GetComponentInChildren<PopupNoticeNewMap>(true);
    const MapManager* maps = Find<MapManager>();
    const MapConfig* config = maps ? maps->Config(map) : nullptr;
    if (notice && config) notice->Show(map, *config);
}

void UIController::ReloadButton() {
    featureButtons.ReloadButton(popups, world()->store());
}

void UIController::TurnOffIngamePopUp() {
    popups.CloseAll();
}

void UIController::Update() {
    engine::InputState& input = world()->input();
    // Only a press that closes something is taken; otherwise Back stays for the app.
    if (input.backPressed && popups.TopPopup()) {
        // One press closes the top popup alone, so a stack of three takes three presses.
        input.ConsumeBack();
        popups.CloseTopPopup();
    }
    UpdateDirtMeter();
    // Real time, so coins keep their gap while the game is slowed or paused. It may end a little
    // below zero, which counts as ready.
    if (coinCooldown_ > 0) coinCooldown_ -= world()->time().unscaledDeltaTime;
    // A turned or resized screen has other room at its edges: the button columns fill it again.
    const engine::Vector2 screen = engine::UiSystem::Of(*world()).screenSize();
    // laidOutFor_ starts at zero, so the first frame with a real screen size lays the columns out
    // once more after Start.
    if (screen != laidOutFor_) {
        laidOutFor_ = screen;
        ReloadButton();
    }
}

void UIController::UpdateDirtMeter() {
    const CleanableFloor* floor = Find<CleanableFloor>();
    const bool shown = floor && floor->dirtMeter > 0;
    // The state is compared first, so SetActive is called only on a change and not every frame.
    if (cleanMeter && cleanMeter->activeSelf() != shown) cleanMeter->SetActive(shown);
    if (!shown) return;
    // The fill is the dirt's share of its maximum. A maximum of zero or less gives a full bar
    // instead of a division by zero.
    if (cleanMeterFill)
        cleanMeterFill->fillAmount = floor->maxDirtMeter > 0 ? floor->dirtMeter / floor->maxDirtMeter : 1;
    // The button is offered only when the floor is fully dirty and no cleaning is under way.
    const bool button = floor->CheckFullDirty() && !floor->cleaning;
    if (btnClean && btnClean->activeSelf() != button) btnClean->SetActive(button);
}

// Goes from world to screen to canvas units, using the canvas's own screen size for both steps so
// they agree. Without a main camera or a canvas it gives the origin.
engine::Vector2 UIController::GetAnchorPoint(const engine::Vector3& worldPos) const {
    const engine::Camera* cam = engine::Camera::Main(*world());
    if (!cam || !myCanvas) return {0, 0};
    const engine::Vector2 viewport = myCanvas->screenSize();
    engine::Vector2 screen{0, 0};
    cam->WorldToScreenPoint(worldPos, viewport, screen);
    return myCanvas->ScreenToCanvas(screen);
}

void UIController::OnButtonClean() {
    CameraFollow* cam = Find<CameraFollow>();
    if (!cam) return;
    // The manual cleaning spot is what the button shows the way to (the robot's dock has its own arrow).
    const CleanableFloor* floor = Find<CleanableFloor>();
    if (floor && floor->manualCleaner) cam->FocusNewLocation(&floor->manualCleaner->transform);
    cam->Show(true);
}

// Does nothing unless an order is out.
void UIController::FocusCameraShipper() {
    const ShipperStation* shipper = Find<ShipperStation>();
    CameraFollow* cam = Find<CameraFollow>();
    if (!shipper || !shipper->ordered || !cam) return;
    // Earlier targets are cleared first, so the camera does not have to visit them before this
    // one.
    cam->ResetQueue();
    // The courier is the target while there is one; otherwise the station itself.
    cam->FocusNewLocation(shipper->courier ? &shipper->courier->transform
                                           : &shipper->gameObject()->transform);
    cam->Show(true);
}

// Calls are not counted: one hide turns the fill off even after two shows.
void UIController::FullScreenPopupShow() {
    if (safeAreaBottomFill) safeAreaBottomFill->SetActive(true);
}

void UIController::FullScreenPopupHide() {
    if (safeAreaBottomFill) safeAreaBottomFill->SetActive(false);
}
