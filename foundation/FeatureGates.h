#pragma once
// Feature gates. Each reads the stored funding level of its map, not the live
// map controller, so a gate answers the same while another map is loaded.
#include <array>

#include "engine/core/Component.h"
#include "engine/store/PreferenceStore.h"

class FeatureGates : public engine::Component {
    SS_COMPONENT(FeatureGates)
  public:
    static bool CheckUnlockSetting(const engine::PreferenceStore& store);
    static bool CheckUnlockSkillTree(const engine::PreferenceStore& store);
    static bool CheckUnlockVehicleTimeLimit(const engine::PreferenceStore& store);
    static bool CheckUnlockDailyTask(const engine::PreferenceStore& store);
    static bool CheckUnlockShop(const engine::PreferenceStore& store);
    static bool CheckUnlockLuckyWheel(const engine::PreferenceStore& store);
    static bool CheckUnlockSkin(const engine::PreferenceStore& store);
    static bool CheckUnlockMap(const engine::PreferenceStore& store);

    // The stored funding level of the gate's map is at least the gate's level.
    static bool Reached(const engine::PreferenceStore& store, const std::array<int, 2>& gate);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
