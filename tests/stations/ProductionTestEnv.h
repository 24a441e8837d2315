#pragma once
// The stations world with the production fixtures as its assets and the
// small production map loaded; helpers to hand goods to a station directly.
#include <string>

#include "StationsTestEnv.h"
#include "bots/BotTask.h"
#include "bots/TaskGroupController.h"
#include "bots/TaskManager.h"
#include "engine/core/Object.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/Item.h"
#include "support/GameWorld.h"

namespace productiontest {

inline std::string Assets() {
    return stationstest::Assets() + "/production";
}

class Env : public stationstest::Env {
  protected:
    void SetUp() override {
        stationstest::Env::SetUp();
        world.reset();
        MakeWorld(Assets());
    }

    void TearDown() override {
        if (world->context().Get<TaskGroupController>())
            for (BotTask* t : Posted()) BotTask::Release(t);
        stationstest::Env::TearDown();
    }

    void LoadMap(const char* name) {
        std::string error;
        const std::string text = stationstest::ReadFile(Assets() + "/maps/" + name + ".json");
        ASSERT_TRUE(world->LoadSceneFromJson(name, text, &error)) << error;
        // These tests read tasks as stations post them: the queue does not age them here.
        if (world->context().Get<TaskGroupController>())
            if (TaskManager* q = world->context().Get<TaskGroupController>()->GetTaskManager(0))
                q->TimeUpPriorityTask = 1e9f;
        Tick();
    }

    Item* NewItem(const char* prefab) {
        engine::Object* o = ObjectPoolManager::Spawn(*world, prefab);
        return o ? o->GetComponent<Item>() : nullptr;
    }
    // Puts `count` items of `prefab` into the station's pool for their kind, landed.
    void Supply(Station* station, const char* prefab, int count) {
        for (int i = 0; i < count; ++i) {
            Item* item = NewItem(prefab);
            ASSERT_NE(item, nullptr) << prefab;
            station->AddItem(item);
            item->transform().SetPosition(station->GetInputItemLocation(item));
        }
    }
    // The task doing the open job `job`; null when there is none.
    BotTask* TaskOf(JobHandle job) { return world->context().Get<TaskGroupController>()->TaskOf(job); }
    std::vector<BotTask*>& Posted() {
        return world->context().Get<TaskGroupController>()->GetTaskManager(0)->tasks;
    }
};

}  // namespace productiontest
