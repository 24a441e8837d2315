// Two hired staff robots run the small shop with no player: they feed the fryer
// from the store room, stock the counter, clean the tables and bin the litter,
// so customers are served from door to door. Upgrades bought meanwhile reach the
// robots already walking, and the queue's books always balance.
#include <set>

#include "../player/PlayerTestEnv.h"
#include "bots/CustomerSpawner.h"
#include "bots/StaffController.h"
#include "bots/StaffRoom.h"
#include "bots/TaskGroupController.h"
#include "bots/TaskManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/RenderComponents.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "stations/CashierStation.h"
#include "stations/DiningTableStation.h"
#include "stations/Item.h"
#include "stations/MoneyPile.h"
#include "stations/PrefabRegistry.h"
#include "stations/ProductionMachine.h"
#include "support/GameWorld.h"

namespace {

class StaffShop : public playertest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        world.reset();
        gameworld::RegisterComponents();
        Store().SetInt(StoreKey::BotBuff(0, BotBuffType::BuffNumber), 2);  // two robots hired
        const std::string assets = testfiles::FixtureDir("bots") + "/staff";
        world = gameworld::Make(assets);
        world->SetStore(store);
        world->random().Seed(5);
        ObjectPoolManager::Of(*world);
        world->CreateObject("Resources")->AddComponent<Wallet>();
        std::string error;
        ASSERT_TRUE(world->LoadSceneFromJson("StaffTest",
                                             playertest::ReadFile(assets + "/maps/StaffTest.json"), &error))
            << error;
        world->context().Get<PrefabRegistry>()->thisMapPrice.listOfPrice.push_back(
            {37, EItemId::FriedChicken, "Chicken"});
        Tick();
        room = Find<StaffRoom>("StaffRoom");
        game = world->context().Get<CustomerSpawner>();
        queue = world->context().Get<TaskGroupController>()->GetTaskManager(0);
        ASSERT_TRUE(room && game && queue);
        ASSERT_EQ(room->listBot.size(), 2u);
    }
    void TearDown() override {
        world.reset();
        Env::TearDown();
    }

    int Pile(const char* path) { return world->Find(path)->GetComponent<MoneyPile>()->CurMoney; }
    int Litter() {
        int n = 0;
        for (const char* t : {"Table0", "Table1"})
            n += static_cast<int>(Find<DiningTableStation>(t)->currentOutput.size());
        return n;
    }
    int Carried(EItemId id) {
        int n = 0;
        for (StaffController* b : room->listBot) n += b->CountCarry(id);
        return n;
    }

    // One frame, and the books: no task is on two robots, or on a robot and in
    // the queue, or twice in the queue; whatever came in is accounted for.
    void Frame() {
        Tick();
        std::set<BotTask*> seen;
        for (BotTask* t : queue->tasks) ASSERT_TRUE(seen.insert(t).second) << "queued twice";
        int running = 0;
        for (StaffController* b : room->listBot) {
            if (!b->CurTask) continue;
            ASSERT_TRUE(seen.insert(b->CurTask).second)
                << b->gameObject()->name << " runs a task held elsewhere";
            running += b->CurTask != b->goRest ? 1 : 0;
        }
        ASSERT_EQ(queue->countAdded + queue->countReturned,
                  queue->countHandedOut + queue->countDropped + static_cast<int>(queue->tasks.size()));
        int finished = 0, returned = 0, dropped = 0;
        for (StaffController* b : room->listBot) {
            finished += b->tasksFinished;
            returned += b->tasksReturned;
            dropped += b->tasksDropped;
        }
        // Handed out = done + given back + dropped + still running (a running one may be a bin trip).
        ASSERT_GE(queue->countHandedOut, finished + returned + dropped);
        ASSERT_LE(queue->countHandedOut, finished + returned + dropped + running);
    }

    // Closes the shop: the last guests leave and the staff leave it clean.
    void CloseShopAndCheck() {
        game->MaxCountCustomer = 0;
        for (int f = 0;
             f < 120 * 60 && (!game->ListCustomer.empty() || Litter() > 0 || Carried(EItemId::Garbage) > 0);
             ++f)
            Frame();
        EXPECT_TRUE(game->ListCustomer.empty());
        EXPECT_EQ(Litter(), 0);
        EXPECT_EQ(Carried(EItemId::Garbage), 0);
        TickSeconds(1);  // the last piece lands in the bin, which empties a piece a frame
        for (const auto& pool : world->context().Get<ObjectPoolManager>()->poolList) {
            if (pool->prefab == "customer" || pool->prefab == "items/garbage") {
                EXPECT_TRUE(pool->activeList.empty()) << pool->prefab << " left out of the pool";
            }
        }
    }
    int Tips() { return Pile("Table0/Pile") + Pile("Table1/Pile"); }

    StaffRoom* room = nullptr;
    CustomerSpawner* game = nullptr;
    TaskManager* queue = nullptr;
};

TEST_F(StaffShop, TwoRobotsServeCustomersEndToEndWithNoPlayer) {
    // Three simulated minutes of trade.
    for (int f = 0; f < 3 * 60 * 60; ++f) {
        Frame();
        if (HasFatalFailure()) return;
    }
    const int tips = Tips();
    EXPECT_GT(Pile("Counter/Pile"), 0) << "customers paid at the counter the staff stocked";
    EXPECT_GE(tips, 5) << "dishes eaten at tables the staff cleaned";
    int binTrips = 0;
    for (StaffController* b : room->listBot) {
        EXPECT_GT(b->tasksFinished, 0) << b->gameObject()->name << " worked";
        binTrips += b->binTasksFinished;
    }
    EXPECT_GT(binTrips, 0) << "litter went to the bin";
    CloseShopAndCheck();
}

// Half an hour of trade (a few seconds to run): the staff never stall, every
// ten minutes more dishes are eaten, and the books balance every frame.
TEST_F(StaffShop, HalfAnHourOfTradeKeepsGoingAndLeavesNothingOutOfThePool) {
    int before = Tips();
    for (int block = 0; block < 3; ++block) {
        for (int f = 0; f < 10 * 60 * 60; ++f) {
            Frame();
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(Tips(), before + 10) << "ten minutes up to minute " << (block + 1) * 10;
        before = Tips();
    }
    CloseShopAndCheck();
}

TEST_F(StaffShop, UpgradesReachRobotsAlreadyWalkingAndLoadsAboveTheNewCapacityStay) {
    StaffController* walker = nullptr;
    for (int f = 0; f < 30 * 60 && !walker; ++f) {
        Tick();
        for (StaffController* b : room->listBot)
            if (b->aIPath && !b->aIPath->isStopped && b->CurTask && b->CurTask != b->goRest) walker = b;
    }
    ASSERT_NE(walker, nullptr) << "a robot set off on a task";
    EXPECT_FLOAT_EQ(walker->aIPath->maxSpeed, 4.0f);

    room->OnClickSuccessBuy(BotBuffType::BuffSpeed);  // +10 %
    EXPECT_NEAR(walker->CurSpeed, 4.4f, 1e-4f);
    EXPECT_NEAR(walker->aIPath->maxSpeed, 4.4f, 1e-4f) << "the new speed applies mid-walk";
    EXPECT_NEAR(walker->RunAnimSpeed, 1.1f, 1e-4f);

    room->OnClickSuccessBuy(BotBuffType::BuffCapacity);  // +1
    for (StaffController* b : room->listBot) EXPECT_FLOAT_EQ(b->MaximumCarry, 5.0f);
    room->OnClickSuccessBuy(BotBuffType::BuffCapacity);  // 2.5 rounds to 2
    EXPECT_EQ(room->UpgradeBotCapacity, 2);
    for (StaffController* b : room->listBot) EXPECT_FLOAT_EQ(b->MaximumCarry, 6.0f);
    EXPECT_EQ(Store().GetInt("BOTBUFFmap0typeBuffCapacity", -1), 2);

    room->OnClickSuccessBuy(BotBuffType::BuffNumber);
    ASSERT_EQ(room->listBot.size(), 3u);
    StaffController* third = room->listBot[2];
    EXPECT_EQ(third->myTaskType, TaskType::Default);
    EXPECT_NEAR(third->CurSpeed, 4.4f, 1e-4f) << "a new hire starts with the bought levels";
    EXPECT_FLOAT_EQ(third->MaximumCarry, 6.0f);
}

}  // namespace
