#include "bots/TaskGroupController.h"

#include <algorithm>
#include <string>

#include "bots/BotTask.h"
#include "bots/TaskManager.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "foundation/PrefabRegistry.h"
#include "progression/MapController.h"
#include "stations/StationRegistry.h"

void TaskGroupController::Fields(engine::FieldVisitor& v) {
    v("taskManagerLists", taskManagerLists);
    v("locationManagerLists", locationManagerLists);
}

void TaskGroupController::Awake() {
    if (!Instance) Instance = this;
    randCountArea = 0;
    for (StationRegistry* m : locationManagerLists)
        if (m) randCountArea += m->RandomRate;
    EnsureTaskManagers();
}

void TaskGroupController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TaskGroupController::EnsureTaskManagers() {
    if (taskManagerLists.size() >= locationManagerLists.size()) return;
    engine::World* world = gameObject()->world();
    if (!world) return;
    while (taskManagerLists.size() < locationManagerLists.size()) {
        const std::string name = "TaskManager" + std::to_string(taskManagerLists.size());
        engine::Object* o = world->CreateObject(name, &transform());
        taskManagerLists.push_back(o->AddComponent<TaskManager>());
    }
}

TaskManager* TaskGroupController::GetTaskManager(int idArea) {
    if (idArea < 0) return nullptr;
    const auto area = static_cast<size_t>(idArea);
    if (area >= taskManagerLists.size()) EnsureTaskManagers();  // an area registered after wake
    return area < taskManagerLists.size() ? taskManagerLists[area] : nullptr;
}

StationRegistry* TaskGroupController::GetLocationManager(int idArea) const {
    if (idArea < 0 || idArea >= static_cast<int>(locationManagerLists.size())) return nullptr;
    return locationManagerLists[static_cast<size_t>(idArea)];
}

bool TaskGroupController::AddTask(BotTask* task) {
    TaskManager* queue = task ? GetTaskManager(task->idArea) : nullptr;
    if (!queue) return false;
    queue->AddTask(task);
    return true;
}

int TaskGroupController::GetIdArea() {
    randCount = randCountArea;
    for (StationRegistry* m : locationManagerLists) {
        if (!m) continue;
        const float r = world()->random().Range(0.0f, randCount);
        randomValue = r;
        if (r <= 0) continue;
        if (r <= m->RandomRate) return m->idArea;
        randCount -= m->RandomRate;
    }
    return 0;
}

void TaskGroupController::InitAllLocation() {
    for (StationRegistry* m : locationManagerLists)
        if (m) m->DisableAllObjects();
}

bool TaskGroupController::AnyKitchenAvailable() {
    const int map = MapController::Instance ? MapController::Instance->currentMap : 0;
    engine::PreferenceStore& store = world()->store();
    const std::string key = StoreKey::HaveUnlockedAKitchenMap(map);
    if (store.GetBool(key, false)) return true;
    PrefabRegistry* tm = PrefabRegistry::Instance();
    if (!tm) return false;
    for (const PriceOfFood& dish : tm->thisMapPrice.listOfPrice) {
        for (StationRegistry* m : locationManagerLists) {
            if (!m || !m->HasKitchenFor(dish.idOfFood)) continue;
            store.SetBool(key, true);
            return true;
        }
    }
    return false;
}
