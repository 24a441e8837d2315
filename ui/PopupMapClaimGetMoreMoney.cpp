/*
 * Holds one idle-money claim until it is paid, optionally doubled for gems or a watched advert.
 * ShowMoney takes the amount, saves it as pending and works out how many adverts are left today.
 * Both doubling routes only raise countMoney and then call HideEndTask, the one place that pays,
 * so the doubling has to come before the close. The advert count and its refill date are stored
 * together and carry over between openings.
 */
#include "ui/PopupMapClaimGetMoreMoney.h"

#include <string>

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "services/AnalyticsManager.h"
#include "ui/WorldMapWidgets.h"

engine::PreferenceStore& PopupMapClaimGetMoreMoney::Store() const {
    return world()->store();
}

void PopupMapClaimGetMoreMoney::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("txtMoney", txtMoney);
    v("txtChance", txtChance);
    v("btnGem", btnGem);
    v("btnGemGrey", btnGemGrey);
    v("btnAds", btnAds);
    v("btnAdsGrey", btnAdsGrey);
    v("moneyTarget", moneyTarget);
}

void PopupMapClaimGetMoreMoney::Awake() {
    BLBasePopUp::Awake();
    worldmap::OnClick(btnGem, [this] { OnClickGem(); });
    worldmap::OnClick(btnAds, [this] { OnClickAds(); });
}

void PopupMapClaimGetMoreMoney::ShowMoney(int money) {
    countMoney = money;
    // The storage is emptied already: until it is paid the claim lives here, so a kill keeps it.
    Store().SetInt(StoreKey::PendingIdleClaim, countMoney);
    const engine::DateTime now = world()->clock().Now();
    engine::DateTime refill;
    // Example: a first opening on Monday at 15:00 gives 2 adverts and a refill at Tuesday 00:00.
    // Reopening at 18:00 reads the stored count, and from Tuesday 00:00 on the count is 2 again.
    const bool stored =
        StoredDates::TryGetDate(*world(), StoreKey::TimeResetWatchAdsGetMoneyMapClaim, refill);
    // A refill more than a day away was stored under a clock set forward: the
    // next one is at most tomorrow's.
    if (!stored || now >= refill || refill > now.Date().AddDays(1)) {
        countWatchAds = kAdvertsPerDay;
        timeReset = now.Date().AddDays(1);
        // The fresh count is stored with its date, or a later opening the same day would read yesterday's.
        Store().SetInt(StoreKey::CountWatchAdsGetMoneyMapClaim, countWatchAds);
    } else {
        countWatchAds = Store().GetInt(StoreKey::CountWatchAdsGetMoneyMapClaim, kAdvertsPerDay);
        timeReset = refill;
    }
    StoredDates::SaveDate(*world(), StoreKey::TimeResetWatchAdsGetMoneyMapClaim, timeReset);
    BLBasePopUp::Show();
    ShowAmount();
    RefreshButtons();
    // Fills the chance text right away instead of leaving the old one up until the next frame.
    Update();
}

void PopupMapClaimGetMoreMoney::ShowAmount() {
    worldmap::SetText(txtMoney, StringFormats::ShortNumberText(countMoney));
}

// Each pair shows exactly one button, the live or the grey one. A balance of exactly 10 gems is
// enough, and no wallet counts as too few. Opening is the only time this runs, since either
// doubling closes the popup.
void PopupMapClaimGetMoreMoney::RefreshButtons() {
    const bool gems = Find<Wallet>() && Find<Wallet>()->GetGem() >= kGemPrice;
    worldmap::SetShown(btnGem, gems);
    worldmap::SetShown(btnGemGrey, !gems);
    worldmap::SetShown(btnAds, countWatchAds > 0);
    worldmap::SetShown(btnAdsGrey, countWatchAds <= 0);
}

void PopupMapClaimGetMoreMoney::Update() {
    // While adverts remain the text shows the count, such as 1 of 2; at zero it becomes a
    // countdown to timeReset.
    if (countWatchAds > 0) {
        worldmap::SetText(txtChance, StringTable::Of(*world()).Format(
                                         "worldMap.chancesLeft",
                                         {std::to_string(countWatchAds), std::to_string(kAdvertsPerDay)}));
        return;
    }
    const int64_t left = timeReset - world()->clock().Now();
    worldmap::SetText(txtChance, StringTable::Of(*world()).Format("common.resetIn",
                                                                  {StringFormats::GetTimeCoolDown(left)}));
}

void PopupMapClaimGetMoreMoney::OnClickGem() {
    Wallet* rm = Find<Wallet>();
    // countMoney is zero once the claim is paid, so a late tap cannot take gems for nothing.
    if (!rm || rm->GetGem() < kGemPrice || countMoney <= 0) return;
    rm->ChangeGem(-kGemPrice, false);
    countMoney = Wallet::SaturatingAdd(countMoney, countMoney);
    HideEndTask();
}

void PopupMapClaimGetMoreMoney::OnClickAds() {
    if (countWatchAds <= 0 || countMoney <= 0) return;
    // The reward arrives later through the callback, so the claim is kept in advertClaim_ for
    // HideEndTask to forfeit if the popup closes first.
    advertClaim_ = ShowRewardedAdvert(
        world()->services().ads(),
        [this] {
            if (!IsOpen()) return;  // paid out already by another route
            countWatchAds -= 1;
            // The used advert is saved before the payout, so reopening the popup the same day
            // cannot offer it again.
            Store().SetInt(StoreKey::CountWatchAdsGetMoneyMapClaim, countWatchAds);
            countMoney = Wallet::SaturatingAdd(countMoney, countMoney);
            rewardedAdWatched.Emit(RewardAdFeature::Idle_Earning);
            if (auto* analytics = Find<AnalyticsManager>())
                analytics->LogRewardAds(RewardAdFeature::Idle_Earning);
            HideEndTask();
        },
        engine::Action{});
}

void PopupMapClaimGetMoreMoney::HideEndTask() {
    // The amount is moved out and the field cleared before paying, so a second call passes on 0
    // instead of paying the claim twice.
    const int amount = countMoney;
    countMoney = 0;
    Store().SetInt(StoreKey::PendingIdleClaim, 0);
    // The money flies from the panel, or from the popup's own transform when the layout has no
    // panel.
    engine::Transform* from = popupPanel ? &popupPanel->transform : &transform();
    worldmap::FlyMoneyThenPay(*context(), from, moneyTarget ? &moneyTarget->transform : nullptr, amount);
    if (auto* mapManager = Find<MapManager>()) mapManager->CheckNoticeMap();
    ForfeitRewardedAdvert(world()->services().ads(), advertClaim_);
    BLBasePopUp::HideEndTask();
}
