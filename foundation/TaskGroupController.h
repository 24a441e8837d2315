#pragma once
// Stand-in: the bots subsystem fills this in; only what the foundation calls is here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "stations/LocationManager.h"

// The registries and task queues of all areas, indexed by area number.
class TaskGroupController : public engine::Component {
    SS_COMPONENT(TaskGroupController)
  public:
    static inline TaskGroupController* Instance = nullptr;
    std::vector<LocationManager*> locationManagerLists;
    void Fields(engine::FieldVisitor& v) override { v("locationManagerLists", locationManagerLists); }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
