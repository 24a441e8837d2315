#pragma once
// Stand-in: the bots subsystem fills this in; only what the foundation calls is here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "stations/LocationManager.h"

class BotTask;

// The registries and task queues of all areas, indexed by area number.
class TaskGroupController : public engine::Component {
    SS_COMPONENT(TaskGroupController)
  public:
    static inline TaskGroupController* Instance = nullptr;
    std::vector<LocationManager*> locationManagerLists;
    // Staff tasks stations posted, oldest first, until the staff queues of each area take them.
    std::vector<BotTask*> postedTasks;
    void Fields(engine::FieldVisitor& v) override { v("locationManagerLists", locationManagerLists); }

    // The registry of area `idArea`; null when there is none.
    LocationManager* GetLocationManager(int idArea) const {
        if (idArea < 0 || idArea >= static_cast<int>(locationManagerLists.size())) return nullptr;
        return locationManagerLists[static_cast<size_t>(idArea)];
    }
    void AddTask(BotTask* task) {
        if (task) postedTasks.push_back(task);
    }

  protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
