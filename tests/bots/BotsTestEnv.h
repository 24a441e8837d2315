#pragma once
// A world with navigation, physics and tweens, the small bots test map, and a
// robot that runs its task the way staff do (cancelled tasks go back to a list).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bots/BotController.h"
#include "bots/BotTask.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "sim/Boot.h"
#include "stations/Item.h"
#include "stations/Station.h"
#include "support/GameWorld.h"
#include "support/TestFiles.h"

namespace botstest {

// Runs its task like a staff robot; a cancelled task is reset and kept in `givenBack`.
class TestBot : public BotController {
    SS_COMPONENT(TestBot)
  public:
    bool matching = false;
    int cancels = 0;
    int tasksDone = 0;
    std::vector<BotTask*> givenBack;

    void HandleTask() override {
        if (CurTask && StepCurrentTask(matching)) {
            ++tasksDone;
            DropTask();
        }
    }
    void CancelTask() override {
        ++cancels;
        if (CurTask && CurTask->CanBackTask) {
            CurTask->BackTask();
            givenBack.push_back(CurTask);
        } else {
            BotTask::Release(CurTask);
        }
        CurAction = nullptr;
        CurTask = nullptr;
    }
};

// A station that remembers the job it posted and hears when it ends.
class PostingStation : public Station {
    SS_COMPONENT(PostingStation)
  public:
    JobHandle posted;
    int completions = 0;
    void OnJobEnded(JobHandle job) override {
        if (job == posted) posted = {};
        ++completions;
    }
};

inline std::string Assets() {
    return testfiles::FixtureDir("bots");
}
using testfiles::ReadFile;

class Env : public testing::Test {
  protected:
    void SetUp() override {
        store = gameworld::FreshStore();
        gameworld::RegisterComponents();
        world = gameworld::Make(Assets());
        world->SetStore(store);
        world->random().Seed(11);
    }
    void TearDown() override { world.reset(); }

    // The world's task pool: the tasks a test builds come from it.
    BotTaskPool& Tasks() { return BotTaskPool::Of(*world); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
    }
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Ticks until `done` holds, at most `seconds`; true when it did.
    template <class F>
    bool TickUntil(F done, float seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }

    void LoadMap() {
        std::string error;
        ASSERT_TRUE(world->LoadSceneFromJson("BotsTest", ReadFile(Assets() + "/maps/BotsTest.json"), &error))
            << error;
        Tick();
        store_ = Find<Station>("Store");
        ASSERT_NE(store_, nullptr);
    }
    template <class T>
    T* Find(const char* path) {
        engine::Object* o = world->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // A walking robot with an animator model and a carry anchor.
    template <class T = TestBot>
    T* MakeBot(const char* name, engine::Vector3 pos, UnitType type = UnitType::Staff) {
        engine::Object* o = world->CreateObject(name);
        o->transform.SetPosition(pos);
        o->AddComponent<engine::NavAgent>();
        engine::Object* model = world->CreateObject("Model", &o->transform);
        auto* anim = model->AddComponent<engine::Animator>();
        for (const char* b : {"Walking", "Carrying", "SitDown", "Eating", "LieDown", "Dancing", "Swim",
                              "HasSwimRing", "isCleaning"})
            anim->AddParameter(b, engine::AnimatorParameterType::Bool);
        for (const char* t : {"EatingTrigger", "SwimTrigger", "DancingTrigger1", "DancingTrigger2",
                              "DancingTrigger3", "Harvest"})
            anim->AddParameter(t, engine::AnimatorParameterType::Trigger);
        model->AddComponent<UnitModel>();
        world->CreateObject("hipMount", &model->transform);
        engine::Object* carry = world->CreateObject("Carry", &o->transform);
        carry->transform.SetLocalPosition(engine::Vector3(0, 1, 0.5f));
        T* b = o->AddComponent<T>();
        b->unitType = type;
        b->ContainerCarry = &carry->transform;
        b->MaximumCarry = 10;
        b->baseCarry = 10;
        return b;
    }
    Item* MakeItem(const char* prefab) {
        engine::Object* o = world->Instantiate(prefab);
        return o ? o->GetComponent<Item>() : nullptr;
    }
    // Puts `n` items of `prefab` on the store's output stack.
    void StockStore(const char* prefab, int n) {
        for (int i = 0; i < n; ++i) {
            Item* item = MakeItem(prefab);
            ASSERT_NE(item, nullptr);
            store_->AddItemOutput(item);
            item->transform().SetPosition(store_->GetOutputItemPosition(item));
        }
    }
    bool Animating(BotController* bot, const char* name) { return bot->unitModel->animator->GetBool(name); }

    std::shared_ptr<engine::MemoryPreferenceStore> store;
    std::unique_ptr<engine::World> world;
    Station* store_ = nullptr;
};

}  // namespace botstest
