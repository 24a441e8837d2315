#pragma once
// Stand-in: the progression subsystem fills this in; only what the foundation calls is here.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class CleanBotRechargeDock;

// The funding progression of the loaded map.
class MapController : public engine::Component {
    SS_COMPONENT(MapController)
  public:
    static inline MapController* Instance = nullptr;
    int currentMap = 0;
    int baseMoneyPerPack = 100;
    int checkNoticeLaBanCalls = 0;
    int reloadLevelTextCalls = 0;
    CleanBotRechargeDock* cleanBotRechargeDock = nullptr;
    int unlockCleanBotCalls = 0;

    void Fields(engine::FieldVisitor& v) override { v("currentMap", currentMap); }
    // Bundles a pile shows for an amount: to the nearest whole number, halves to even.
    int GetMoneyPackCount(int money) const {
        if (baseMoneyPerPack <= 0) return 0;
        return static_cast<int>(std::nearbyint(static_cast<double>(money) / baseMoneyPerPack));
    }
    float baseTips = 1;
    // The map's base tip for a table: a whole number, halves to even.
    int GetTips(const engine::Component*) const { return static_cast<int>(std::nearbyint(baseTips)); }
    void CheckNoticeLaBan() { ++checkNoticeLaBanCalls; }
    void ReloadLevelText() { ++reloadLevelTextCalls; }
    void UnlockCleanBot() { ++unlockCleanBotCalls; }
    int focusUpgradeSectionCalls = 0;
    void FocusCameraUpgradeSection() { ++focusUpgradeSectionCalls; }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
