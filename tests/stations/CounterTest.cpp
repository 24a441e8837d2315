// The sales counter: what it earns per order, when it may sell, and how many
// customers it lets queue.
#include <string>

#include "CounterTestEnv.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics/Colliders.h"
#include "foundation/StoreKey.h"
#include "player/PlayerStatManager.h"
#include "stations/CarPickUpStation.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/NotifyItemPool.h"
#include "stations/StationRegistry.h"

namespace {

// Plays the counter against a prepared map and checks the rules a sale passes through: someone
// must serve, the goods must be in the pool and landed, and the cooldown must have run out.
// CanGetItem answers whether a buyer may take goods now, GetItemOutput makes the sale and starts
// the cooldown, and PayMoney puts the payment on the counter's money pile. The tests share these
// steps and vary who serves, who asks, how full the queues are and what the pool holds, ticking
// the world where the counter has to notice a change.
class Counter : public countertest::Env {};

// One payment: the bonuses in force, the sum handed to PayMoney, the food count set on the table,
// and the money that must lie on the station's pile afterwards. Profit is in percent, while price
// and tips are fractions.
struct PayCase {
    const char* station;
    float income, price, tips, profit;
    int money, totalFood, expected;
};

TEST_F(Counter, PaymentsApplyTheirStationsBonuses) {
    auto* stats = world->CreateObject("Stats")->AddComponent<PlayerStatManager>();
    Tick();
    const PayCase cases[] = {
        {"Counter", 1.0f, 0.0f, 0.0f, 0, 37, 0, 37},
        {"Counter", 1.5f, 0.2f, 0.5f, 10, 1000, 0, 1950},  // tips do not count at the counter
        {"Counter", 2.0f, 0.0f, 0.0f, 50, 7, 0, 21},
        {"Table", 1.0f, 0.5f, 0.25f, 0, 10, 3, 37},  // floor(1.25 x 30); price does not count at a table
        {"Table", 1.0f, 0.0f, 0.0f, 0, 10, 0, 0},
    };
    // At the counter the price bonus and the profit percentage are added together before they
    // multiply: 1000 x 1.5 x (1 + 0.2 + 0.10) = 1950, and 7 x 2 x (1 + 0.50) = 21. A table is paid
    // per item of food, so a food count of 0 pays nothing.
    for (const PayCase& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " " + std::to_string(c.money));
        stats->payout.currentBonusIncome = c.income;
        stats->payout.currentBonusPrice = c.price;
        stats->payout.bonusTips = c.tips;
        Station* station = Find(c.station);
        station->profitMultiplier = c.profit;
        table->totalFood = c.totalFood;
        // The pile keeps its money between rows, so it is emptied to make the next amount that of
        // one payment alone.
        station->locationMoney->CurMoney = 0;
        station->PayMoney(c.money, nullptr);
        EXPECT_EQ(station->locationMoney->CurMoney, c.expected);
    }
}

TEST_F(Counter, PaidOrderLandsOnThePileAndItsStoredMoneyMatchesTheBundles) {
    // The store keys of the pile are built from its LocationId, so the ids have to be assigned
    // before anything is paid.
    Find<StationRegistry>("Area")->AssignIds();
    MoneyPile* pile = counter->locationMoney;
    ASSERT_FALSE(pile->LocationId.empty());
    counter->PayMoney(1950, nullptr);  // 19.5 bundles: 20, halves to even
    TickSeconds(0.5f);
    ASSERT_EQ(Bundles(pile), 20);
    EXPECT_EQ(store->GetInt(StoreKey::MoneyPileSaveMoney(pile->LocationId)), 1950);
    std::string full = "1";
    // Builds 20 ones joined by bars, one for each bundle on the pile.
    for (int i = 1; i < 20; ++i) full += "|1";
    EXPECT_EQ(store->GetString(StoreKey::MoneyPileListItem(pile->LocationId)), full);

    // Collecting returns the 1950 that was paid and not 20 full bundles of 100, so the rounding of
    // the bundles creates no money.
    EXPECT_EQ(CollectAll(pile, &world->Find("Player")->transform), 1950);
    EXPECT_EQ(pile->CurMoney, 0);
    Tick();
    EXPECT_EQ(store->GetInt(StoreKey::MoneyPileSaveMoney(pile->LocationId)), 0);
}

TEST_F(Counter, SellsOneItemPerCheckoutTimeAndOnlyWhileServed) {
    Stock();
    Stock();
    Stock();
    EXPECT_FALSE(counter->CanGetItem(UnitType::Customer));  // nobody serves
    counter->playerAtServingSpot = true;
    EXPECT_FALSE(counter->CanGetItem(UnitType::Player));
    EXPECT_FALSE(counter->CanGetItem(UnitType::Staff));
    ASSERT_TRUE(counter->CanGetItem(UnitType::Customer));
    Item* sold = counter->GetItemOutput(UnitType::Customer, EItemId::FriedChicken);
    ASSERT_NE(sold, nullptr);
    EXPECT_EQ(counter->itemPool[0].inputItem.size(), 2u);

    int sales = 1;
    // The sale above was at 0 s and started a cooldown of one second, so in these 150 frames the
    // counter can sell near 1 s and 2 s.
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
        Tick();
        if (counter->CanGetItem(UnitType::Customer) &&
            counter->GetItemOutput(UnitType::Customer, EItemId::FriedChicken))
            ++sales;
    }
    EXPECT_EQ(sales, 3);  // at 0 s, 1 s and 2 s

    // A hired cashier serves without the player.
    Stock();
    counter->playerAtServingSpot = false;
    // Longer than the one-second cooldown, so the refusal that follows can only come from nobody
    // serving.
    TickSeconds(1.1f);
    EXPECT_FALSE(counter->CanGetItem(UnitType::Customer));
    engine::Object* model = world->CreateObject("Cashier", &counter->transform());
    counter->cashierPerson = model->AddComponent<engine::Animator>();
    EXPECT_TRUE(counter->CanGetItem(UnitType::Customer));
    // A cashier whose model is switched off does not count as serving, even though cashierPerson
    // is still set.
    model->SetActive(false);
    EXPECT_FALSE(counter->CanGetItem(UnitType::Customer));
}

// A venue may hire the counter's cashier with an upgrade: from that level on the
// counter sells while the player works elsewhere, and a map rebuilt below it loses it.
TEST_F(Counter, ItsCashierWorksFromTheLevelTheVenueHiresItAt) {
    engine::Object* model = world->CreateObject("Cashier", &counter->transform());
    counter->cashierPerson = model->AddComponent<engine::Animator>();
    model->SetActive(false);
    auto* control = counter->gameObject()->AddComponent<LocationUpgradeControl>();
    counter->upgradeControl = control;
    counter->cashierFromLevel = 2;
    Stock();
    // Level 4 shows that the cashier stays above the hiring level, and the return to 0 that the
    // cashier is taken away again. CanGetItem only asks, so the single stocked item lasts through
    // all five rows.
    for (const auto& [level, sells] : {std::pair{0, false}, {1, false}, {2, true}, {4, true}, {0, false}}) {
        control->indexCurrentBuff = level;
        // The counter acts on the new level during its tick, so the checks come after one.
        Tick();
        EXPECT_EQ(counter->CanGetItem(UnitType::Customer), sells) << "level " << level;
        EXPECT_EQ(model->activeSelf(), sells) << "the cashier shows, level " << level;
    }
}

TEST_F(Counter, TheServingSpotNoticesOnlyThePlayer) {
    auto* spot = world->CreateObject("Spot", &counter->transform())->AddComponent<CashierServingSpot>();
    spot->cashier = counter;
    engine::Object* bot = world->CreateObject("Bot");
    bot->layer = engine::Layers::NameToLayer("Bot");
    auto* botBody = bot->AddComponent<engine::SphereCollider>();
    engine::Object* player = world->Find("Player");
    player->tag = "Player";
    auto* playerBody = player->AddComponent<engine::SphereCollider>();

    // The trigger handlers are called directly, without a physics step. The bot also leaves while
    // the player is still on the spot, which must not clear the flag.
    spot->OnTriggerEnter(botBody);
    EXPECT_FALSE(counter->playerAtServingSpot);
    spot->OnTriggerEnter(playerBody);
    EXPECT_TRUE(counter->playerAtServingSpot);
    spot->OnTriggerExit(botBody);
    EXPECT_TRUE(counter->playerAtServingSpot);
    spot->OnTriggerExit(playerBody);
    EXPECT_FALSE(counter->playerAtServingSpot);
}

TEST_F(Counter, SellsOnlyTheTopOfAPoolThatHasLanded) {
    counter->playerAtServingSpot = true;
    // Asked by item alone, the counter answers whether it deals in those goods: true for chicken
    // even though the pool is empty, while the sale below gives nothing.
    EXPECT_TRUE(counter->CanGetItem(EItemId::FriedChicken));
    EXPECT_FALSE(counter->CanGetItem(EItemId::RawChicken));
    EXPECT_EQ(counter->GetItemOutput(UnitType::Customer, EItemId::FriedChicken), nullptr);  // empty

    Item* flying = Stock();
    flying->isMoving = true;
    EXPECT_EQ(counter->GetItemOutput(UnitType::Customer, EItemId::FriedChicken), nullptr);
    EXPECT_EQ(counter->GetItemOutput(UnitType::Customer, EItemId::RawChicken), nullptr);
    EXPECT_LE(counter->countTime, 0.0f);  // nothing sold, no cooldown
    flying->isMoving = false;
    EXPECT_EQ(counter->GetItemOutput(UnitType::Customer, EItemId::FriedChicken), flying);
    // Only a sale that hands over an item sets the cooldown; the refused attempts above left it at
    // zero or below.
    EXPECT_FLOAT_EQ(counter->countTime, 1.0f);
}

TEST_F(Counter, RefusesTheEleventhQueuedCustomerAndBusyStaff) {
    InputLocation* q0 = counter->inputLocationsCustomer[0];
    InputLocation* q1 = counter->inputLocationsCustomer[1];
    // Even turns go to the first queue and odd ones to the second, 5 and 4 customers. The next one
    // makes 10 in all, which shows that the limit is on both queues together.
    for (int i = 0; i < 9; ++i) (i % 2 ? q1 : q0)->AddBot(MakeBot("C", UnitType::Customer));
    EXPECT_TRUE(counter->CanMoveTo(UnitType::Customer));
    q1->AddBot(MakeBot("C", UnitType::Customer));
    EXPECT_FALSE(counter->CanMoveTo(UnitType::Customer));
    // Staff have input locations of their own, so full customer queues do not keep them away.
    EXPECT_TRUE(counter->CanMoveTo(UnitType::Staff));

    BotController* staff = MakeBot("Staff", UnitType::Staff);
    EXPECT_TRUE(counter->CanMoveTo(staff));
    counter->inputLocationsStaff[0]->AddBot(MakeBot("Busy", UnitType::Staff));
    EXPECT_FALSE(counter->CanMoveTo(staff));
    // Asked about a particular bot, the counter still accepts a customer with ten in the queues;
    // the limit above belongs to the question by unit type.
    EXPECT_TRUE(counter->CanMoveTo(MakeBot("C", UnitType::Customer)));

    counter->Unlocked = false;
    EXPECT_FALSE(counter->CanMoveTo(UnitType::Staff));
    EXPECT_FALSE(counter->CanMoveTo(MakeBot("C", UnitType::Customer)));
}

TEST_F(Counter, RaisesAMarkerOverAnEmptyPoolOnlyWhileAKitchenMakesItsGoods) {
    world->context().Get<Wallet>()->notifyItemPoolTemplate = "ui/notify";
    Tick(3);
    ASSERT_EQ(counter->wantedGoods.markers.size(), 1u);
    NotifyItemPool* marker = counter->wantedGoods.markers[0];
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    EXPECT_LT(glm::distance(marker->transform().position(), world->Find("Counter/In0")->transform.position()),
              1e-4f);

    Item* item = Stock();
    Tick(3);
    EXPECT_FALSE(marker->gameObject()->activeSelf());  // stocked
    // The item leaves the pool's list before its object is given back, so the counter keeps no
    // pointer to an unspawned object.
    counter->itemPool[0].inputItem.clear();
    ObjectPoolManager::Unspawn(item->gameObject());
    // Locking the kitchen removes the only reason for a marker while the pool stays empty, so this
    // separates the two conditions.
    Find("Kitchen")->Unlocked = false;
    Tick(3);
    EXPECT_FALSE(marker->gameObject()->activeSelf());  // nobody makes it
    Find("Kitchen")->Unlocked = true;
    Tick(3);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    EXPECT_EQ(counter->wantedGoods.markers.size(), 1u);  // the same marker, not a new one
}

TEST_F(Counter, ADriveThruCarBuysUpToItsCapacityAndPaysForWhatItCarries) {
    world->context().Get<PrefabRegistry>()->thisMapPrice.listOfPrice.push_back(
        {25, EItemId::FriedChicken, "Chicken"});
    // Without a cooldown the pace is set by the flight of each item alone.
    counter->timeToProcess = 0;
    counter->playerAtServingSpot = true;
    // One more than the car can carry, so it has to stop at its own limit and not because the
    // goods ran out.
    for (int i = 0; i < 4; ++i) Stock();
    engine::Object* car = world->CreateObject("Car");
    car->transform.SetPosition(engine::Vector3(0, 0, -4));
    auto* pickUp = car->AddComponent<CarPickUpStation>();
    pickUp->MaximumCarry = 3;
    pickUp->StartPickUp(counter);
    // The bound of 120 frames, two simulated seconds, ends the test if the pick-up never
    // completes.
    for (int frame = 0; frame < 120 && !pickUp->PickUpComplete; ++frame) {
        const bool wasFlying = pickUp->isGetItem;
        pickUp->HandlePickUp(EItemId::FriedChicken, false);
        if (wasFlying) {
            // An item in flight lands during the world's tick, so a further HandlePickUp call must
            // neither finish it nor start another.
            EXPECT_TRUE(pickUp->isGetItem);  // one flight at a time
        }
        Tick();
    }
    EXPECT_TRUE(pickUp->PickUpComplete);
    EXPECT_EQ(counter->itemPool[0].inputItem.size(), 1u);  // three bought, one left
    // Three items at 25 each.
    EXPECT_EQ(counter->locationMoney->CurMoney, 75);
    // On completion the car lets go of the counter and clears its load, so it carries nothing over
    // into a later pick-up.
    EXPECT_EQ(pickUp->location, nullptr);
    EXPECT_EQ(pickUp->CurrentWeightCarry, 0.0f);
    EXPECT_TRUE(pickUp->CurListItemCarry.empty());
}

}  // namespace
