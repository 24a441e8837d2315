/*
 * Keeps track of which skins and vehicles are owned and which are in use, and carries each choice
 * to the player's body, the stats and the listeners. Ownership and the current choice live in the
 * store, while models and buffs come from the tables loaded in Awake. The change methods record
 * the choice first, then update the body and stats, and signal last. A timed lend sits on top:
 * Update counts it down, and its end puts the earlier vehicle back.
 */
#include "player/PlayerSkinManager.h"

#include <cmath>

#include "data/DataLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "player/PlayerController.h"
#include "player/PlayerStatManager.h"

void PlayerSkinManager::Fields(engine::FieldVisitor& v) {
    v("AllSkinStats", AllSkinStats);
    v("AllVehiclesStats", AllVehiclesStats);
    v("spawnVehicleLimitTimeData", spawnVehicleLimitTimeData);
    v("vehicleLimitTimeTemplate", vehicleLimitTimeTemplate);
    v("skinDataAsset", skinDataAsset);
}

void PlayerSkinManager::Awake() {
    // Checked before Provide, since afterwards the context would no longer be empty. A later
    // manager still loads its tables and choices, but connects no watches.
    const bool first = !context()->Get<PlayerSkinManager>();
    if (first) context()->Provide(this);
    // Must come before the loops below, which walk the loaded tables.
    LoadTables();
    currentEquippedSkin = Store().GetInt(StoreKey::PlayerCurrentSkin, 0);
    currentEquippedVehicle = Store().GetInt(StoreKey::PlayerCurrentVehicle, -1);
    for (size_t i = 0; i < AllSkinStats.size(); ++i)
        if (AllSkinStats[i].OwnedFromStart()) UnlockSkin(static_cast<int>(i), false);
    // Runs before the ownership check below, so a stored vehicle that is owned from the start
    // passes it. On later launches UnlockVehicle finds the stored flag and returns without a
    // signal.
    for (size_t i = 0; i < AllVehiclesStats.size(); ++i)
        if (AllVehiclesStats[i].OwnedFromStart()) UnlockVehicle(static_cast<int>(i), false);
    // A stored vehicle that is not owned (an old lend, a lost reward) is none.
    if (currentEquippedVehicle >= 0 && !CheckUnlockedVehicle(currentEquippedVehicle))
        currentEquippedVehicle = -1;
    if (!first) return;
    WatchMaps();
    // The wallet stores what a reward unlocks; its bonus and tile follow here.
    if (Wallet* wallet = Find<Wallet>())
        grantWatch_.Connect(*context(), *wallet, wallet->cosmeticGranted, [this](RewardType type, int id) {
            RefreshStats(true);
            ownedChanged.Emit(type, id);
        });
}

void PlayerSkinManager::Start() {
    WatchMaps();  // the base scene's map list wakes after this
}

void PlayerSkinManager::WatchMaps() {
    // The first visit of a map dresses its skin reward, unless another skin is worn.
    MapManager* maps = Find<MapManager>();
    // Called from both Awake and Start. The connected() test keeps a second call from dressing a
    // first visit twice.
    if (!maps || firstVisitWatch_.connected() || context()->Get<PlayerSkinManager>() != this) return;
    firstVisitWatch_.Connect(*context(), *maps, maps->mapFirstVisited,
                             [this](int, const MapConfig& map) { DressFirstVisit(map); });
}

void PlayerSkinManager::LoadTables() {
    // Without an asset name the tables set through Fields stay in use. They also stay after a
    // failed load, because the asset is read into a local copy first.
    if (skinDataAsset.empty()) return;
    SkinTables tables;
    std::string error;
    if (!data::LoadDataAsset(data::DataAssetPath(world()->options().assetRoot, skinDataAsset), tables,
                             error)) {
        engine::Log::Error(error);
        return;
    }
    AllSkinStats = std::move(tables.AllSkinStats);
    AllVehiclesStats = std::move(tables.AllVehiclesStats);
    spawnVehicleLimitTimeData = std::move(tables.spawnVehicleLimitTimeData);
    vehicleLimitTimeTemplate = std::move(tables.vehicleLimitTimeTemplate);
}

PlayerController* PlayerSkinManager::Player() const {
    return Find<PlayerController>();
}

// `collection` is true where the owned set has changed and false where only the worn skin or
// vehicle has.
void PlayerSkinManager::RefreshStats(bool collection) const {
    PlayerStatManager* stats = Find<PlayerStatManager>();
    if (!stats) return;
    if (collection) stats->HandleBuffGlobal();
    stats->UpdateSkinBuff();
    stats->UpdatePlayerStat();
}

// --- owning

void PlayerSkinManager::UnlockSkin(int id, bool updateStat) {
    // Already owned means no write and no signal, so ownedChanged is not repeated from here for
    // the same skin.
    if (CheckUnlockedSkin(id)) return;
    Store().SetBool(StoreKey::UnlockedSkinId(id), true);
    if (updateStat) RefreshStats(true);
    ownedChanged.Emit(RewardType::Skin, id);
}

void PlayerSkinManager::UnlockVehicle(int id, bool updateStat) {
    if (CheckUnlockedVehicle(id)) return;
    Store().SetBool(StoreKey::UnlockedVehicleId(id), true);
    if (updateStat) RefreshStats(true);
    ownedChanged.Emit(RewardType::Vehicle, id);
}

// --- wearing and riding

void PlayerSkinManager::ChangeSkin(int id, bool updateStat) {
    // An id without a table entry or model name is still stored and announced; only the body stays
    // as it was.
    currentEquippedSkin = id;
    Store().SetInt(StoreKey::PlayerCurrentSkin, id);
    const SkinStat* skin = Skin(id);
    // The player re-mounts what it rides on the new body.
    if (PlayerController* player = Player(); player && skin && !skin->modelOfSkin.empty())
        player->SwitchSkin(skin->modelOfSkin);
    if (updateStat) RefreshStats(false);
    wornChanged.Emit();
}

void PlayerSkinManager::ChangeVehicle(int id, bool updateStat, bool saveVehicle) {
    // Any negative id becomes -1, which means no vehicle and leads MountOnPlayer to dismount.
    currentEquippedVehicle = id < 0 ? -1 : id;
    // A lent vehicle is never what the save rides: a closed game comes back on the player's own.
    if (saveVehicle && !(lending_ && currentEquippedVehicle == lentVehicle_))
        Store().SetInt(StoreKey::PlayerCurrentVehicle, currentEquippedVehicle);
    MountOnPlayer(currentEquippedVehicle);
    if (updateStat) RefreshStats(false);
    wornChanged.Emit();
}

void PlayerSkinManager::MountOnPlayer(int vehicle) const {
    PlayerController* player = Player();
    // During cleaning the body is left alone, though ChangeVehicle still records, saves and
    // announces the choice.
    if (!player || player->cleaning) return;
    const SkinStat* v = Vehicle(vehicle);
    if (v && !v->modelOfSkin.empty())
        player->SwitchVehicle(v->modelOfSkin);
    else
        player->DismountVehicle();
}

void PlayerSkinManager::ChooseVehicle(int id) {
    if (lending_) {
        // Cleared before ChangeVehicle, so even picking the lent vehicle itself is saved. The
        // vehicle from before the lend is not put back.
        lending_ = false;
        lendEnded.Emit();
    }
    ChangeVehicle(id, true, true);
}

// Touches only the body, not the store, stats or signals, which is why EndPreview can use it to
// undo a preview.
void PlayerSkinManager::DressPlayer() {
    const SkinStat* skin = Skin(currentEquippedSkin);
    PlayerController* player = Player();
    if (!player) return;
    if (skin && !skin->modelOfSkin.empty())
        player->SwitchSkin(skin->modelOfSkin);  // re-mounts the vehicle
    else
        MountOnPlayer(currentEquippedVehicle);
}

bool PlayerSkinManager::RiddenQuality(QualityType& quality) const {
    const SkinStat* v = Vehicle(currentEquippedVehicle);
    // `quality` is left untouched when nothing is ridden, so callers must check the result.
    if (!v) return false;
    quality = v->quality;
    return true;
}

void PlayerSkinManager::SumBuffs(const SkinStat& stat, float& income, float& speed, float& capacity) {
    // The outputs are reset here, so they hold the sums of this one stat. Entries of the same kind
    // add up: speed bonuses of 5 and 10 give 15.
    income = speed = capacity = 0;
    for (const SkinUniqueBonusEntry& b : stat.listBuffs) switch (b.uniqueBuff) {
            case SkinUniqueBonus::IncomeBonus:
                income += b.uniqueBonus;
                break;
            case SkinUniqueBonus::SpeedBonus:
                speed += b.uniqueBonus;
                break;
            case SkinUniqueBonus::CapacityBonus:
                capacity += b.uniqueBonus;
                break;
        }
}

// --- the wardrobe's preview

void PlayerSkinManager::Preview(int skin, int vehicle) {
    PlayerController* player = Player();
    if (!player) return;
    const SkinStat* s = Skin(skin);
    if (s && !s->modelOfSkin.empty()) player->SwitchSkin(s->modelOfSkin);
    // Mounted after the skin switch, which re-mounts a vehicle itself; the previewed one must be
    // the last. The worn ids stay unchanged.
    MountOnPlayer(vehicle);
}

void PlayerSkinManager::EndPreview() {
    DressPlayer();
}

// --- the lend

void PlayerSkinManager::ChangeVehicleTimeLimit(float duration, int idVehicle) {
    if (!Vehicle(idVehicle)) return;
    // A lend started during another keeps the first fallback: riding 1, lent 3, then lent 4 still
    // returns to 1.
    const int before = lending_ ? vehicleBeforeLend_ : currentEquippedVehicle;
    lending_ = true;
    lentVehicle_ = idVehicle;
    vehicleBeforeLend_ = before;
    lendLeft_ = duration;
    // The countdown never shows -1, so the first Update of the lend always sends a tick unless the
    // lend ends there.
    lendShown_ = -1;
    lendStarted.Emit(idVehicle);
    // Passes false for saving, so the store keeps the earlier vehicle throughout the lend.
    ChangeVehicle(idVehicle, true, false);
}

void PlayerSkinManager::Update() {
    if (!lending_) return;
    lendLeft_ -= world()->time().deltaTime;
    if (lendLeft_ < 0) {
        EndLend();
        return;
    }
    // Cut down to whole seconds and sent only when the number changes: 9.98 left shows 9, and 0
    // shows during the last second.
    const int whole = static_cast<int>(lendLeft_);
    if (whole != lendShown_) {
        lendShown_ = whole;
        lendTicked.Emit(whole);
    }
}

void PlayerSkinManager::EndLend() {
    // Cleared first, so ChangeVehicle treats the restored vehicle as an ordinary choice and saves
    // it.
    lending_ = false;
    lentVehicle_ = -1;
    lendEnded.Emit();
    ChangeVehicle(vehicleBeforeLend_, true, true);
}

void PlayerSkinManager::DressFirstVisit(const MapConfig& map) {
    // Skin 0 counts as wearing no other skin.
    if (currentEquippedSkin != 0) return;
    int skin = 0;
    for (const GeneralReward& r : map.rewardUnlock)
        if (r.type == RewardType::Skin) {
            // The first skin in the reward list wins. Without one, skin 0 is applied again, with
            // its store write and signal.
            skin = r.idSkin;
            break;
        }
    ChangeSkin(skin, true);
}
