/*
 * Runs a daily prize wheel whose layout, spin counters and undelivered prize are kept in the
 * store. Load either restores the stored wheel or builds a new one once ETime has passed. A spin
 * takes three calls in order: one of the pay methods, then DrawStop, which picks and stores the
 * prize, then ClaimDrawn, which hands it over. While a drawn prize waits, the pay methods refuse
 * and Update holds back the new day's wheel. Skins and vehicles come from listSkinCanReward, and
 * countSkinReplace counts the slots they hold.
 */
#include "progression/LuckyWheel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"
#include "services/AnalyticsManager.h"

namespace lucky_wheel {

bool Cosmetic(const GeneralReward& r) {
    return r.type == RewardType::Skin || r.type == RewardType::Vehicle;
}

// to_chars writes the shortest text that reads back as the same float, whatever the locale, so a
// weight survives saving unchanged.
std::string FloatText(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The pieces of a "|"-joined text.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, '|')) out.push_back(piece);
    // getline yields no empty piece after a final bar, so it is added here: "1|2|" gives three
    // pieces, and ParseSlot can rely on the field count.
    if (!text.empty() && text.back() == '|') out.emplace_back();
    return out;
}

bool ToInt(const std::string& s, int& out) {
    const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& out) {
    const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace lucky_wheel

void LuckyWheelController::Fields(engine::FieldVisitor& v) {
    v("luckyWheelData", luckyWheelData);
    v("GemSpin", GemSpin);
}

void LuckyWheelController::Awake() {
    if (!context()->Get<LuckyWheelController>()) context()->Provide(this);
}

void LuckyWheelController::OnDestroy() {
    context()->Withdraw(this);
}

// Load must come first: paying a leftover skin replaces its slot, using the wheel and the pool
// that Load fills.
void LuckyWheelController::Start() {
    Load();
    SettlePending();
    ShowNotice();
}

// ---- the day's wheel

void LuckyWheelController::Load() {
    engine::PreferenceStore& store = world()->store();
    const engine::DateTime now = world()->clock().Now();
    if (!StoredDates::TryGetDate(*world(), StoreKey::LuckyWheelETime, ETime)) ETime = now;
    if (ETime - now <= 0) {
        NewData();
        return;
    }
    countFree = std::clamp(store.GetInt(StoreKey::LuckyWheelCountFree, kFreePerDay), 0, kFreePerDay);
    countWatchAds =
        std::clamp(store.GetInt(StoreKey::LuckyWheelCountWatchAds, kAdvertsPerDay), 0, kAdvertsPerDay);
    LoadRewardSave();
}

void LuckyWheelController::NewData() {
    // One day ahead, cut to its date: the wheel ends at the next midnight, not 24 hours from now.
    ETime = world()->clock().Now().AddDays(1).Date();
    countFree = kFreePerDay;
    countWatchAds = kAdvertsPerDay;
    NewRewardData();
    SaveData();
    wheelChanged.Emit();
}

int LuckyWheelController::CalculateMoney(int baseMoney) const {
    const MapManager* maps = Find<MapManager>();
    // Each step of MapUnlockMax doubles the money: a base of 500 with MapUnlockMax 3 gives 4000.
    // The product is held in double and clamped, as large shifts exceed int.
    const int shift = std::clamp(maps ? maps->MapUnlockMax : 0, 0, 62);
    const double money = static_cast<double>(baseMoney) * std::ldexp(1.0, shift);
    return static_cast<int>(
        std::clamp<double>(money, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void LuckyWheelController::LoadRewardDefault() {
    // The pool holds the spin-wheel vehicles and skins the player doesn't own yet; without a skin
    // manager it stays empty.
    listSkinCanReward.clear();
    if (const PlayerSkinManager* skins = Find<PlayerSkinManager>()) {
        for (int i = 0; i < static_cast<int>(skins->AllVehiclesStats.size()); ++i)
            if (skins->AllVehiclesStats[static_cast<size_t>(i)].condition ==
                    TypeOfUnlockingSkinCondition::SpinWheel &&
                !skins->CheckUnlockedVehicle(i))
                listSkinCanReward.emplace_back(RewardType::Vehicle, 1, static_cast<int>(QualityType::Legend),
                                               i);
        for (int i = 0; i < static_cast<int>(skins->AllSkinStats.size()); ++i)
            if (skins->AllSkinStats[static_cast<size_t>(i)].condition ==
                    TypeOfUnlockingSkinCondition::SpinWheel &&
                !skins->CheckUnlockedSkin(i))
                listSkinCanReward.emplace_back(RewardType::Skin, 1, static_cast<int>(QualityType::Legend), i);
    }
    listRewardCanClaim.clear();
    const auto& defaults = luckyWheelData.luckySpinData;
    for (size_t i = 0; i < defaults.size() && i < static_cast<size_t>(kMaxSlots); ++i) {
        // Works on a copy, so scaling the money doesn't touch luckyWheelData and can't build up
        // over repeated calls.
        LuckyWheelReward slot = defaults[i];
        if (slot.rewards.type == RewardType::Money) slot.rewards.count = CalculateMoney(slot.rewards.count);
        listRewardCanClaim.push_back(slot);
    }
}

void LuckyWheelController::NewRewardData() {
    LoadRewardDefault();
    countSkinReplace = 0;
    engine::Random& random = world()->random();
    const int n = static_cast<int>(listRewardCanClaim.size());
    // At most the last two slots take a skin or vehicle, each drawn out of the pool so none
    // appears twice. Just the prize is replaced; the slot keeps its default weight.
    for (int slot = n - 1; slot >= std::max(0, n - 2) && !listSkinCanReward.empty(); --slot) {
        const int pick = random.Range(0, static_cast<int>(listSkinCanReward.size()));
        listRewardCanClaim[static_cast<size_t>(slot)].rewards = listSkinCanReward[static_cast<size_t>(pick)];
        listSkinCanReward.erase(listSkinCanReward.begin() + pick);
        ++countSkinReplace;
    }
    // Shuffles by swapping pairs, each with 56 chances in 100 (values 0 to 55). Whole slots move,
    // so a weight stays with its prize.
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (random.Range(0, 100) <= 55)
                std::swap(listRewardCanClaim[static_cast<size_t>(a)],
                          listRewardCanClaim[static_cast<size_t>(b)]);
}

void LuckyWheelController::LoadRewardSave() {
    LoadRewardDefault();
    const engine::PreferenceStore& store = world()->store();
    size_t next = 0;
    // Readable slots overwrite the defaults from the front. If saved slot 2 is broken, slot 3
    // lands in place 2, so a place at the end can keep its default. Saved money was scaled when
    // the wheel was made and isn't scaled again.
    for (int i = 0; i < kMaxSlots && next < listRewardCanClaim.size(); ++i) {
        LuckyWheelReward slot;
        if (!ParseSlot(store.GetString(StoreKey::LuckyWheelRewardDataSave(i)), slot)) continue;
        listRewardCanClaim[next++] = slot;
    }
    countSkinReplace = 0;
    bool dropped = false;
    for (size_t i = 0; i < listRewardCanClaim.size(); ++i) {
        const GeneralReward& prize = listRewardCanClaim[i].rewards;
        if (!lucky_wheel::Cosmetic(prize)) continue;
        ++countSkinReplace;
        auto same = [&prize](const GeneralReward& r) {
            return r.type == prize.type && r.idSkin == prize.idSkin;
        };
        // What already stands on the wheel leaves the pool. This loop must finish before the next
        // one, or a replacement could repeat a prize from a later slot.
        listSkinCanReward.erase(std::remove_if(listSkinCanReward.begin(), listSkinCanReward.end(), same),
                                listSkinCanReward.end());
    }
    // A skin owned since the layout was saved (from the pass, another wheel) is not offered again.
    for (size_t i = 0; i < listRewardCanClaim.size(); ++i) {
        if (!lucky_wheel::Cosmetic(listRewardCanClaim[i].rewards) || !Owned(listRewardCanClaim[i].rewards))
            continue;
        LoadNewRewardSkin(static_cast<int>(i));
        dropped = true;
    }
    if (dropped) SaveData();
}

// Replaces a skin or vehicle that is no longer to be offered. The pool is used first, leaving
// countSkinReplace as it is; when it's empty, a default prize returns and the count drops by one.
// The slot's weight isn't touched.
void LuckyWheelController::LoadNewRewardSkin(int indexClaimed) {
    if (indexClaimed < 0 || indexClaimed >= static_cast<int>(listRewardCanClaim.size())) return;
    GeneralReward& prize = listRewardCanClaim[static_cast<size_t>(indexClaimed)].rewards;
    if (!listSkinCanReward.empty()) {
        const int pick = world()->random().Range(0, static_cast<int>(listSkinCanReward.size()));
        prize = listSkinCanReward[static_cast<size_t>(pick)];
        listSkinCanReward.erase(listSkinCanReward.begin() + pick);
    } else {
        const auto& defaults = luckyWheelData.luckySpinData;
        const int n = static_cast<int>(std::min<size_t>(defaults.size(), kMaxSlots));
        if (n > 0) {
            // Skins took the places of the last defaults, so those come back in turn. With 8 slots
            // and a count of 2, default 6 returns first, then with a count of 1 default 7.
            const int k = std::min(countSkinReplace, n);
            prize = defaults[static_cast<size_t>(k >= 1 ? n - k : n - 1)].rewards;
            if (prize.type == RewardType::Money) prize.count = CalculateMoney(prize.count);
        }
        countSkinReplace = std::max(0, countSkinReplace - 1);
    }
    wheelChanged.Emit();
}

// ---- the store

std::string LuckyWheelController::SlotText(const LuckyWheelReward& slot) {
    const GeneralReward& r = slot.rewards;
    return std::to_string(static_cast<int>(r.type)) + "|" + std::to_string(r.count) + "|" +
           std::to_string(r.quality) + "|" + std::to_string(r.idSkin) + "|" +
           lucky_wheel::FloatText(slot.randomRate);
}

bool LuckyWheelController::ParseSlot(const std::string& text, LuckyWheelReward& slot) {
    const std::vector<std::string> parts = lucky_wheel::Split(text);
    if (parts.size() != 5) return false;
    int type = 0;
    LuckyWheelReward parsed;
    // The weight is read as the number it was written as (a fractional weight is no broken slot).
    if (!lucky_wheel::ToInt(parts[0], type) || !lucky_wheel::ToInt(parts[1], parsed.rewards.count) ||
        !lucky_wheel::ToInt(parts[2], parsed.rewards.quality) ||
        !lucky_wheel::ToInt(parts[3], parsed.rewards.idSkin) ||
        !lucky_wheel::ToFloat(parts[4], parsed.randomRate))
        return false;
    if (type < static_cast<int>(RewardType::Money) || type > static_cast<int>(RewardType::Skin)) return false;
    parsed.rewards.type = static_cast<RewardType>(type);
    slot = parsed;
    return true;
}

void LuckyWheelController::SaveData() const {
    engine::PreferenceStore& store = world()->store();
    StoredDates::SaveDate(*world(), StoreKey::LuckyWheelETime, ETime);
    store.SetInt(StoreKey::LuckyWheelCountFree, countFree);
    store.SetInt(StoreKey::LuckyWheelCountWatchAds, countWatchAds);
    for (size_t i = 0; i < listRewardCanClaim.size(); ++i)
        store.SetString(StoreKey::LuckyWheelRewardDataSave(static_cast<int>(i)),
                        SlotText(listRewardCanClaim[i]));
}

// Stores the slot index in front of the slot text: "3|" and then five fields. The weight is
// written as 0, since a prize already drawn needs none.
void LuckyWheelController::SavePending() const {
    world()->store().SetString(
        StoreKey::LuckyWheelPendingPrize,
        drawnSlot_ < 0 ? std::string() : std::to_string(drawnSlot_) + "|" + SlotText({drawnPrize_, 0}));
}

void LuckyWheelController::SettlePending() {
    const std::string text = world()->store().GetString(StoreKey::LuckyWheelPendingPrize);
    if (text.empty()) return;
    const size_t bar = text.find('|');
    LuckyWheelReward prize;
    int slot = -1;
    if (bar == std::string::npos || !lucky_wheel::ToInt(text.substr(0, bar), slot) ||
        !ParseSlot(text.substr(bar + 1), prize)) {
        world()->store().SetString(StoreKey::LuckyWheelPendingPrize, "");
        return;
    }
    // The game ended during a spin: its prize is paid now, once.
    drawnSlot_ = slot;
    drawnPrize_ = prize.rewards;
    ClaimDrawn();
}

// ---- spinning

bool LuckyWheelController::PayFree() {
    if (countFree <= 0 || HasDrawn()) return false;
    // The use is saved before the draw, so quitting mid-spin doesn't bring the free spin back.
    countFree -= 1;
    SaveData();
    ShowNotice();
    wheelChanged.Emit();
    return true;
}

// No SaveData here, unlike the other two ways to pay: a gem spin changes no counter of the wheel.
bool LuckyWheelController::PayGem() {
    Wallet* wallet = Find<Wallet>();
    if (!wallet || HasDrawn() || wallet->GetGem() < GemSpin) return false;
    wallet->ChangeGem(-GemSpin, false);
    wheelChanged.Emit();
    return true;
}

bool LuckyWheelController::TakeAdvertSpin() {
    if (countWatchAds <= 0 || HasDrawn()) return false;
    countWatchAds -= 1;
    SaveData();
    rewardedAdWatched.Emit(RewardAdFeature::Lucky_Wheel);
    if (auto* analytics = Find<AnalyticsManager>()) analytics->LogRewardAds(RewardAdFeature::Lucky_Wheel);
    wheelChanged.Emit();
    return true;
}

int LuckyWheelController::DrawStop() {
    // Calling again before the claim returns the same slot, so a prize can't be redrawn.
    if (HasDrawn()) return drawnSlot_;
    if (listRewardCanClaim.empty()) return -1;
    float total = 0;
    for (const LuckyWheelReward& slot : listRewardCanClaim) total += std::max(0.0f, slot.randomRate);
    int stop = 0;
    engine::Random& random = world()->random();
    // Takes slots in turn, each against the weight still left. With weights 1, 1, 2 the first wins
    // 1/4, the second 1/3 of the remaining 3/4, the third the rest, so the odds are 1/4, 1/4, 1/2.
    // Negative weights count as 0, and with no match slot 0 stands.
    for (size_t i = 0; i < listRewardCanClaim.size(); ++i) {
        const float weight = std::max(0.0f, listRewardCanClaim[i].randomRate);
        const float r = random.Value01() * total;
        if (r <= weight) {
            stop = static_cast<int>(i);
            break;
        }
        total -= weight;
    }
    drawnSlot_ = stop;
    drawnPrize_ = listRewardCanClaim[static_cast<size_t>(stop)].rewards;
    // Stored before the result is returned, so after a quit before the claim SettlePending can
    // still pay it.
    SavePending();
    return stop;
}

bool LuckyWheelController::ClaimDrawn(GeneralReward* granted) {
    if (!HasDrawn()) return false;
    const int slot = drawnSlot_;
    // Copied out, then cleared in the store before the grant: a quit in between can lose the prize
    // but not pay it twice.
    const GeneralReward prize = drawnPrize_;
    drawnSlot_ = -1;
    SavePending();
    GrantPrize(prize);
    if (granted) *granted = prize;
    if (lucky_wheel::Cosmetic(prize)) {
        // Only skins and vehicles leave the wheel once won; money and other prizes stay and can be
        // drawn again.
        LoadNewRewardSkin(slot);
        SaveData();
    }
    return true;
}

// Skins and vehicles too: the wallet hands them to the skin manager, which counts
// their bonus once.
void LuckyWheelController::GrantPrize(const GeneralReward& prize) {
    if (Wallet* wallet = Find<Wallet>()) wallet->AddReward(prize);
}

bool LuckyWheelController::Owned(const GeneralReward& prize) const {
    const PlayerSkinManager* skins = Find<PlayerSkinManager>();
    if (prize.type == RewardType::Skin)
        return skins ? skins->CheckUnlockedSkin(prize.idSkin)
                     : world()->store().GetBool(StoreKey::UnlockedSkinId(prize.idSkin));
    if (prize.type == RewardType::Vehicle)
        return skins ? skins->CheckUnlockedVehicle(prize.idSkin)
                     : world()->store().GetBool(StoreKey::UnlockedVehicleId(prize.idSkin));
    return false;
}

// ---- every frame

void LuckyWheelController::Update() {
    timeRemaining = ETime - world()->clock().Now();
    // The wheel isn't replaced while a drawn prize waits, because drawnSlot_ is an index into the
    // current layout.
    if (timeRemaining <= 0 && !HasDrawn()) NewData();
    ShowNotice();
}

void LuckyWheelController::ShowNotice() {
    if (UiRequests* requests = Find<UiRequests>()) requests->SetNotice(Notice::LuckyWheel, countFree > 0);
}
