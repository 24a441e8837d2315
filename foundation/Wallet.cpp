/*
 * Holds the player's three balances, writes each change to the store at once and then signals it,
 * so listeners find the new value already saved. Balances load on first use through EnsureLoaded,
 * which lets a change arrive before Start. Money also tracks a part still in flight: it is owned
 * and stored, but the shown amount leaves it out until it lands. Rewards are routed by type to a
 * balance or to a stored unlock.
 */
#include "foundation/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/ConfigPrice.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"

engine::PreferenceStore& Wallet::Store() const {
    return world()->store();
}

// Money, Gem and TokenTalent set through here are replaced by the first EnsureLoaded; InitialMoney
// is used only when no money is stored.
void Wallet::Fields(engine::FieldVisitor& v) {
    v("InitialMoney", InitialMoney);
    v("SpriteMoney", SpriteMoney);
    v("SpriteGem", SpriteGem);
    v("SpriteGemSingle", SpriteGemSingle);
    v("SpriteTokenTalent", SpriteTokenTalent);
    v("iconOfUniqueBuff", iconOfUniqueBuff);
    v("iconOfUpgradeLocation", iconOfUpgradeLocation);
    v("finishCleanFx", finishCleanFx);
    v("notifyItemPoolTemplate", notifyItemPoolTemplate);
    v("Money", Money);
    v("Gem", Gem);
    v("TokenTalent", TokenTalent);
}

// Adds in 64 bits and clamps to the range of int: 2147483000 + 1000 gives 2147483647 instead of
// overflowing.
int Wallet::SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Wallet::Awake() {
    if (!context()->Get<Wallet>()) context()->Provide(this);
}

void Wallet::OnDestroy() {
    context()->Withdraw(this);
}

void Wallet::EnsureLoaded() {
    // Loading twice would drop changes made since, so Start's call does nothing if a change came
    // first.
    if (loaded_) return;
    loaded_ = true;
    // A balance is never below 0 (Start writes the held value back).
    auto balance = [this](std::string_view key, int def) {
        const int stored = Store().GetInt(key, def);
        if (stored >= 0) return stored;
        engine::Log::Warning("\"", key, "\" held ", stored, "; a balance is never below 0, so it holds 0");
        return 0;
    };
    Money = balance(StoreKey::SavedMoney, InitialMoney);
    Gem = balance(StoreKey::SavedGem, 0);
    TokenTalent = balance(StoreKey::SavedTokenTalent, 0);
}

void Wallet::Start() {
    EnsureLoaded();
    // An idle claim whose doubling offer was still open when the game ended is owed: paid now, once.
    if (const int owed = Store().GetInt(StoreKey::PendingIdleClaim, 0); owed > 0) {
        // Cleared so that the next start does not pay the same claim again.
        Store().SetInt(StoreKey::PendingIdleClaim, 0);
        Money = SaturatingAdd(Money, owed);
    }
    // Written back at once so the first-start money is stored.
    Store().SetInt(StoreKey::SavedMoney, Money);
    Store().SetInt(StoreKey::SavedGem, Gem);
    Store().SetInt(StoreKey::SavedTokenTalent, TokenTalent);
    balancesLoaded.Emit();
}

void Wallet::ChangeMoney(int change, bool anim) {
    EnsureLoaded();
    const int before = Money;
    Money = std::max(0, SaturatingAdd(Money, change));
    Store().SetInt(StoreKey::SavedMoney, Money);
    // With 100 held, 30 of it in flight, and a change of -90, the shown amount goes from 70 to 0:
    // 10 is left, and the part in flight is cut to 10.
    const int shownBefore = before - moneyInFlight_;
    // Money still flying that is spent already can no longer be shown as on its way.
    moneyInFlight_ = std::min(moneyInFlight_, Money);
    // From what was held, which is Money - change unless the debit was clamped.
    moneyChanged.Emit(BalanceChange{before, Money, anim, shownBefore, Money - moneyInFlight_});
}

// Owns and stores the money now but leaves the shown amount alone: 100 held plus a credit of 50
// makes 150 with 50 in flight, so 100 still shows. LandMoneyInFlight releases it later.
void Wallet::CreditMoneyInFlight(int amount) {
    EnsureLoaded();
    const int before = Money;
    Money = std::max(0, SaturatingAdd(Money, amount));
    Store().SetInt(StoreKey::SavedMoney, Money);
    const int shown = before - moneyInFlight_;
    // Adds what Money really gained, not `amount`, which differs when the sum hits the limit of
    // int.
    moneyInFlight_ = std::clamp(SaturatingAdd(moneyInFlight_, Money - before), 0, Money);
    moneyChanged.Emit(BalanceChange{before, Money, false, shown, Money - moneyInFlight_});
}

// Money and the store stay untouched, as the credit already counted. Landing more than is in
// flight stops at 0, so late arrivals cannot push the shown amount above Money.
void Wallet::LandMoneyInFlight(int amount) {
    if (amount <= 0 || moneyInFlight_ == 0) return;
    moneyInFlight_ = std::max(0, moneyInFlight_ - amount);
    moneyLanded.Emit(Money - moneyInFlight_);
}

void Wallet::ChangeGem(int change, bool anim) {
    EnsureLoaded();
    const int before = Gem;
    Gem = SaturatingAdd(Gem, change);
    Store().SetInt(StoreKey::SavedGem, Gem);
    // Gems have no part in flight, so the shown amounts equal the held ones.
    gemsChanged.Emit(BalanceChange{before, Gem, anim, before, Gem});
}

void Wallet::ChangeToken(int change, bool anim) {
    EnsureLoaded();
    const int before = TokenTalent;
    TokenTalent = SaturatingAdd(TokenTalent, change);
    Store().SetInt(StoreKey::SavedTokenTalent, TokenTalent);
    tokensChanged.Emit(BalanceChange{before, TokenTalent, anim, before, TokenTalent});
}

// Stores the balance as if `amount` were already paid, while Money stays the same and no signal
// goes out. It always starts from Money: with 100 held, presaving 10 and then 20 stores 120, not
// 130. The next ChangeMoney writes its own result over it, so paying the amount then does not
// count it twice.
void Wallet::PresaveMoney(int amount) {
    EnsureLoaded();
    Store().SetInt(StoreKey::SavedMoney, std::max(0, SaturatingAdd(Money, amount)));
}

void Wallet::PresaveGem(int amount) {
    EnsureLoaded();
    Store().SetInt(StoreKey::SavedGem, SaturatingAdd(Gem, amount));
}

void Wallet::AddReward(const GeneralReward& reward) {
    GetItemOfTypeID(static_cast<int>(reward.type), reward.count, reward.idSkin);
}

// Currencies use `quant` and ignore `id`; vehicles and skins do the reverse. A number outside the
// enum does nothing.
void Wallet::GetItemOfTypeID(int type, int quant, int id) {
    switch (static_cast<RewardType>(type)) {
        case RewardType::Money:
            ChangeMoney(quant, true);
            break;
        case RewardType::Gem:
            ChangeGem(quant, true);
            break;
        case RewardType::TokenTalent:
            ChangeToken(quant, true);
            break;
        // Ownership is stored here, so a reward granted while nothing about skins is awake is not lost.
        case RewardType::Vehicle:
            Store().SetBool(StoreKey::UnlockedVehicleId(id), true);
            cosmeticGranted.Emit(RewardType::Vehicle, id);
            break;
        case RewardType::Skin:
            Store().SetBool(StoreKey::UnlockedSkinId(id), true);
            cosmeticGranted.Emit(RewardType::Skin, id);
            break;
    }
}

int Wallet::GetPrice(int id) const {
    const ConfigPrice* prices = Find<ConfigPrice>();
    const PriceOfFood* p = prices ? prices->Find(id) : nullptr;
    // An item without a listed price costs 0.
    return p ? p->price : 0;
}

int Wallet::GetTotalPrice(const std::map<EItemId, int>& order) const {
    const ConfigPrice* prices = Find<ConfigPrice>();
    if (!prices) return 0;
    int total = 0;
    // Walks the price list rather than the order, so ordered items without a price add nothing.
    // Three items at 50 add 150; each product is widened to 64 bits and clamped before it joins
    // the total.
    for (const PriceOfFood& p : prices->listOfPrice) {
        auto it = order.find(p.idOfFood);
        if (it == order.end()) continue;
        total = SaturatingAdd(total, static_cast<int>(std::clamp<int64_t>(int64_t(p.price) * it->second,
                                                                          std::numeric_limits<int>::min(),
                                                                          std::numeric_limits<int>::max())));
    }
    return total;
}

std::string Wallet::GetNameOfFood(int id) const {
    const ConfigPrice* prices = Find<ConfigPrice>();
    const PriceOfFood* p = prices ? prices->Find(id) : nullptr;
    return p ? p->NameOfFood : std::string();
}

std::string Wallet::GetRewardIcon(int type, int) const {
    switch (static_cast<RewardType>(type)) {
        case RewardType::Money:
            return SpriteMoney;
        case RewardType::Gem:
            return SpriteGem;
        case RewardType::TokenTalent:
            return SpriteTokenTalent;
        case RewardType::Skin:
        case RewardType::Vehicle:
            break;  // the skins' owner knows their icons
    }
    return {};
}

// The index must fit both the enum, up to CapacityBonus, and the configured list, which may be
// shorter; otherwise the result is empty.
std::string Wallet::GetUniqueBuffSprite(int bonus) const {
    if (bonus < 0 || bonus > static_cast<int>(SkinUniqueBonus::CapacityBonus) ||
        bonus >= static_cast<int>(iconOfUniqueBuff.size()))
        return {};
    return iconOfUniqueBuff[static_cast<size_t>(bonus)];
}

void Wallet::SpawnFloorCleanCompleteFx(const engine::Vector3& at) {
    engine::Object* fx = ObjectPoolManager::Spawn(*world(), finishCleanFx);
    // Without an object from the pool, the effect is simply skipped.
    if (!fx) return;
    fx->transform.SetPosition(at);
    fx->transform.SetLocalEulerAngles(engine::Vector3(-90, 0, 0));
}
