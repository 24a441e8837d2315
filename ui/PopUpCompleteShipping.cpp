/*
 * Shows a delivered order's stars and pay one after another, then settles the reward by a plain
 * claim, a doubled claim or closing. ShowReward stores the amounts and starts Reveal, which pops
 * the pieces in on real time. Every way out goes through Land, and pending_ lets it act once per
 * reward: the first call sends the money to the wallet's counter, later ones return at once. The
 * doubled claim first credits the extra pay, then lands the doubled sum.
 */
#include "ui/PopUpCompleteShipping.h"

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/Wallet.h"
#include "ui/HudRewardFx.h"

namespace {
void BindShippingButton(engine::Object* button, engine::Action action) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(action));
}

// Grows from the object's current scale to 1, so the object has to be at zero beforehand for the
// pop to be seen. Unscaled time keeps it moving while game time is stopped.
void RevealPop(engine::Object* o, float time) {
    if (!o) return;
    o->SetActive(true);
    engine::Tween::Scale(o->transform, 1.0f, time).SetEase(engine::EaseType::OutBack).SetUnscaled();
}

void Shrink(engine::Object* o) {
    if (!o) return;
    o->transform.SetLocalScale(engine::Vector3(0));
}
}  // namespace

void PopUpCompleteShipping::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("waitNormalStar", waitNormalStar);
    v("waitBigStar", waitBigStar);
    v("scaleUpTime", scaleUpTime);
    v("waitBetweenScale", waitBetweenScale);
    v("RewardScaleTime", RewardScaleTime);
    v("moneyToClaim", moneyToClaim);
    v("gemToClaim", gemToClaim);
    v("star", star);
    v("titleReward", titleReward);
    v("RewardMoney", RewardMoney);
    v("RewardGem", RewardGem);
    v("ButtonClaim", ButtonClaim);
    v("ButtonSkip", ButtonSkip);
}

void PopUpCompleteShipping::Awake() {
    BLBasePopUp::Awake();
    BindShippingButton(ButtonClaim, [this] { ClaimReward(); });
    BindShippingButton(ButtonSkip, [this] { ClaimX2Reward(); });
}

void PopUpCompleteShipping::ShowReward(const ShipperReward& reward) {
    // Has to come before the fields below are overwritten, because Land reads the old
    // currentMoney.
    if (pending_) Land(true);  // a reward still on screen is claimed before the next one shows
    currentStar = reward.stars;
    currentMoney = reward.money;
    CurrentGem = reward.gems;
    pending_ = true;
    ++opened_;
    ShowAmounts();
    for (engine::Object* s : star)
        if (s) s->SetActive(false);
    for (engine::Object* o : {titleReward, RewardMoney, RewardGem, ButtonClaim, ButtonSkip}) Shrink(o);
    // Shrinking leaves an object active, so the gems are also switched off; Reveal turns them on
    // only when there are some to show.
    if (RewardGem) RewardGem->SetActive(false);
    if (auto* rect = RewardMoney ? RewardMoney->GetComponent<engine::RectTransform>() : nullptr)
        rect->anchoredPosition = {0, rect->anchoredPosition.y};
    Show();
    StartSequence(Reveal());
}

void PopUpCompleteShipping::ShowAmounts() {
    if (moneyToClaim) moneyToClaim->text = StringFormats::ShortNumberText(currentMoney);
    if (gemToClaim) gemToClaim->text = StringFormats::ShortNumberText(CurrentGem);
}

engine::Sequence PopUpCompleteShipping::Reveal() {
    co_await engine::WaitSecondsRealtime(scaleTime);
    const int count = static_cast<int>(star.size());
    // Bounded by both the rating and the number of star objects. With five objects and four stars
    // earned, the default waits are 0.2, 0.2, 0.2 and 0.35 seconds, 0.95 in all.
    for (int i = 0; i < currentStar && i < count; ++i) {
        engine::Object* s = star[static_cast<size_t>(i)];
        if (s) {
            s->transform.SetLocalScale(engine::Vector3(0));
            RevealPop(s, scaleUpTime);
        }
        // The last two stars are the big ones and take longer.
        co_await engine::WaitSecondsRealtime(i < count - 2 ? waitNormalStar : waitBigStar);
    }
    RevealPop(titleReward, RewardScaleTime);
    co_await engine::WaitSecondsRealtime(waitBetweenScale);
    RevealPop(RewardMoney, RewardScaleTime);
    co_await engine::WaitSecondsRealtime(waitBetweenScale);
    if (CurrentGem > 0) {
        // The money makes room for the gems beside it.
        if (auto* rect = RewardMoney ? RewardMoney->GetComponent<engine::RectTransform>() : nullptr)
            rect->anchoredPosition = {-200, rect->anchoredPosition.y};
        RevealPop(RewardGem, RewardScaleTime);
        co_await engine::WaitSecondsRealtime(waitBetweenScale);
    }
    RevealPop(ButtonClaim, RewardScaleTime);
    co_await engine::WaitSecondsRealtime(1.0f);
    // Comes a second after the plain claim button starts to appear.
    RevealPop(ButtonSkip, RewardScaleTime);
}

// Settles the pending reward; logClaim is false only for the doubled claim, which emits
// rewardedAdWatched instead of logging the event.
void PopUpCompleteShipping::Land(bool logClaim) {
    if (!pending_) return;
    // Cleared first, so the HideEndTask that follows a claim finds nothing left to land.
    pending_ = false;
    Wallet* wallet = Find<Wallet>();
    // Copied for the callback, since currentMoney may belong to another order by the time the
    // first icon lands.
    const int money = currentMoney;
    HudRewardFx* fx = Find<HudRewardFx>();
    const engine::Vector3 from = ButtonClaim ? ButtonClaim->transform.position() : transform().position();
    // Paid when the popup opened: the flight only shows it arriving.
    if (wallet && fx)
        fx->CallSequenceSpawnItem(wallet->SpriteMoney, 5, from, engine::Vector3(0),
                                  [wallet, money] { wallet->LandMoneyInFlight(money); });
    else if (wallet)
        wallet->LandMoneyInFlight(money);
    if (logClaim) world()->services().analytics().LogEvent("ShipperOrderComplete");
}

void PopUpCompleteShipping::ClaimReward() {
    if (!pending_) return;
    Land(true);
    HideEndTask();
}

void PopUpCompleteShipping::ClaimX2Reward() {
    if (!pending_) return;
    // If the advert was asked for at opening 3 and the popup has since reopened as 4, the numbers
    // differ and the callback returns, even though a reward is pending again.
    const int asked = opened_;
    PopUpCompleteShipping* self = this;
    ShowRewardedAdvert(
        world()->services().ads(),
        [self, asked] {
            // Closed (and so claimed) meanwhile, or showing another order: the advert adds nothing.
            if (!self->pending_ || !self->IsOpen() || self->opened_ != asked) return;
            if (Wallet* wallet = self->Find<Wallet>()) {
                // Credits only the second half, as the first was paid before opening. For 150
                // money, 150 more is credited here and Land then lands 300. The credits must
                // precede the doubling below, or they would pay twice the extra.
                wallet->CreditMoneyInFlight(self->currentMoney);
                if (self->CurrentGem > 0) wallet->ChangeGem(self->CurrentGem, false);
            }
            self->currentMoney = Wallet::SaturatingAdd(self->currentMoney, self->currentMoney);
            self->CurrentGem = Wallet::SaturatingAdd(self->CurrentGem, self->CurrentGem);
            self->ShowAmounts();
            self->Land(false);
            self->rewardedAdWatched.Emit(RewardAdFeature::Shipper);
            self->HideEndTask();
        },
        engine::Action{});
}

void PopUpCompleteShipping::HideEndTask() {
    Land(true);  // closing without a claim is the plain claim
    // Stops a Reveal still in progress, which would otherwise go on switching pieces on after the
    // popup closed.
    StopAllSequences();
    for (engine::Object* s : star)
        if (s) s->SetActive(false);
    BLBasePopUp::HideEndTask();
}
