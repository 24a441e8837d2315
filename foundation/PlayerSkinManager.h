#pragma once
// Stand-in: the player subsystem fills this in; only what the foundation calls is here.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"

// One skin or vehicle.
struct SkinStat {
    std::string iconSkin;
    std::string iconSkinSquare;
    void Fields(engine::FieldVisitor& v) {
        v("iconSkin", iconSkin);
        v("iconSkinSquare", iconSkinSquare);
    }
};

// What the player owns and wears.
class PlayerSkinManager : public engine::Component {
    SS_COMPONENT(PlayerSkinManager)
  public:
    static inline PlayerSkinManager* Instance = nullptr;
    std::vector<SkinStat> AllSkinStats;
    std::vector<SkinStat> AllVehiclesStats;
    int currentEquipiedSkin = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("AllSkinStats", AllSkinStats);
        v("AllVehiclesStats", AllVehiclesStats);
    }
    bool CheckUnlockedSkin(int id) const { return Store().GetBool(StoreKey::UnlockedSkinId(id)); }
    bool CheckUnlockedVehicle(int id) const { return Store().GetBool(StoreKey::UnlockedVehicleId(id)); }
    void UnlockSkin(int id, bool) { Store().SetBool(StoreKey::UnlockedSkinId(id), true); }
    void UnlockVehicle(int id, bool) { Store().SetBool(StoreKey::UnlockedVehicleId(id), true); }
    void ChangeSkin(int id, bool) {
        currentEquipiedSkin = id;
        Store().SetInt(StoreKey::PlayerCurrentSkin, id);
    }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
        currentEquipiedSkin = Store().GetInt(StoreKey::PlayerCurrentSkin, 0);
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

  private:
    static engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
};
