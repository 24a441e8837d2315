#pragma once
// The counter, table, pile and bin test map, loaded into a fresh world whose
// assets are the counter fixtures; the money pool holds one bundle per 100.
#include "StationsTestEnv.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "stations/CashierStation.h"
#include "stations/DiningTableStation.h"
#include "stations/ItemMoney.h"
#include "stations/LitterBin.h"
#include "stations/MoneyPile.h"
#include "stations/PrefabRegistry.h"
#include "support/GameWorld.h"

namespace countertest {

class Env : public stationstest::Env {
  protected:
    void SetUp() override {
        stationstest::Env::SetUp();
        world.reset();
        const std::string assets = stationstest::Assets() + "/counter";
        MakeWorld(assets);
        world->CreateObject("Resources")->AddComponent<Wallet>();
        std::string error;
        const std::string text = stationstest::ReadFile(assets + "/maps/CounterTest.json");
        ASSERT_TRUE(world->LoadSceneFromJson("CounterTest", text, &error)) << error;
        Tick();
        counter = Find<CashierStation>("Counter");
        table = Find<DiningTableStation>("Table");
        bin = Find<LitterBin>("Bin");
        ASSERT_TRUE(counter && table && bin && world->context().Get<MapController>());
    }

    // A chicken resting in the counter's pool.
    Item* Stock(EItemId id = EItemId::FriedChicken) {
        Item* item = Spawn(id);
        counter->AddItem(item);
        item->transform().SetPosition(counter->GetInputItemLocation(item));
        return item;
    }
    Item* Spawn(EItemId id) {
        engine::Object* o = world->context().Get<PrefabRegistry>()->GetItem(id);
        return o ? o->GetComponent<Item>() : nullptr;
    }
    // Money held by the pile's bundles, as the player would collect it.
    static int CollectAll(MoneyPile* pile, engine::Transform* to) {
        int total = 0;
        for (ItemMoney* m : std::vector<ItemMoney*>(pile->CurItemMoney))
            if (m) {
                m->FollowTarget(to, 1, 3);
                total += m->CurMoney;
            }
        return total;
    }
    static int Bundles(const MoneyPile* pile) {
        int n = 0;
        for (const ItemMoney* m : pile->CurItemMoney) n += m ? 1 : 0;
        return n;
    }

    CashierStation* counter = nullptr;
    DiningTableStation* table = nullptr;
    LitterBin* bin = nullptr;
};

}  // namespace countertest
