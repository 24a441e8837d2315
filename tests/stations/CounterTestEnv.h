#pragma once
// The counter, table, pile and bin test map, loaded into a fresh world whose
// assets are the counter fixtures; the money pool holds one bundle per 100.
#include "StationsTestEnv.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/TemplateManager.h"
#include "progression/MapController.h"
#include "stations/BanAnLocation.h"
#include "stations/CashierLocation.h"
#include "stations/ItemMoney.h"
#include "stations/LocationMoney.h"
#include "stations/ThungRacLocation.h"
#include "support/GameWorld.h"

namespace countertest {

class Env : public stationstest::Env {
  protected:
    void SetUp() override {
        stationstest::Env::SetUp();
        world.reset();
        const std::string assets = stationstest::Assets() + "/counter";
        world = gameworld::Make(assets, stationstest::kNoPhysics);
        world->CreateObject("Resources")->AddComponent<ResourceManager>();
        std::string error;
        const std::string text = stationstest::ReadFile(assets + "/maps/CounterTest.json");
        ASSERT_TRUE(world->LoadSceneFromJson("CounterTest", text, &error)) << error;
        Tick();
        counter = Find<CashierLocation>("Counter");
        table = Find<BanAnLocation>("Table");
        bin = Find<ThungRacLocation>("Bin");
        ASSERT_TRUE(counter && table && bin && MapController::Instance);
    }

    // A chicken resting in the counter's pool.
    Item* Stock(EItemId id = EItemId::FriedChicken) {
        Item* item = Spawn(id);
        counter->AddItem(item);
        item->transform().SetPosition(counter->GetInputItemLocation(item));
        return item;
    }
    Item* Spawn(EItemId id) {
        engine::Object* o = TemplateManager::Instance()->GetItem(id);
        return o ? o->GetComponent<Item>() : nullptr;
    }
    // Money held by the pile's bundles, as the player would collect it.
    static int CollectAll(LocationMoney* pile, engine::Transform* to) {
        int total = 0;
        for (ItemMoney* m : std::vector<ItemMoney*>(pile->CurItemMoney))
            if (m) {
                m->FollowTarget(to, 1, 3);
                total += m->CurMoney;
            }
        return total;
    }
    static int Bundles(const LocationMoney* pile) {
        int n = 0;
        for (const ItemMoney* m : pile->CurItemMoney) n += m ? 1 : 0;
        return n;
    }

    CashierLocation* counter = nullptr;
    BanAnLocation* table = nullptr;
    ThungRacLocation* bin = nullptr;
};

}  // namespace countertest
