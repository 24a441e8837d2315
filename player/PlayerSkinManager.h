#pragma once
// The player's skins and vehicles: their bonuses (which the stat manager adds
// up), which are owned and which are worn (all stored), the reward icons the
// popups show, and the skin a map's first visit dresses.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ContextConnection.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"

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
    float uniqueBonusGlobal = 0;
    std::vector<SkinUniqueBonusEntry> listBuffs{};
    std::string modelOfSkin{};
    TypeOfUnlockingSkinCondition condition = TypeOfUnlockingSkinCondition::Unlocked;  // how it is won
    void Fields(engine::FieldVisitor& v) {
        v("condition", condition);
        v("uniqueBuffGlobal", uniqueBuffGlobal);
        v("uniqueBonusGlobal", uniqueBonusGlobal);
        v("listBuffs", listBuffs);
        v("modelOfSkin", modelOfSkin);
        v("iconSkin", iconSkin);
        v("iconSkinSquare", iconSkinSquare);
    }
};

// What the player owns and wears.
class PlayerSkinManager : public engine::Component {
    SS_COMPONENT(PlayerSkinManager)
  public:
    std::vector<SkinStat> AllSkinStats;
    std::vector<SkinStat> AllVehiclesStats;
    int currentEquippedSkin = 0;
    int currentEquippedVehicle = -1;

    void Fields(engine::FieldVisitor& v) override {
        v("AllSkinStats", AllSkinStats);
        v("AllVehiclesStats", AllVehiclesStats);
    }
    bool CheckUnlockedSkin(int id) const { return Store().GetBool(StoreKey::UnlockedSkinId(id)); }
    bool CheckUnlockedVehicle(int id) const { return Store().GetBool(StoreKey::UnlockedVehicleId(id)); }
    void UnlockSkin(int id, bool) { Store().SetBool(StoreKey::UnlockedSkinId(id), true); }
    void UnlockVehicle(int id, bool) { Store().SetBool(StoreKey::UnlockedVehicleId(id), true); }
    void ChangeSkin(int id, bool) {
        currentEquippedSkin = id;
        Store().SetInt(StoreKey::PlayerCurrentSkin, id);
    }

    // The icon of a skin or vehicle reward; empty for other kinds or an unknown id.
    std::string GetRewardIcon(RewardType type, int id) const {
        if (type == RewardType::Skin) return IconOf(AllSkinStats, id).iconSkin;
        if (type == RewardType::Vehicle) return IconOf(AllVehiclesStats, id).iconSkin;
        return {};
    }
    std::string GetSkinSquareIcon(int id) const { return IconOf(AllSkinStats, id).iconSkinSquare; }

    void ChangeVehicle(int id, bool, bool saveVehicle) {
        currentEquippedVehicle = id;
        if (saveVehicle) Store().SetInt(StoreKey::PlayerCurrentVehicle, id);
    }

  protected:
    void Awake() override {
        if (!context()->Get<PlayerSkinManager>()) context()->Provide(this);
        currentEquippedSkin = Store().GetInt(StoreKey::PlayerCurrentSkin, 0);
        currentEquippedVehicle = Store().GetInt(StoreKey::PlayerCurrentVehicle, -1);
        // The first visit of a map dresses its skin reward, unless another skin is worn.
        if (MapManager* maps = Find<MapManager>(); maps && context()->Get<PlayerSkinManager>() == this)
            firstVisitWatch_.Connect(*context(), *maps, maps->mapFirstVisited,
                                     [this](int, const MapConfig& map) { DressFirstVisit(map); });
    }
    void OnDestroy() override { context()->Withdraw(this); }

  private:
    engine::PreferenceStore& Store() const { return world()->store(); }
    static const SkinStat& IconOf(const std::vector<SkinStat>& list, int id) {
        static const SkinStat none;
        return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)] : none;
    }
    void DressFirstVisit(const MapConfig& map) {
        if (currentEquippedSkin != 0) return;
        int skin = 0;
        for (const GeneralReward& r : map.rewardUnlock)
            if (r.type == RewardType::Skin) {
                skin = r.idSkin;
                break;
            }
        ChangeSkin(skin, true);
    }
    ContextConnection<MapManager, int, const MapConfig&> firstVisitWatch_;
};
