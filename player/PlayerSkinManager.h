#pragma once
// The player's skins and vehicles: the tables (names, how each is obtained,
// rarity, bonuses, the roadside pose of a vehicle), which are owned and which
// are worn (all stored), switching what the player wears and rides, the timed
// vehicle lend, the reward icons the popups show, and the skin a map's first
// visit dresses. Every grant of a skin or vehicle ends here, whether it comes
// through the wallet's rewards or straight from a feature (GrantSkin, GrantVehicle).
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ContextConnection.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"

class PlayerController;

// One bonus while worn.
struct SkinUniqueBonusEntry {
    SkinUniqueBonus uniqueBuff = SkinUniqueBonus::IncomeBonus;
    float uniqueBonus = 0;
    void Fields(engine::FieldVisitor& v) {
        v("uniqueBuff", uniqueBuff);
        v("uniqueBonus", uniqueBonus);
    }
};

// One skin or vehicle.
struct SkinStat {
    std::string iconSkin;
    std::string iconSkinSquare;
    SkinUniqueBonus uniqueBuffGlobal = SkinUniqueBonus::IncomeBonus;
    float uniqueBonusGlobal = 0;  // the collection bonus, counted while owned
    std::vector<SkinUniqueBonusEntry> listBuffs{};
    std::string modelOfSkin{};  // pool template: a character (skin) or a VehicleModel (vehicle)
    std::string nameSkin{};
    // Stored as its number; 3 also means owned from the start.
    TypeOfUnlockingSkinCondition condition = TypeOfUnlockingSkinCondition::Progress;
    std::string info{};  // completes the line that tells how to obtain it
    QualityType quality = QualityType::Common;
    engine::Vector3 localPositionTimeLimit{0};  // pose on the roadside pick-up
    engine::Vector3 localRotationTimeLimit{0};  // Euler degrees
    void Fields(engine::FieldVisitor& v) {
        v("nameSkin", nameSkin);
        v("uniqueBuffGlobal", uniqueBuffGlobal);
        v("uniqueBonusGlobal", uniqueBonusGlobal);
        v("listBuffs", listBuffs);
        v("modelOfSkin", modelOfSkin);
        v("condition", condition);
        v("info", info);
        v("quality", quality);
        v("iconSkin", iconSkin);
        v("iconSkinSquare", iconSkinSquare);
        v("localPositionTimeLimit", localPositionTimeLimit);
        v("localRotationTimeLimit", localRotationTimeLimit);
    }
    bool OwnedFromStart() const {
        return condition == TypeOfUnlockingSkinCondition::Unlocked || static_cast<int>(condition) == 3;
    }
};

// One weighted quality of the roadside vehicle draw.
struct SpawnVehicleLimitTimeCfg {
    QualityType quality = QualityType::Common;
    int RandomRate = 0;
    void Fields(engine::FieldVisitor& v) {
        v("quality", quality);
        v("RandomRate", RandomRate);
    }
};

// Which vehicle quality the roadside offers, by what the player rides now.
struct SpawnVehicleLimitTimeData {
    std::vector<SpawnVehicleLimitTimeCfg> rollsNoVehicle;
    std::vector<SpawnVehicleLimitTimeCfg> rollsCommonVehicle;
    std::vector<SpawnVehicleLimitTimeCfg> rollsRareVehicle;
    void Fields(engine::FieldVisitor& v) {
        v("rollsNoVehicle", rollsNoVehicle);
        v("rollsCommonVehicle", rollsCommonVehicle);
        v("rollsRareVehicle", rollsRareVehicle);
    }
};

// The skin and vehicle tables as a data file holds them.
struct SkinTables {
    std::vector<SkinStat> AllSkinStats;
    std::vector<SkinStat> AllVehiclesStats;
    SpawnVehicleLimitTimeData spawnVehicleLimitTimeData;
    std::string vehicleLimitTimeTemplate;
    void Fields(engine::FieldVisitor& v) {
        v("AllSkinStats", AllSkinStats);
        v("AllVehiclesStats", AllVehiclesStats);
        v("spawnVehicleLimitTimeData", spawnVehicleLimitTimeData);
        v("vehicleLimitTimeTemplate", vehicleLimitTimeTemplate);
    }
};

// What the player owns, wears and rides.
class PlayerSkinManager : public engine::Component {
    SS_COMPONENT(PlayerSkinManager)
  public:
    std::vector<SkinStat> AllSkinStats;
    std::vector<SkinStat> AllVehiclesStats;
    SpawnVehicleLimitTimeData spawnVehicleLimitTimeData;
    std::string vehicleLimitTimeTemplate;  // pool template of the roadside vehicle pick-up
    std::string skinDataAsset;             // data file of the tables ("Skins"); empty keeps the fields
    int currentEquippedSkin = 0;
    int currentEquippedVehicle = -1;

    // What is worn or ridden changed (the wardrobe and the HUD refresh).
    engine::Signal<> wornChanged;
    // A skin or vehicle became owned (its tile unlocks).
    engine::Signal<RewardType, int> ownedChanged;
    // A lent vehicle: started (its id), every frame (whole seconds left), ended.
    engine::Signal<int> lendStarted;
    engine::Signal<int> lendTicked;
    engine::Signal<> lendEnded;

    void Fields(engine::FieldVisitor& v) override;

    bool CheckUnlockedSkin(int id) const { return Store().GetBool(StoreKey::UnlockedSkinId(id)); }
    bool CheckUnlockedVehicle(int id) const { return Store().GetBool(StoreKey::UnlockedVehicleId(id)); }
    // Marks it owned once; with `updateStat` its collection bonus counts at once.
    void UnlockSkin(int id, bool updateStat);
    void UnlockVehicle(int id, bool updateStat);
    // What rewards (the lucky wheel, the funding pass, a map's unlock) call: owned, counted, shown.
    void GrantSkin(int id) { UnlockSkin(id, true); }
    void GrantVehicle(int id) { UnlockVehicle(id, true); }

    void ChangeSkin(int id, bool updateStat);
    // Rides vehicle `id` (none when negative). While a lend runs the lent vehicle is never stored.
    void ChangeVehicle(int id, bool updateStat, bool saveVehicle);
    // The wardrobe's choice of a vehicle: it ends a running lend, then rides and stores it.
    void ChooseVehicle(int id);
    // Lends vehicle `idVehicle` for `duration` seconds, then puts back what was ridden before.
    void ChangeVehicleTimeLimit(float duration, int idVehicle);
    bool IsLending() const { return lending_; }
    int LentVehicle() const { return lending_ ? lentVehicle_ : -1; }
    float LendSecondsLeft() const { return lending_ ? lendLeft_ : 0.0f; }

    // Dresses a player that just appeared (a map loaded) in what is worn and ridden.
    void DressPlayer();
    // Shows a skin and a vehicle (-1 none) on the player without wearing them (the
    // wardrobe's preview); EndPreview puts back what is worn.
    void Preview(int skin, int vehicle);
    void EndPreview();

    const SkinStat* Skin(int id) const { return At(AllSkinStats, id); }
    const SkinStat* Vehicle(int id) const { return At(AllVehiclesStats, id); }
    // The quality of the ridden vehicle; false when none is ridden.
    bool RiddenQuality(QualityType& quality) const;
    // The worn bonuses of one item, summed by kind (percent, percent, weight units).
    static void SumBuffs(const SkinStat& stat, float& income, float& speed, float& capacity);

    // The icon of a skin or vehicle reward; empty for other kinds or an unknown id.
    std::string GetRewardIcon(RewardType type, int id) const {
        if (type == RewardType::Skin) return IconOf(AllSkinStats, id).iconSkin;
        if (type == RewardType::Vehicle) return IconOf(AllVehiclesStats, id).iconSkin;
        return {};
    }
    std::string GetSkinSquareIcon(int id) const { return IconOf(AllSkinStats, id).iconSkinSquare; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { context()->Withdraw(this); }

  private:
    engine::PreferenceStore& Store() const { return world()->store(); }
    PlayerController* Player() const;
    static const SkinStat* At(const std::vector<SkinStat>& list, int id) {
        return id >= 0 && id < static_cast<int>(list.size()) ? &list[static_cast<size_t>(id)] : nullptr;
    }
    static const SkinStat& IconOf(const std::vector<SkinStat>& list, int id) {
        static const SkinStat none;
        const SkinStat* s = At(list, id);
        return s ? *s : none;
    }
    void LoadTables();
    void WatchMaps();
    void MountOnPlayer(int vehicle) const;
    // The worn and owned bonuses recomputed, and the player's numbers with them.
    void RefreshStats(bool collection) const;
    void EndLend();
    void DressFirstVisit(const MapConfig& map);
    ContextConnection<MapManager, int, const MapConfig&> firstVisitWatch_;
    ContextConnection<Wallet, RewardType, int> grantWatch_;
    bool lending_ = false;
    int lentVehicle_ = -1;
    int vehicleBeforeLend_ = -1;
    float lendLeft_ = 0;
    int lendShown_ = -1;  // the whole seconds last raised
};
