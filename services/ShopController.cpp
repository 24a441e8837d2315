/*
 * Sells money packs for gems and hands out daily offers that advance in stages and start over on a
 * stored date. Awake loads the table of packs and offers; Start, and then Update once a second,
 * compares the clock with the reset date. ClaimOffer grants a free stage at once or waits for an
 * advert's reward, and both ways end in Grant, which pays the wallet, advances the stage and tells
 * listeners. Stages and the reset date live in the preference store, so they outlast the session.
 */
#include "services/ShopController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DataLoader.h"
#include "data/StringFormats.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "services/AnalyticsManager.h"

void ShopController::Fields(engine::FieldVisitor& v) {
    v("shopDataAsset", shopDataAsset);
    v("dayToReset", dayToReset);
}

void ShopController::Awake() {
    context()->Provide(this);
    if (!shopDataAsset.empty()) {
        std::string error;
        if (!data::LoadDataAsset(data::DataAssetPath(world()->options().assetRoot, shopDataAsset), data,
                                 error))
            engine::Log::Error(error);
    }
}

void ShopController::OnDestroy() {
    // The advert's reward callback holds a bare pointer to this component, so an open claim must
    // be given up before it goes.
    ForfeitClaim();
    context()->Withdraw(this);
}

void ShopController::Start() {
    InitDailyOffer();
}

// Counts unscaled time, so the check goes on while the game is paused at time scale 0.
void ShopController::Update() {
    // The reset is a date: once a second is soon enough to notice it.
    checkIn_ -= world()->time().unscaledDeltaTime;
    if (checkIn_ > 0) return;
    checkIn_ = 1;
    if (SecondsToReset() > 0) return;
    if (CheckNewDay()) ResetClaims();
    CheckNoticeDailyOffer();
}

// Doubles the configured amount for each step of MapUnlockMax: 1.5 at 3 gives 1.5 * 8 = 12.
// Without a MapManager the step is 0 and the amount stays as configured.
int ShopController::CalculateMoney(float configValue) const {
    const MapManager* maps = Find<MapManager>();
    const int unlocked = std::clamp(maps ? maps->MapUnlockMax : 0, 0, 62);
    const float amount = std::ldexp(configValue, unlocked);  // single precision, as the table is
    const float rounded = std::nearbyint(amount);            // the default rounding: halves to even
    // The limit is 2^31, the first float too large for an int. The negated test also catches NaN,
    // so neither reaches the cast, where the result would be undefined.
    if (!(rounded < 2147483648.0f)) return std::numeric_limits<int>::max();
    if (rounded < 0) return 0;
    return static_cast<int>(rounded);
}

int ShopController::PackAmount(int id) const {
    if (id < 0 || id >= static_cast<int>(data.allMoneyPackages.size())) return 0;
    return CalculateMoney(data.allMoneyPackages[static_cast<size_t>(id)].scaleAmount);
}

int ShopController::PackPrice(int id) const {
    if (id < 0 || id >= static_cast<int>(data.allMoneyPackages.size())) return 0;
    return data.allMoneyPackages[static_cast<size_t>(id)].DefaultPriceInGem;
}

bool ShopController::CanAfford(int id) const {
    const Wallet* wallet = Find<Wallet>();
    // The range is checked here because PackPrice answers 0 for an unknown id, which any wallet
    // could pay.
    return wallet && id >= 0 && id < static_cast<int>(data.allMoneyPackages.size()) &&
           wallet->GetGem() >= PackPrice(id);
}

bool ShopController::BuyMoney(int id) {
    Wallet* wallet = Find<Wallet>();
    if (!wallet || !CanAfford(id)) return false;
    const int amount = PackAmount(id);
    wallet->ChangeGem(-PackPrice(id), false);
    wallet->GetItemOfTypeID(static_cast<int>(RewardType::Money), amount, -1);
    // Emitted after both wallet changes, so listeners see the gems gone and the money in.
    granted.Emit(GeneralReward(RewardType::Money, amount, 0, -1));
    return true;
}

// Counts the claims made in a slot since the last reset. An unknown slot reads as kStages, and a
// stored number outside the range is clamped into it.
int ShopController::Stage(int slot) const {
    if (slot < 0 || slot >= kSlots) return kStages;
    return std::clamp(world()->store().GetInt(StoreKey::ClaimedOffer(slot), 0), 0, kStages);
}

GeneralReward ShopController::OfferReward(int slot, int stage) const {
    // A finished slot has stage kStages, one past the last offer, so it shows its last reward.
    const size_t s = static_cast<size_t>(std::clamp(stage, 0, kStages - 1));
    const DailyOfferData& offers = data.allDailyOffers;
    if (slot == 0) {
        const int multiplier = s < offers.QuantityMoney.size() ? offers.QuantityMoney[s] : 0;
        // Only slot 0 grows with the unlocked maps: a multiplier of 100 at MapUnlockMax 2 pays
        // 400. The other slots pay the quantity in the table.
        return GeneralReward(RewardType::Money, CalculateMoney(static_cast<float>(multiplier)), 0, -1);
    }
    const std::vector<OfferData>& list = slot == 1 ? offers.offer2 : offers.offer3;
    if (s >= list.size()) return GeneralReward(RewardType::Money, 0, 0, -1);
    return GeneralReward(list[s].typeOfReward, list[s].quantity, 0, list[s].id);
}

bool ShopController::ClaimOffer(int slot) {
    if (slot < 0 || slot >= kSlots || IsSoldOut(slot)) return false;
    // Taken at the request and compared again when the reward comes: asked at stage 1 and reset to
    // 0 meanwhile, the claim grants nothing.
    const int stage = Stage(slot);
    if (IsFreeClaim(slot)) {
        Grant(slot, stage);
        return true;
    }
    ShopController* self = this;
    claim_ = ShowRewardedAdvert(
        world()->services().ads(),
        [self, slot, stage] {
            // The day may have turned while the advert played: that claim is not today's.
            if (self->Stage(slot) == stage) self->Grant(slot, stage);
        },
        engine::Action{});
    // True here means that a request is open, not that the reward was given.
    return claim_ != 0;
}

void ShopController::ForfeitClaim() {
    ForfeitRewardedAdvert(world()->services().ads(), claim_);
}

void ShopController::Grant(int slot, int stage) {
    const GeneralReward reward = OfferReward(slot, stage);
    if (Wallet* wallet = Find<Wallet>())
        wallet->GetItemOfTypeID(static_cast<int>(reward.type), reward.count, reward.idSkin);
    // Stored before the notice and the signals below, because CheckNoticeDailyOffer reads the
    // stage back and listeners may do the same.
    world()->store().SetInt(StoreKey::ClaimedOffer(slot), stage + 1);
    if (auto* analytics = Find<AnalyticsManager>()) {
        if (slot == 0 || reward.type == RewardType::Money)
            analytics->LogRewardAds(RewardAdFeature::Money_In_Shop);
        else if (reward.type == RewardType::TokenTalent)
            analytics->LogRewardAds(RewardAdFeature::Token_In_Shop);
        else if (reward.type == RewardType::Gem)
            analytics->LogRewardAds(RewardAdFeature::Gem_In_Shop);
    }
    CheckNoticeDailyOffer();
    granted.Emit(reward);
    offersChanged.Emit();
}

// Returns true when a new reset date was set. The claims are left alone, so the caller must follow
// with ResetClaims.
bool ShopController::CheckNewDay() {
    const engine::World& w = *world();
    engine::DateTime stored;
    // Absent or unreadable counts as now: the offers reset.
    StoredDates::TryGetDate(w, StoreKey::DailyOfferReset, stored);
    const engine::DateTime now = w.clock().Now();
    if (now >= stored) {
        // Counted from today and not from the old date, so several missed days give one reset. At
        // least one day is added; with 0 the date would already have passed and the claims would
        // reset at every check.
        resetDate = now.Date().AddDays(std::max(1, dayToReset));
        StoredDates::SaveDate(w, StoreKey::DailyOfferReset, resetDate);
        return true;
    }
    resetDate = stored;
    return false;
}

void ShopController::ResetClaims() {
    for (int i = 0; i < kSlots; ++i) world()->store().SetInt(StoreKey::ClaimedOffer(i), 0);
    // Sent once, after all slots are back at 0.
    offersChanged.Emit();
}

void ShopController::InitDailyOffer() {
    if (CheckNewDay()) ResetClaims();
    CheckNoticeDailyOffer();
}

void ShopController::CheckNoticeDailyOffer() {
    // The shop's notice depends on slot 0 alone: it is on until that slot's first claim after a
    // reset.
    if (UiRequests* requests = Find<UiRequests>()) requests->SetNotice(Notice::Shop, Stage(0) == 0);
}

int64_t ShopController::SecondsToReset() const {
    // Falls to zero or below once the date has passed, which is what Update waits for.
    return resetDate - world()->clock().Now();
}

// Shows the two largest units: 3725 seconds give "1h 2m" and 125 give "2m 5s". Negative input
// shows as "0m 0s".
std::string ShopController::ResetText(int64_t seconds) {
    const int64_t s = std::max<int64_t>(0, seconds);
    const int64_t hours = s / 3600, minutes = s / 60 % 60, secs = s % 60;
    if (hours == 0) return std::to_string(minutes) + "m " + std::to_string(secs) + "s";
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}
