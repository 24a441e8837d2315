// Map 0 from a fresh start, played only through the joystick: the player
// fetches raw chicken, keeps the fryer going, stocks the counter, serves and
// bins litter; the first customers pay, money piles up at the counter and
// walking over the pile puts it in the balance.
#include "AssetsTestEnv.h"
#include "bots/CustomerSpawner.h"
#include "player/PlayerController.h"
#include "stations/CashierStation.h"
#include "stations/DiningTableStation.h"
#include "stations/Item.h"
#include "stations/MoneyPile.h"
#include "stations/ProductionMachine.h"
#include "stations/StationRegistry.h"

namespace {

using engine::Vector3;

class Map0Play : public assetstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        ASSERT_EQ(LoadMap("Map0"), "");
        Tick();
        player = world->context().Get<PlayerController>();
        fryer = Find<ProductionMachine>("Kitchen/Fryer");
        counter = Find<CashierStation>("Counter");
        area = Find<StationRegistry>("Area0");
        ASSERT_TRUE(player && fryer && counter && area && world->context().Get<CustomerSpawner>());
        if (player->moveSpeed <= 0) player->moveSpeed = 5;  // no stat manager outside the full game
    }

    Vector3 At(const char* path) {
        engine::Object* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform.position() : Vector3(0);
    }
    int Carried(EItemId id) const {
        int n = 0;
        for (const Item* i : player->itemList) n += i && i->itemId == id ? 1 : 0;
        return n;
    }
    DiningTableStation* LitteredTable() {
        for (Station* l : area->listSeats)
            if (l->Unlocked && !l->currentOutput.empty()) return static_cast<DiningTableStation*>(l);
        return nullptr;
    }

    // One chore at a time: bin litter, feed the fryer, stock the counter, clear tables, fetch, serve.
    Vector3 Chore() {
        if (Carried(EItemId::Garbage) > 0) return At("Bin/Visual/PutDown");
        if (Carried(EItemId::RawChicken) > 0) return At("Kitchen/Fryer/Visual/PutDown");
        if (Carried(EItemId::FriedChicken) > 0) return At("Counter/Visual/PutDown");
        if (DiningTableStation* t = LitteredTable()) return t->transform().Find("Visual/PickUp")->position();
        if (!fryer->currentOutput.empty()) return At("Kitchen/Fryer/Visual/PickUp");
        if (counter->itemPool[0].inputItem.size() < 4 && fryer->itemPool[0].inputItem.empty() &&
            !fryer->isProcessingFood)
            return At("Kitchen/ChickenStore/Visual/PickUp");
        return At("Counter/Visual/PutDown");
    }

    // The counter splits the floor: the kitchen side behind it, the hall in
    // front. Crossing goes through the gap beside its left end.
    Vector3 Route(const Vector3& goal) {
        const Vector3 gap(-3.3f, 0, 2.4f);
        const Vector3 p = player->transform().position();
        const bool here = p.z > gap.z, there = goal.z > gap.z;
        const float dx = p.x - gap.x, dz = p.z - gap.z;
        if (here != there && dx * dx + dz * dz > 0.25f) return gap;
        return goal;
    }

    void Frame(const Vector3& goal) {
        Steer(player->transform().position(), Route(goal));
        Tick();
    }

    int PileMoney() const { return counter->locationMoney->CurMoney; }
    int Tips() const {
        int n = 0;
        for (const Station* l : area->listSeats) n += l->locationMoney ? l->locationMoney->CurMoney : 0;
        return n;
    }

    PlayerController* player = nullptr;
    ProductionMachine* fryer = nullptr;
    CashierStation* counter = nullptr;
    StationRegistry* area = nullptr;
};

TEST_F(Map0Play, TheFirstCustomersPayAndTheMoneyReachesTheBalance) {
    const int chickenPrice = 10;  // assets/data/ConfigPriceMap0.json
    const int startMoney = world->context().Get<Wallet>()->GetMoney();
    // Five dishes sold, and guests who ate at a table left a tip there.
    int f = 0;
    for (; f < 240 * 60 && (PileMoney() < 5 * chickenPrice || Tips() == 0); ++f) Frame(Chore());
    ASSERT_GE(PileMoney(), 5 * chickenPrice)
        << "after " << f / 60
        << " s; customers in the venue: " << world->context().Get<CustomerSpawner>()->ListCustomer.size();
    EXPECT_GT(Tips(), 0) << "nobody finished a meal in " << f / 60 << " s";

    // Walk onto the counter's pile until it is empty.
    const Vector3 pile = At("Counter/Pile");
    for (int k = 0; k < 20 * 60 && PileMoney() > 0; ++k) Frame(pile);
    Release();
    Tick(3 * 60);  // the last bundles land
    EXPECT_GE(world->context().Get<Wallet>()->GetMoney() - startMoney, 5 * chickenPrice);
}

}  // namespace
