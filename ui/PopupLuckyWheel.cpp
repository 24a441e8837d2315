/*
 * Runs the lucky wheel: lays the prizes out in a circle, takes payment for a spin, moves a marker
 * round the slots and shows what was won. The wheel controller decides and pays the prize, and the
 * animation here only travels to the slot it names. A spin passes from StartSpin through Run,
 * which speeds up, holds and slows down, to Blink and then Finish. The spinning flag guards the
 * whole passage: while it is set, no new spin starts and the popup refuses to close.
 */
#include "ui/PopupLuckyWheel.h"

#include <algorithm>
#include <cmath>

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "ui/RewardIcons.h"
#include "ui/WidgetBinding.h"

namespace lucky_wheel_popup {

using widgets::OnClick;
using widgets::SetShown;
using widgets::SetText;

}  // namespace lucky_wheel_popup

// ---- a slot

void LuckWheelItemUI::Fields(engine::FieldVisitor& v) {
    v("bgQuality", bgQuality);
    v("icon", icon);
    v("txtCount", txtCount);
    v("bg", bg);
}

void LuckWheelItemUI::SetInfo(const LuckyWheelReward& slot) {
    luckyWheelReward = slot;
    const GeneralReward& r = slot.rewards;
    // Qualities 1 and 2 pick their own colour; any other value falls back to the first.
    const size_t quality = r.quality == 1 ? 1 : r.quality == 2 ? 2 : 0;
    if (bg && quality < bgQuality.size()) bg->color = bgQuality[quality];
    if (icon) icon->sprite = RewardSprite(*this, r.type, r.idSkin);
    lucky_wheel_popup::SetText(txtCount, RewardCountText(r.type, r.count));
}

// ---- the claim panel

void PanelLuckyWheelClaimReward::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("containerReward", containerReward);
    v("txtTapContinue", txtTapContinue);
    v("icon", icon);
    v("txtCount", txtCount);
    v("panelLuckyWheel", panelLuckyWheel);
}

void PanelLuckyWheelClaimReward::Awake() {
    lucky_wheel_popup::OnClick(txtTapContinue, [this] { OnClickTapContinue(); });
}

void PanelLuckyWheelClaimReward::Show(const GeneralReward& prize) {
    gameObject()->SetActive(true);
    canHide = false;
    if (icon) icon->sprite = RewardSprite(*this, prize.type, prize.idSkin);
    lucky_wheel_popup::SetText(txtCount, RewardCountText(prize.type, prize.count));
    for (engine::Object* o : {title, containerReward, txtTapContinue})
        if (o) {
            // A scaling still running from an earlier prize would work against the reset to zero.
            engine::Tween::KillTweensOf(&o->transform);
            o->transform.SetLocalScale(engine::Vector3(0));
        }
    // An earlier Appear left running could set canHide too soon for this prize.
    StopAllSequences();
    StartSequence(Appear());
}

// The three parts start growing at 0.5, 1.0 and 1.5 seconds, each for half a second, and taps
// count from 2.0 seconds. A missing part still takes its wait. Real time is used, so a paused game
// does not hold this up.
engine::Sequence PanelLuckyWheelClaimReward::Appear() {
    const std::pair<engine::Object*, float> steps[] = {
        {title, 1}, {containerReward, 1}, {txtTapContinue, 1.05f}};
    for (const auto& [o, to] : steps) {
        co_await engine::WaitSecondsRealtime(0.5f);
        if (o) engine::Tween::Scale(o->transform, to, 0.5f).SetUnscaled();
    }
    co_await engine::WaitSecondsRealtime(0.5f);
    canHide = true;
}

void PanelLuckyWheelClaimReward::OnClickTapContinue() {
    if (!canHide) return;
    Hide();
    // Finish hid the wheel panel to make room for the prize; this brings it back.
    lucky_wheel_popup::SetShown(panelLuckyWheel, true);
}

void PanelLuckyWheelClaimReward::Hide() {
    // Stops Appear as well, which would otherwise allow taps on a hidden panel.
    StopAllSequences();
    canHide = false;
    gameObject()->SetActive(false);
}

// ---- the popup

void PopupLuckyWheel::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("Marker", Marker);
    v("TimeSpin", TimeSpin);
    v("TimeNextNode", TimeNextNode);
    v("SpeedMin", SpeedMin);
    v("SpeedMax", SpeedMax);
    v("SlowDown", SlowDown);
    v("SpeedSmoothTime", SpeedSmoothTime);
    v("radius", radius);
    v("items", items);
    v("panelLuckyWheel", panelLuckyWheel);
    v("panelClaimReward", panelClaimReward);
    v("buttonFree", buttonFree);
    v("buttonGem", buttonGem);
    v("buttonGemDisable", buttonGemDisable);
    v("buttonWatchAds", buttonWatchAds);
    v("buttonWatchAdsDisable", buttonWatchAdsDisable);
    v("txtCountWatchAds", txtCountWatchAds);
    v("txtGemSpin", txtGemSpin);
    v("txtGemSpinDisable", txtGemSpinDisable);
    v("containerBlockSpin", containerBlockSpin);
    v("TimeFade", TimeFade);
    v("MaxCountFade", MaxCountFade);
}

void PopupLuckyWheel::Awake() {
    BLBasePopUp::Awake();
    lucky_wheel_popup::OnClick(buttonFree, [this] { OnClickFree(); });
    lucky_wheel_popup::OnClick(buttonGem, [this] { OnClickGem(); });
    lucky_wheel_popup::OnClick(buttonWatchAds, [this] { OnClickWatchAds(); });
    // The marker's normal opacity, read before any blinking changes it; Blink scales it and Finish
    // restores it.
    if (Marker) markerAlpha_ = Marker->color.a;
}

// The smaller of prizes and slot widgets: 8 prizes on 6 widgets give 6. Without a controller it is
// 0, and the callers treat that as no wheel.
int PopupLuckyWheel::SlotCount() const {
    const LuckyWheelController* wheel = Wheel();
    const size_t slots = wheel ? wheel->listRewardCanClaim.size() : 0;
    return static_cast<int>(std::min(slots, items.size()));
}

void PopupLuckyWheel::Show() {
    // Connected once, on the first showing that finds a controller; opening again adds no second
    // listener.
    if (LuckyWheelController* wheel = Wheel(); wheel && !changedWatch_.connected())
        changedWatch_.Connect(*context(), *wheel, wheel->wheelChanged, [this] {
            if (IsOpen()) LoadUI();
        });
    BLBasePopUp::Show();
    shownAdverts_ = -1;  // the chance line is written afresh, in the language now chosen
    // If a spin is under way its panels and blocker are left as they are.
    if (!spinning) {
        lucky_wheel_popup::SetShown(panelLuckyWheel, true);
        if (panelClaimReward) panelClaimReward->Hide();
        lucky_wheel_popup::SetShown(containerBlockSpin, false);
    }
    LoadUI();
}

void PopupLuckyWheel::HideEndTask() {
    // Back, the close button and a map load alike: a running spin keeps the popup up.
    if (spinning) return;
    // An advert still playing for a spin pays nothing once the wheel is gone.
    ForfeitRewardedAdvert(world()->services().ads(), advertClaim_);
    BLBasePopUp::HideEndTask();
}

void PopupLuckyWheel::LoadUI() {
    const LuckyWheelController* wheel = Wheel();
    const int n = SlotCount();
    // The angle between slots in radians, a full turn divided by their number. With 8 slots, slot
    // 2 lies at a quarter turn, which is (radius, 0), to the right of the centre.
    const float step = n > 0 ? 6.2831853f / static_cast<float>(n) : 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        LuckWheelItemUI* item = items[static_cast<size_t>(i)];
        if (!item) continue;
        const bool used = i < n;
        item->gameObject()->SetActive(used);
        if (!used) continue;
        // No null test is needed: a used slot means SlotCount was above 0, which requires a
        // controller.
        item->SetInfo(wheel->listRewardCanClaim[static_cast<size_t>(i)]);
        // Clockwise from the top.
        if (engine::RectTransform* r = engine::RectOf(item->gameObject()))
            r->anchoredPosition = {radius * std::sin(step * static_cast<float>(i)),
                                   radius * std::cos(step * static_cast<float>(i))};
    }
    if (Marker) {
        Marker->gameObject()->SetActive(spinning && n > 0);
        // Done after the slots are placed, because the marker copies a slot's position. The index
        // is capped in case there are now fewer slots.
        if (n > 0) MoveMarker(std::min(indexNodeCur, n - 1));
    }
    ShowButton();
}

void PopupLuckyWheel::ShowButton() {
    using lucky_wheel_popup::SetShown;
    for (engine::Object* b : {buttonFree, buttonGem, buttonGemDisable, buttonWatchAds, buttonWatchAdsDisable})
        SetShown(b, false);
    const LuckyWheelController* wheel = Wheel();
    if (!wheel) return;
    SetShown(txtCountWatchAds ? txtCountWatchAds->gameObject() : nullptr, wheel->countFree <= 0);
    // A free spin comes before the other ways to pay, so its button stands alone.
    if (wheel->countFree > 0) {
        SetShown(buttonFree, true);
        return;
    }
    const Wallet* wallet = Find<Wallet>();
    const bool gems = wallet && wallet->GetGem() >= wheel->GemSpin;
    SetShown(buttonGem, gems);
    SetShown(buttonGemDisable, !gems);
    lucky_wheel_popup::SetText(txtGemSpin, std::to_string(wheel->GemSpin));
    lucky_wheel_popup::SetText(txtGemSpinDisable, std::to_string(wheel->GemSpin));
    SetShown(buttonWatchAds, wheel->countWatchAds > 0);
    SetShown(buttonWatchAdsDisable, wheel->countWatchAds <= 0);
    ShowChances();
}

void PopupLuckyWheel::ShowChances() {
    const LuckyWheelController* wheel = Wheel();
    if (!wheel || !txtCountWatchAds) return;
    // Redrawn when what it reads changes, not every frame.
    const int64_t left = wheel->countWatchAds > 0 ? -1 : wheel->timeRemaining;
    // While adverts remain, left is fixed at -1, so the running countdown causes no redraw. Once
    // they are used up, each change of the remaining time does.
    if (wheel->countWatchAds == shownAdverts_ && left == shownLeft_) return;
    shownAdverts_ = wheel->countWatchAds;
    shownLeft_ = left;
    if (wheel->countWatchAds > 0)
        txtCountWatchAds->text = StringTable::Of(*world()).Format(
            "luckyWheel.chancesToday",
            {std::to_string(wheel->countWatchAds), std::to_string(LuckyWheelController::kAdvertsPerDay)});
    else
        txtCountWatchAds->text = StringTable::Of(*world()).Format(
            "common.resetIn", {StringFormats::GetTimeCoolDown(wheel->timeRemaining)});
}

void PopupLuckyWheel::OnClickFree() {
    LuckyWheelController* wheel = Wheel();
    // PayFree comes last in the test, so a press during a spin uses up nothing. OnClickGem keeps
    // the same order.
    if (spinning || !wheel || !wheel->PayFree()) return;
    StartSpin();
}

void PopupLuckyWheel::OnClickGem() {
    LuckyWheelController* wheel = Wheel();
    if (spinning || !wheel || !wheel->PayGem()) return;
    StartSpin();
}

void PopupLuckyWheel::OnClickWatchAds() {
    LuckyWheelController* wheel = Wheel();
    // The count is only checked here; the advert spin is taken once the reward arrives.
    if (spinning || !wheel || wheel->countWatchAds <= 0) return;
    PopupLuckyWheel* self = this;
    advertClaim_ = ShowRewardedAdvert(
        world()->services().ads(),
        [self] {
            LuckyWheelController* w = self->Wheel();
            // Checked afresh because the popup, the spin or the count may have changed while the
            // advert played. TakeAdvertSpin comes last, so a refused reward uses no chance.
            if (!self->IsOpen() || self->spinning || !w || !w->TakeAdvertSpin()) return;
            self->StartSpin();
        },
        engine::Action{});
}

void PopupLuckyWheel::StartSpin() {
    LuckyWheelController* wheel = Wheel();
    if (spinning || !wheel) return;
    // The prize is drawn and stored before the marker moves: a kill mid-spin still pays it.
    stopAt = wheel->DrawStop();
    // Leaving before spinning is set keeps the popup closable when there is nothing to travel to.
    if (stopAt < 0 || SlotCount() == 0) return;
    // Only the marker's target is capped; the prize comes from the controller in Finish.
    stopAt = std::min(stopAt, SlotCount() - 1);
    spinning = true;
    stop = false;
    blinking_ = false;
    // Below zero means that no last step is waiting.
    finalStepIn_ = -1;
    runFor_ = 0;
    speed = SpeedMin;
    timeInterval = 0;
    countFade = 0;
    // The marker carries on from where the last spin ended, brought into range if the slots have
    // changed.
    indexNodeCur = std::clamp(indexNodeCur, 0, SlotCount() - 1);
    if (Marker) {
        Marker->gameObject()->SetActive(true);
        Marker->color.a = markerAlpha_;
    }
    lucky_wheel_popup::SetShown(containerBlockSpin, true);
    ShowButton();
}

void PopupLuckyWheel::MoveMarker(int slot) {
    if (!Marker || slot < 0 || slot >= static_cast<int>(items.size()) || !items[static_cast<size_t>(slot)])
        return;
    engine::RectTransform* m = engine::RectOf(Marker->gameObject());
    engine::RectTransform* at = engine::RectOf(items[static_cast<size_t>(slot)]->gameObject());
    if (m && at) m->anchoredPosition = at->anchoredPosition;
}

void PopupLuckyWheel::Update() {
    if (!IsOpen()) return;
    // Unscaled time keeps the wheel turning while the game is paused.
    const float dt = world()->time().unscaledDeltaTime;
    if (!spinning) {
        if (Wheel() && Wheel()->countFree <= 0) ShowChances();
        return;
    }
    if (blinking_)
        Blink(dt);
    else
        Run(dt);
}

// Speed is progress per second towards TimeNextNode, so one step takes about TimeNextNode / speed
// seconds: with 1 and 10, a tenth of a second. indexNodeCur is the slot to be marked next, one
// ahead of the marker.
void PopupLuckyWheel::Run(float dt) {
    const int n = SlotCount();
    if (n == 0) return;
    runFor_ += dt;
    // The last step waits out its delay, lands on the drawn slot and hands over to Blink.
    // Returning here also keeps the speeding-up code below from starting again.
    if (finalStepIn_ >= 0) {
        finalStepIn_ -= dt;
        if (finalStepIn_ < 0) {
            MoveMarker(stopAt);
            blinking_ = true;
            fadeFor_ = 0;
            countFade = 0;
        }
        return;
    }
    // Speed rises evenly: from 2 to 10 it is 6 halfway through SpeedSmoothTime. TimeSpin is looked
    // at only after this, so the rise is always completed.
    if (!stop && runFor_ < SpeedSmoothTime)
        speed = SpeedMin + (SpeedMax - SpeedMin) * std::clamp(runFor_ / SpeedSmoothTime, 0.0f, 1.0f);
    else if (!stop && runFor_ >= TimeSpin)
        stop = true;
    else if (!stop)
        speed = SpeedMax;
    if (stop) {
        speed -= SlowDown * dt;
        // The spin ends only when it has slowed right down and the drawn slot is next. This test
        // must come before the floor below, which lifts the speed back to SpeedMin and would hide
        // the drop.
        if (indexNodeCur == stopAt && speed < SpeedMin) {
            stop = false;
            speed = 0;
            // The time one step takes at the lowest speed, so the last move keeps the rhythm.
            finalStepIn_ = TimeNextNode / SpeedMin;
            return;
        }
        speed = std::max(speed, SpeedMin);
    }
    if (timeInterval >= TimeNextNode) {
        timeInterval = 0;
        MoveMarker(indexNodeCur);
        // Wraps round: after slot 7 of 8 comes slot 0.
        indexNodeCur = (indexNodeCur + 1) % n;
    } else {
        timeInterval += speed * dt;
    }
}

void PopupLuckyWheel::Blink(float dt) {
    fadeFor_ += dt;
    if (Marker) {
        const float t = std::clamp(fadeFor_ / TimeFade, 0.0f, 1.0f);
        // Even counts fade out and odd ones fade in.
        Marker->color.a = markerAlpha_ * (countFade % 2 == 0 ? 1 - t : t);  // out, then back in
    }
    if (fadeFor_ < TimeFade) return;
    fadeFor_ = 0;
    // Finishes after MaxCountFade + 1 fades: a value of 5 gives six, three out and three in.
    if (++countFade > MaxCountFade) Finish();
}

void PopupLuckyWheel::Finish() {
    blinking_ = false;
    // Restores full opacity whichever way the last fade went.
    if (Marker) Marker->color.a = markerAlpha_;
    lucky_wheel_popup::SetShown(containerBlockSpin, false);
    lucky_wheel_popup::SetShown(panelLuckyWheel, false);
    GeneralReward prize;
    LuckyWheelController* wheel = Wheel();
    const bool paid = wheel && wheel->ClaimDrawn(&prize);
    // Cleared before LoadUI, which then hides the marker and offers the buttons for the next spin.
    spinning = false;
    if (paid && panelClaimReward) panelClaimReward->Show(prize);
    // Without a claim panel there is no tap to bring the wheel back, so it is shown at once.
    if (!panelClaimReward) lucky_wheel_popup::SetShown(panelLuckyWheel, true);
    LoadUI();
}
