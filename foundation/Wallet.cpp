#include "foundation/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/ConfigPrice.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "progression/MapController.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "player/PlayerController.h"
#include "foundation/PlayerSkinManager.h"
#include "player/PlayerStatManager.h"
#include "foundation/PopUpShop.h"
#include "progression/PopupMap.h"
#include "foundation/StoreKey.h"
#include "bots/StaffRoom.h"
#include "bots/TaskGroupController.h"
#include "foundation/PrefabRegistry.h"
#include "ui/UIController.h"

engine::PreferenceStore& Wallet::Store() const {
    return world()->store();
}

namespace {

constexpr float kCountSeconds = 0.5f;

void Count(FxNumber* fx, int from, int to) {
    if (fx) fx->SetValueFx(from, to, kCountSeconds);
}

const std::string& IconOf(const std::vector<SkinStat>& list, int id) {
    static const std::string none;
    if (id < 0 || id >= static_cast<int>(list.size())) return none;
    return list[static_cast<size_t>(id)].iconSkin;
}

}  // namespace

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

int Wallet::SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Wallet::Awake() {
    if (!Instance) Instance = this;
}

void Wallet::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Wallet::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Money = Store().GetInt(StoreKey::SavedMoney, InitialMoney);
    Gem = Store().GetInt(StoreKey::SavedGem, 0);
    TokenTalent = Store().GetInt(StoreKey::SavedTokenTalent, 0);
}

void Wallet::Start() {
    EnsureLoaded();
    // Written back at once so the first-start money is stored.
    Store().SetInt(StoreKey::SavedMoney, Money);
    Store().SetInt(StoreKey::SavedGem, Gem);
    Store().SetInt(StoreKey::SavedTokenTalent, TokenTalent);
    if (UIController* ui = UIController::Instance) {
        ui->ChangeTextMoney(Money);
        ui->ChangeTextGem(Gem);
        ui->ChangeTextToken(TokenTalent);
    }
    if (PlayerStatManager::Instance) PlayerStatManager::Instance->CheckNotice();
}

void Wallet::RefreshNotices(bool buildNotice) {
    if (buildNotice && MapController::Instance) MapController::Instance->CheckCompassNotice();
    if (TaskGroupController* tg = TaskGroupController::Instance) {
        if (!tg->locationManagerLists.empty() && tg->locationManagerLists[0] &&
            tg->locationManagerLists[0]->staffRoom)
            tg->locationManagerLists[0]->staffRoom->CheckNotice();
    }
}

void Wallet::ChangeMoney(int change, bool anim) {
    EnsureLoaded();
    const int before = Money;
    Money = std::max(0, SaturatingAdd(Money, change));
    Store().SetInt(StoreKey::SavedMoney, Money);
    UIController* ui = UIController::Instance;
    if (anim) {
        // Counts from what was held, which is Money - change unless the debit was clamped.
        if (ui) Count(ui->fxNumberMoney, before, Money);
        MapManager* mm = MapManager::instance;
        if (mm && mm->popupMap && mm->popupMap->IsOpen()) Count(mm->popupMap->fxMoneyCurrent, before, Money);
    } else if (ui) {
        ui->ChangeTextMoney(Money);
    }
    RefreshNotices(true);
}

void Wallet::ChangeGem(int change, bool anim) {
    EnsureLoaded();
    const int before = Gem;
    Gem = SaturatingAdd(Gem, change);
    Store().SetInt(StoreKey::SavedGem, Gem);
    if (UIController* ui = UIController::Instance) {
        if (anim)
            Count(ui->fxNumberGem, before, Gem);
        else
            ui->ChangeTextGem(Gem);
        if (ui->popupShop && ui->popupShop->IsOpen()) ui->popupShop->InitMoneyPack();
    }
    RefreshNotices(false);
}

void Wallet::ChangeToken(int change, bool anim) {
    EnsureLoaded();
    const int before = TokenTalent;
    TokenTalent = SaturatingAdd(TokenTalent, change);
    Store().SetInt(StoreKey::SavedTokenTalent, TokenTalent);
    if (UIController* ui = UIController::Instance) {
        if (anim)
            Count(ui->fxNumberToken, before, TokenTalent);
        else
            ui->ChangeTextToken(TokenTalent);
    }
    if (PlayerStatManager::Instance) PlayerStatManager::Instance->CheckNotice();
}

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
        // Without a skin manager awake (rewards granted while the base scene wakes) the
        // ownership is stored directly, so the reward is not lost.
        case RewardType::Vehicle:
            if (PlayerSkinManager::Instance)
                PlayerSkinManager::Instance->UnlockVehicle(id, true);
            else
                Store().SetBool(StoreKey::UnlockedVehicleId(id), true);
            break;
        case RewardType::Skin:
            if (PlayerSkinManager::Instance)
                PlayerSkinManager::Instance->UnlockSkin(id, true);
            else
                Store().SetBool(StoreKey::UnlockedSkinId(id), true);
            break;
    }
}

int Wallet::GetPrice(int id) const {
    PrefabRegistry* tm = PrefabRegistry::Instance();
    const PriceOfFood* p = tm ? tm->thisMapPrice.Find(id) : nullptr;
    return p ? p->price : 0;
}

int Wallet::GetTotalPrice(const std::map<EItemId, int>& order) const {
    PrefabRegistry* tm = PrefabRegistry::Instance();
    if (!tm) return 0;
    int total = 0;
    for (const PriceOfFood& p : tm->thisMapPrice.listOfPrice) {
        auto it = order.find(p.idOfFood);
        if (it == order.end()) continue;
        total = SaturatingAdd(total, static_cast<int>(std::clamp<int64_t>(int64_t(p.price) * it->second,
                                                                          std::numeric_limits<int>::min(),
                                                                          std::numeric_limits<int>::max())));
    }
    return total;
}

std::string Wallet::GetNameOfFood(int id) const {
    PrefabRegistry* tm = PrefabRegistry::Instance();
    const PriceOfFood* p = tm ? tm->thisMapPrice.Find(id) : nullptr;
    return p ? p->NameOfFood : std::string();
}

std::string Wallet::GetRewardIcon(int type, int idSkin) const {
    switch (static_cast<RewardType>(type)) {
        case RewardType::Money:
            return SpriteMoney;
        case RewardType::Gem:
            return SpriteGem;
        case RewardType::TokenTalent:
            return SpriteTokenTalent;
        case RewardType::Skin:
            return PlayerSkinManager::Instance ? IconOf(PlayerSkinManager::Instance->AllSkinStats, idSkin)
                                               : "";
        case RewardType::Vehicle:
            return PlayerSkinManager::Instance ? IconOf(PlayerSkinManager::Instance->AllVehiclesStats, idSkin)
                                               : "";
    }
    return {};
}

std::string Wallet::GetSkinSquareIcon(int id) const {
    PlayerSkinManager* sm = PlayerSkinManager::Instance;
    if (!sm || id < 0 || id >= static_cast<int>(sm->AllSkinStats.size())) return {};
    return sm->AllSkinStats[static_cast<size_t>(id)].iconSkinSquare;
}

std::string Wallet::GetUniqueBuffSprite(int bonus) const {
    if (bonus < 0 || bonus > static_cast<int>(SkinUniqueBonus::CapacityBonus) ||
        bonus >= static_cast<int>(iconOfUniqueBuff.size()))
        return {};
    return iconOfUniqueBuff[static_cast<size_t>(bonus)];
}

void Wallet::SpawnFloorCleanCompleteFx() {
    engine::Object* fx = ObjectPoolManager::Spawn(*world(), finishCleanFx);
    if (!fx) return;
    if (PlayerController::instance)
        fx->transform.SetPosition(PlayerController::instance->transform().position());
    fx->transform.SetLocalEulerAngles(engine::Vector3(-90, 0, 0));
}
