/*
 * Tracks which skins and vehicles are owned and which are equipped, with the preference store as
 * the lasting record. Awake reads the equipped ids back, and the Change methods update the field
 * and, for vehicles only on request, the store. Ownership is not cached: the Check methods read
 * the store on each call.
 */
#pragma once
// Stand-in: the player subsystem fills this in; only what the foundation calls is here.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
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
    void Fields(engine::FieldVisitor& v) {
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
    // Static, so shared by the whole process: the first to wake holds it until destroyed, and a
    // copy already awake does not take over afterwards.
    static inline PlayerSkinManager* Instance = nullptr;
    std::vector<SkinStat> AllSkinStats;
    std::vector<SkinStat> AllVehiclesStats;
    int currentEquippedSkin = 0;
    // -1 is also what Awake falls back to when nothing is stored, which leaves 0 free as a real
    // id.
    int currentEquippedVehicle = -1;
    int changeVehicleCalls = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("AllSkinStats", AllSkinStats);
        v("AllVehiclesStats", AllVehiclesStats);
    }
    bool CheckUnlockedSkin(int id) const { return Store().GetBool(StoreKey::UnlockedSkinId(id)); }
    bool CheckUnlockedVehicle(int id) const { return Store().GetBool(StoreKey::UnlockedVehicleId(id)); }
    // Only records ownership; equipping is a separate ChangeSkin call.
    void UnlockSkin(int id, bool) { Store().SetBool(StoreKey::UnlockedSkinId(id), true); }
    void UnlockVehicle(int id, bool) { Store().SetBool(StoreKey::UnlockedVehicleId(id), true); }
    // Checks neither ownership nor range, so the caller must pass an id that fits.
    void ChangeSkin(int id, bool) {
        currentEquippedSkin = id;
        Store().SetInt(StoreKey::PlayerCurrentSkin, id);
    }

    // Without saveVehicle the change lasts only as long as this component. With 2 stored, changing
    // to 5 unsaved makes 5 current, but the next Awake reads 2 again.
    void ChangeVehicle(int id, bool, bool saveVehicle) {
        ++changeVehicleCalls;
        currentEquippedVehicle = id;
        if (saveVehicle) Store().SetInt(StoreKey::PlayerCurrentVehicle, id);
    }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
        currentEquippedSkin = Store().GetInt(StoreKey::PlayerCurrentSkin, 0);
        currentEquippedVehicle = Store().GetInt(StoreKey::PlayerCurrentVehicle, -1);
    }
    void OnDestroy() override {
        // Only the holder clears the pointer, so destroying a duplicate leaves it intact.
        if (Instance == this) Instance = nullptr;
    }

  private:
    engine::PreferenceStore& Store() const { return world()->store(); }
};
