#pragma once
// Feature gates. Each reads the stored funding level of its map, not the live
// map controller, so a gate answers the same while another map is loaded.
#include <array>

#include "engine/core/Component.h"

class FeatureGates : public engine::Component {
    SS_COMPONENT(FeatureGates)
  public:

    static bool CheckUnlockSetting();
    static bool CheckUnlockSkillTree();
    static bool CheckUnlockVehicleTimeLimit();
    static bool CheckUnlockDailyTask();
    static bool CheckUnlockShop();
    static bool CheckUnlockLuckyWheel();
    static bool CheckUnlockSkin();
    static bool CheckUnlockMap();

    // The stored funding level of the gate's map is at least the gate's level.
    static bool Reached(const std::array<int, 2>& gate);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
