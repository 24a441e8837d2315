#pragma once
// A small fast-food shop (store room, fryer, counter, two tables, bin, door)
// for whole customer visits, with a scripted player steered only by the
// joystick (feed the fryer, stock the counter, bin the litter, serve) and
// watchers that add up what every customer paid and how the queue stood.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "../player/PlayerTestEnv.h"
#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionCustomer.h"
#include "bots/ActionMoveIn.h"
#include "bots/ActionQueueUp.h"
#include "bots/CustomerController.h"
#include "bots/CustomerSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/RenderComponents.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "stations/CashierStation.h"
#include "stations/DiningTableStation.h"
#include "stations/ItemMoney.h"
#include "stations/MoneyPile.h"
#include "stations/PrefabRegistry.h"
#include "stations/ProductionMachine.h"
#include "support/GameWorld.h"

namespace visittest {

using engine::Vector3;

constexpr int kChickenPrice = 37;
constexpr int kCounterBonus = 50;  // the counter's profitMultiplier, percent

inline std::string VisitAssets() {
    const char* root = std::getenv("SS_TEST_ASSETS");
    return std::string(root ? root : "tests/fixtures") + "/visit";
}

// The player fixtures' set-up (saved game, clock, joystick), on the visit map
// with navigation and the game's layer matrix.
class VisitShop : public playertest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        Build();
    }
    // A fresh saved game, seed and world on the visit map.
    void Build() {
        world.reset();
        store = gameworld::FreshStore();
        counted_.clear();
        expectedCounter = dishesBought = served = binned = queueChecks = 0;
        worstGap = 0;
        gameworld::RegisterComponents();
        engine::Physics::ResetCollisionMatrix();
        ConfigurePlayerLayers();
        world = gameworld::Make(VisitAssets());
        world->SetStore(store);
        world->random().Seed(7);
        ObjectPoolManager::Of(*world);
        world->CreateObject("Resources")->AddComponent<Wallet>();
        std::string error;
        ASSERT_TRUE(world->LoadSceneFromJson(
            "VisitTest", playertest::ReadFile(VisitAssets() + "/maps/VisitTest.json"), &error))
            << error;
        world->context().Get<PrefabRegistry>()->thisMapPrice.listOfPrice.push_back(
            {kChickenPrice, EItemId::FriedChicken, "Chicken"});
        Tick();
        player = Find<PlayerController>("Player");
        game = world->context().Get<CustomerSpawner>();
        fryer = Find<ProductionMachine>("Fryer");
        counter = Find<CashierStation>("Counter");
        tables[0] = Find<DiningTableStation>("Table0");
        tables[1] = Find<DiningTableStation>("Table1");
        ASSERT_TRUE(player && game && fryer && counter && tables[0] && tables[1]);
        player->moveSpeed = 5;  // no stat manager on this map
    }
    void TearDown() override {
        world.reset();
        Env::TearDown();
    }

    Vector3 At(const char* path) { return world->Find(path)->transform.position(); }
    int Carried(EItemId id) const {
        int n = 0;
        for (const Item* i : player->itemList) n += i && i->itemId == id ? 1 : 0;
        return n;
    }
    DiningTableStation* LitteredTable() {
        for (DiningTableStation* t : tables)
            if (!t->currentOutput.empty()) return t;
        return nullptr;
    }

    // The player's chores, one choice per frame: bin litter, fetch, fry, stock, serve.
    Vector3 PlayerGoal() {
        if (Carried(EItemId::Garbage) > 0) return At("Bin/Zones/PutDown");
        if (Carried(EItemId::RawChicken) > 0) return At("Fryer/Zones/PutDown");
        if (Carried(EItemId::FriedChicken) > 0) return At("Counter/Zones/PutDown");
        if (DiningTableStation* t = LitteredTable()) return t->transform().Find("Zones/PickUp")->position();
        if (!fryer->currentOutput.empty()) return At("Fryer/Zones/PickUp");
        const size_t stocked = counter->itemPool[0].inputItem.size();
        if (stocked < 4 && fryer->itemPool[0].inputItem.empty() && !fryer->isProcessingFood)
            return At("Store/Zones/PickUp");
        return At("Counter/Zones/PutDown");
    }

    // What the counter has been paid, computed from each customer's order as it
    // leaves the queue; and the dishes bought (each one tips once when eaten).
    void WatchOrders() {
        for (CustomerController* c : game->ListCustomer) {
            BotTask*& seen = counted_[c];
            if (!c->CurTask) {
                seen = nullptr;
                continue;
            }
            BotAction* a = c->CurAction;
            const bool pastOrder = dynamic_cast<ActionWaitToMove*>(a) || dynamic_cast<ActionMoveIn*>(a) ||
                                   dynamic_cast<ActionPutDown*>(a) || dynamic_cast<ActionWorking*>(a) ||
                                   dynamic_cast<ActionMoveOut*>(a);
            if (!pastOrder || seen == c->CurTask) continue;
            seen = c->CurTask;
            expectedCounter += static_cast<int>(std::floor((1.0 + kCounterBonus / 100.0) * c->totalAmount));
            dishesBought += c->totalAmount / kChickenPrice;
            ++served;
        }
    }

    // While two or more guests stand in line, their places are SpacingBot apart.
    void WatchQueue() {
        const Vector3 head = At("Counter/Q0");
        std::vector<float> places;
        for (CustomerController* c : game->ListCustomer) {
            Vector3 place;
            if (auto* q = dynamic_cast<ActionQueueUp*>(c->CurAction))
                place = q->destination;
            else if (dynamic_cast<ActionOrder*>(c->CurAction))
                place = head;
            else
                continue;
            if (glm::length(c->transform().position() - place) > 0.3f) return;  // still walking up
            places.push_back(glm::length(place - head));
        }
        if (places.size() < 2) return;
        std::sort(places.begin(), places.end());
        for (size_t i = 1; i < places.size(); ++i)
            worstGap = std::max(worstGap, std::abs(places[i] - places[i - 1] - counter->SpacingBot));
        ++queueChecks;
    }

    void Frame(const Vector3& goal) {
        const bool hadLitter = Carried(EItemId::Garbage) > 0;
        Steer(player->transform().position(), goal);
        Tick();
        WatchOrders();
        WatchQueue();
        if (hadLitter && Carried(EItemId::Garbage) == 0) ++binned;
    }

    // No guests after this; serve and clean until everyone has gone home, then
    // check that every unit of money and every pooled object is accounted for.
    void CloseShopAndCheck(int startMoney) {
        game->MaxCountCustomer = 0;
        for (int f = 0; f < 120 * 60 && !game->ListCustomer.empty(); ++f) Frame(PlayerGoal());
        ASSERT_TRUE(game->ListCustomer.empty());
        // Nobody will buy what the player still holds: into the bin with it, then clear the tables.
        for (int f = 0; f < 20 * 60 && !player->itemList.empty(); ++f) Frame(At("Bin/Zones/PutDown"));
        for (int f = 0; f < 20 * 60 && (LitteredTable() || Carried(EItemId::Garbage) > 0); ++f)
            Frame(PlayerGoal());
        EXPECT_EQ(LitteredTable(), nullptr);
        EXPECT_EQ(Carried(EItemId::Garbage), 0);
        EXPECT_EQ(binned, served) << "one piece of litter per meal, each taken to the bin";
        Tick();  // the piles save at the end of the frame

        const int counterMoney = PileMoney("Counter/Pile");
        const int tips = PileMoney("Table0/Pile") + PileMoney("Table1/Pile");
        EXPECT_EQ(counterMoney, expectedCounter);
        EXPECT_EQ(tips, dishesBought) << "the map's tip of 1 once per dish eaten";
        for (const char* pile : {"Counter/Pile", "Table0/Pile", "Table1/Pile"})
            EXPECT_EQ(Stored(pile), PileMoney(pile)) << pile;

        // Walk over every bundle of the three piles: every unit reaches the balance.
        SetMagnet(true);
        for (const char* pile : {"Counter/Pile", "Table0/Pile", "Table1/Pile"}) {
            MoneyPile* m = world->Find(pile)->GetComponent<MoneyPile>();
            for (int f = 0; f < 60 * 60 && m->CurMoney > 0; ++f) {
                auto lying = std::find_if(m->CurItemMoney.begin(), m->CurItemMoney.end(),
                                          [](const ItemMoney* b) { return b != nullptr; });
                ASSERT_NE(lying, m->CurItemMoney.end()) << pile << " holds money without a bundle";
                Frame((*lying)->transform().position());
            }
        }
        Release();
        TickSeconds(3);  // the last bundles land
        EXPECT_EQ(PileMoney("Counter/Pile") + PileMoney("Table0/Pile") + PileMoney("Table1/Pile"), 0);
        EXPECT_EQ(world->context().Get<Wallet>()->GetMoney() - startMoney, counterMoney + tips);

        // Everything the visits took from the pool went back, except the goods still on stations.
        const size_t goodsHeld = player->itemList.size() + counter->itemPool[0].inputItem.size() +
                                 fryer->itemPool[0].inputItem.size() + fryer->currentOutput.size();
        size_t goodsOut = 0;
        for (const auto& pool : world->context().Get<ObjectPoolManager>()->poolList) {
            if (pool->prefab == "items/chicken" || pool->prefab == "items/rawChicken")
                goodsOut += pool->activeList.size();
            else
                EXPECT_TRUE(pool->activeList.empty())
                    << pool->prefab << " has " << pool->activeList.size() << " out";
        }
        EXPECT_EQ(goodsOut, goodsHeld);
    }

    // The player's money-collecting trigger.
    void SetMagnet(bool on) { world->Find("Player/Magnet")->SetActive(on); }
    int PileMoney(const char* path) { return world->Find(path)->GetComponent<MoneyPile>()->CurMoney; }
    int Stored(const char* path) {
        return Store().GetInt(
            StoreKey::MoneyPileSaveMoney(world->Find(path)->GetComponent<MoneyPile>()->LocationId), 0);
    }

    PlayerController* player = nullptr;
    CustomerSpawner* game = nullptr;
    ProductionMachine* fryer = nullptr;
    CashierStation* counter = nullptr;
    DiningTableStation* tables[2] = {};
    std::map<CustomerController*, BotTask*> counted_;
    int expectedCounter = 0;
    int dishesBought = 0;
    int served = 0;
    int binned = 0;  // litter the player took to the bin
    int queueChecks = 0;
    float worstGap = 0;
};

}  // namespace visittest
