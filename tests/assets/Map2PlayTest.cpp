// The café's own stations at work on the shipped map: the flour pallet grows
// nothing until it is built, then runs out as sacks are taken and regrows one
// spot at a time; the coffee machine fills its side without anyone; the latte
// bar turns the player's hand work, done standing in its working zone, into milk
// and then into lattes, its ring showing the work done.
#include "AssetsTestEnv.h"
#include "engine/render/WorldLabel.h"
#include "foundation/ObjectPoolManager.h"
#include "player/PlayerController.h"
#include "stations/AutoProductionMachine.h"
#include "stations/Item.h"
#include "stations/LimitedSource.h"
#include "stations/ProductionMachine.h"

namespace cafeplay {

using engine::Vector3;

// Runs the café's stations over simulated time. The waits are worked out from each station's own
// settings and not written as fixed seconds, so the tests still hold when the data is tuned.
class Map2Play : public assetstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        ASSERT_EQ(LoadMap("Map2"), "");
        Tick();
        player = world->context().Get<PlayerController>();
        ASSERT_NE(player, nullptr);
        // Only a speed that is missing is replaced. With a speed of 0 the player could not reach
        // the latte bar, and the hand-work test would run to the end of its loop with no milk
        // made.
        if (player->moveSpeed <= 0) player->moveSpeed = 5;  // no stat manager outside the full game
    }
    // Turns seconds into whole frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so a product that comes out as 119.99 gives 120 frames and not 119.
    void Seconds(float s) { Tick(static_cast<int>(s * 60.0f + 0.5f)); }
    // Counts the entries that hold an item and skips the null ones, so the result can be lower
    // than `currentOutput.size()`.
    static int Full(const Station& s) {
        int n = 0;
        for (const Item* i : s.currentOutput) n += i ? 1 : 0;
        return n;
    }
    // Builds a closed station the way its slot does and lets it grow in.
    void Build(Station& s) {
        // The station has to be unlocked before time runs on. The two seconds that follow are
        // world time too, so waits after `Build` start from a station that has already been open
        // for a moment.
        s.Unlock();
        Seconds(2);
    }
    PlayerController* player = nullptr;
};

TEST_F(Map2Play, TheFlourPalletGrowsOnlyOnceBuiltThenRunsOutAndRegrowsASpotAtATime) {
    auto* pallet = Find<LimitedSource>("Kitchen/FlourPallet");
    ASSERT_NE(pallet, nullptr);
    const size_t spots = pallet->posSpawnItem.size();
    const float period = pallet->respawnItemTime;
    // Longer than a full regrowth would take: with 4 spots and a period of 10 it waits 45 seconds.
    // An empty pallet after that is closed, not merely slow.
    Seconds(period * static_cast<float>(spots) + 5);
    EXPECT_EQ(Full(*pallet), 0) << "a pallet not built yet grows nothing";

    Build(*pallet);
    Seconds(period * static_cast<float>(spots) + 1);
    ASSERT_EQ(Full(*pallet), static_cast<int>(spots));
    // No frame runs inside this loop, so nothing can grow back between two takes. That is what
    // makes the extra take after it come back with null.
    for (size_t i = 0; i < spots; ++i) {
        Item* sack = pallet->GetItemOutput(UnitType::Player, EItemId::Flour);
        ASSERT_NE(sack, nullptr) << "sack " << i;
        EXPECT_EQ(sack->itemId, EItemId::Flour);
        ObjectPoolManager::Unspawn(sack->gameObject());
    }
    EXPECT_EQ(pallet->GetItemOutput(UnitType::Player, EItemId::Flour), nullptr) << "it runs out";

    // Half a second over one period leaves room for rounding but stays short of a second sack.
    // With 4 spots and a period of 10, one sack is there at 10.5 seconds, and the 30 seconds that
    // follow bring the total to 40.5, enough for all four.
    Seconds(period + 0.5f);
    EXPECT_EQ(Full(*pallet), 1) << "one spot per period";
    Seconds(period * static_cast<float>(spots - 1));
    EXPECT_EQ(Full(*pallet), static_cast<int>(spots)) << "and full again";
}

TEST_F(Map2Play, TheCoffeeMachineFillsItsSideWithoutAnyoneAndStopsWhenFull) {
    auto* machine = Find<AutoProductionMachine>("Kitchen/CoffeeMachine");
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(machine->Unlocked) << "the café opens with its coffee";
    const int capacity = machine->capacityItemOutput;
    ASSERT_GT(capacity, 0);
    // Long enough for the first cup and too short for a full side. With a `processTime` of 4 and a
    // `timeToProcess` of 2 this waits 9 seconds; the next wait, for a capacity of 6, is 27.
    Seconds(machine->processTime * 1.5f + machine->timeToProcess + 1);
    EXPECT_GE(machine->currentOutput.size(), 1u);
    EXPECT_LT(machine->currentOutput.size(), static_cast<size_t>(capacity));
    Seconds(machine->processTime * static_cast<float>(capacity) + machine->timeToProcess + 1);
    ASSERT_EQ(machine->currentOutput.size(), static_cast<size_t>(capacity));
    for (const Item* cup : machine->currentOutput) EXPECT_EQ(cup->itemId, EItemId::BlackCoffee);
    // Three more rounds on a full machine, so one that went on producing would show at least one
    // cup too many.
    Seconds(machine->processTime * 3);
    EXPECT_EQ(machine->currentOutput.size(), static_cast<size_t>(capacity)) << "never past its capacity";
}

TEST_F(Map2Play, HandWorkAtTheLatteBarFillsItsMilkAndTheMilkBecomesLattes) {
    auto* bar = Find<ProductionMachine>("Kitchen/LatteBar");
    ASSERT_NE(bar, nullptr);
    Build(*bar);
    ASSERT_TRUE(bar->IsHaveTaskInitRaw) << "an empty bar asks for work";
    ASSERT_NE(bar->InitRawUI, nullptr);
    EXPECT_TRUE(bar->InitRawUI->activeInHierarchy()) << "and shows its prompt";
    // The player has not been steered to the bar yet. Milk that appeared during these three
    // seconds would have come without any hand work.
    Seconds(3);
    EXPECT_TRUE(bar->itemPool[0].inputItem.empty()) << "nothing without the work";

    const Vector3 zone = world->Find("Kitchen/LatteBar/Visual/Work")->transform.position();
    auto* ring = bar->spriteProgress->GetComponent<engine::WorldLabel>();
    ASSERT_NE(ring, nullptr);
    float ringSeen = 0;
    // The limit is 900 frames, or 15 seconds, for walking there and doing the work. The loop ends
    // early once the first milk is in; if it runs out, the milk count below fails.
    for (int f = 0; f < 60 * 15 && bar->itemPool[0].inputItem.empty(); ++f) {
        // The direction is worked out again in each frame from where the player is now, so the
        // player heads for the zone and is kept there while the work goes on.
        Steer(player->transform().position(), zone);
        Tick();
        // Keeps the highest fill seen, because the ring may be back at zero by the time the loop
        // ends. Frames after the task has closed are left out, so only the hand work counts.
        if (bar->IsHaveTaskInitRaw) ringSeen = std::max(ringSeen, ring->fill);
    }
    Release();
    EXPECT_GT(ringSeen, 0.5f) << "the ring fills as the player works";
    Seconds(1);
    EXPECT_FALSE(bar->IsHaveTaskInitRaw);
    EXPECT_FALSE(bar->InitRawUI->activeInHierarchy());
    // After the extra second the bar may already have taken one milk out of the pool to work on.
    // With a capacity of 6, five in the pool and one in progress still make 6.
    const int milk = static_cast<int>(bar->itemPool[0].inputItem.size()) + (bar->isProcessingFood ? 1 : 0);
    EXPECT_EQ(milk, bar->capacityItemInput) << "one layer of milk per capacity step";
    for (const Item* m : bar->itemPool[0].inputItem) EXPECT_EQ(m->itemId, EItemId::Milk);

    // Time for two rounds, with 0.6 seconds to spare in each. With a `timeToProcess` of 2 that is
    // 5.2 seconds, after which at least two lattes must be out.
    Seconds((bar->timeToProcess + 0.6f) * 2);
    ASSERT_GE(bar->currentOutput.size(), 2u) << "the milk is poured into lattes";
    for (const Item* cup : bar->currentOutput) EXPECT_EQ(cup->itemId, EItemId::WhiteCoffee);
}

}  // namespace cafeplay
