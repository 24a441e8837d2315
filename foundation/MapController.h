#pragma once
// Stand-in: the progression subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// The funding progression of the loaded map.
class MapController : public engine::Component {
    SS_COMPONENT(MapController)
  public:
    static inline MapController* Instance = nullptr;
    int currentMap = 0;
    int checkNoticeLaBanCalls = 0;
    int reloadLevelTextCalls = 0;

    void Fields(engine::FieldVisitor& v) override { v("currentMap", currentMap); }
    void CheckNoticeLaBan() { ++checkNoticeLaBanCalls; }
    void ReloadLevelText() { ++reloadLevelTextCalls; }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
