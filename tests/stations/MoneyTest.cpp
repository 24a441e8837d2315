// Earnings: PayMoney applies the bonuses, the pile splits its money over its
// bundles, and each bundle that flies to the player pays its share once.
#include <algorithm>
#include <array>
#include <vector>

#include "StationsTestEnv.h"
#include "engine/core/Layers.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/TaskProgress.h"
#include "foundation/Wallet.h"
#include "player/PlayerStatManager.h"
#include "progression/MapController.h"
#include "stations/ItemMoney.h"
#include "stations/MoneyPile.h"
#include "ui/FxNumber.h"
#include "ui/UIController.h"

namespace {

// Follows money from a payment to the wallet: the pile turns its amount into bundles over several
// frames, FollowTarget takes a share out of the pile and credits it, and the flight that follows
// only brings the HUD up to date. The tests therefore check the balance right after a take and
// again after landing, to catch money paid twice or lost. baseMoneyPerPack is set before each
// payment they count in bundles, because it decides how many appear. The tests on saving also read
// the store, where the pile keeps its slots and amount under its location id.
class Money : public stationstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        world->CreateObject("Resources")->AddComponent<Wallet>();
        LoadTestMap();
        pile = Find<MoneyPile>("Kitchen/Pile");
        player = &world->Find("Player")->transform;
        ASSERT_NE(pile, nullptr);
        ASSERT_NE(world->context().Get<MapController>(), nullptr);
    }
    int Balance() const { return world->context().Get<Wallet>()->Money; }
    // Returns a copy without the empty slots, so a test can go on using the bundles after
    // FollowTarget has taken them off the pile.
    std::vector<ItemMoney*> Bundles() const {
        std::vector<ItemMoney*> out;
        for (ItemMoney* m : pile->CurItemMoney)
            if (m) out.push_back(m);
        return out;
    }
    MoneyPile* pile = nullptr;
    engine::Transform* player = nullptr;
};

TEST_F(Money, PayMoneyAppliesProfitAndIncomeMultiplier) {
    auto* stats = world->CreateObject("Stats")->AddComponent<PlayerStatManager>();
    Tick();
    stats->payout.currentBonusIncome = 1.5f;
    Station* kitchen = Find("Kitchen");
    kitchen->profitMultiplier = 20;
    kitchen->PayMoney(10, nullptr);
    // The profit bonus is a percentage and the income bonus a factor: 10 * 1.2 * 1.5 = 18.
    EXPECT_EQ(pile->CurMoney, 18);
}

TEST_F(Money, StationWithoutPileDropsPayments) {
    Station* kitchen = Find("Kitchen");
    // The pile object stays in the world and only the station's link to it is cut, so its amount
    // shows that the payment went nowhere.
    kitchen->locationMoney = nullptr;
    kitchen->PayMoney(50, nullptr);
    EXPECT_EQ(pile->CurMoney, 0);
}

TEST_F(Money, BundlesSplitThePileAndEachPaysItsShareOnce) {
    auto* tasks = world->CreateObject("Tasks")->AddComponent<TaskProgress>();
    std::array<int, 6> reported{};  // by DailyTaskType; the connection dies with the world
    // Amounts are added up rather than overwritten, so three reports of 34, 33 and 33 show as 100.
    tasks->progressed.Connect([&reported](DailyTaskType t, int n) { reported[static_cast<size_t>(t)] += n; });
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 34;  // 100 shows as 3 bundles
    pile->AddMoney(100, nullptr);
    TickSeconds(0.2f);
    std::vector<ItemMoney*> bundles = Bundles();
    ASSERT_EQ(bundles.size(), 3u);
    for (ItemMoney* m : bundles) EXPECT_FALSE(m->isMoving);

    std::vector<int> shares;
    for (ItemMoney* m : bundles) {
        m->FollowTarget(player, 1, 3);
        shares.push_back(m->CurMoney);
    }
    // Each take divides what is left by the bundles left, rounding up: 100 / 3 gives 34, then 66 /
    // 2 gives 33, then the last 33. No coin is lost to rounding.
    EXPECT_EQ(shares, (std::vector<int>{34, 33, 33}));
    EXPECT_EQ(reported[static_cast<size_t>(DailyTaskType::EarnMoneyFromCashier)], 100);
    EXPECT_EQ(pile->CurMoney, 0);
    // Taken slots stay in the list as free indices, ready for the next bundles.
    EXPECT_EQ(pile->listIdxItemNull, (std::vector<int>{0, 1, 2}));
    // Credited and stored as they are taken; the flights only show it.
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(store->GetInt(StoreKey::SavedMoney), 100);

    TickSeconds(2.0f);
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(store->GetInt(StoreKey::SavedMoney), 100);
    for (ItemMoney* m : bundles) EXPECT_FALSE(m->gameObject()->activeSelf());
    // A further second shows that a landed bundle does not pay again.
    TickSeconds(1.0f);
    EXPECT_EQ(Balance(), 100);
}

TEST_F(Money, MoneyTakenIsKeptWhenTheMapUnloadsDuringTheFlight) {
    engine::Object* hud = world->CreateObject("HUD");
    auto* ui = hud->AddComponent<UIController>();
    ui->topBar.fxNumberMoney = world->CreateObject("Money", &hud->transform)->AddComponent<FxNumber>();
    Tick();
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 25;
    // The id gives the pile a key, so the amount stored for it can be read once the map is gone.
    pile->SetLocationId("Map0LocationMoney7_0");
    pile->AddMoney(100, nullptr);  // 4 bundles
    TickSeconds(0.2f);
    ASSERT_EQ(Bundles().size(), 4u);
    for (ItemMoney* m : Bundles()) m->FollowTarget(player, 1, 3);
    Tick(3);                                        // popping out, nowhere near the player
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 0);  // the HUD shows a share when it lands

    auto unload = world->UnloadSceneAsync("StationsTest");
    // The loop is bounded so that an unload that never finishes fails the test instead of hanging
    // it.
    for (int i = 0; i < 10 && !unload->isDone; ++i) Tick();
    ASSERT_TRUE(unload->isDone);
    TickSeconds(2.0f);
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(store->GetInt(StoreKey::SavedMoney), 100);
    // The pile's stored amount is down to 0, so loading the map again would not bring back money
    // the wallet already has.
    EXPECT_EQ(store->GetInt(StoreKey::MoneyPileSaveMoney("Map0LocationMoney7_0")), 0);  // not paid twice
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 100);  // never landed, shown all the same
    // Shares whose flights were cut short must also leave the in-flight sum, or the HUD would stay
    // behind the balance.
    EXPECT_EQ(world->context().Get<Wallet>()->MoneyInFlight(), 0);
}

TEST_F(Money, TheHudShowsEachShareAsItsBundleLands) {
    engine::Object* hud = world->CreateObject("HUD");
    auto* ui = hud->AddComponent<UIController>();
    ui->topBar.fxNumberMoney = world->CreateObject("Money", &hud->transform)->AddComponent<FxNumber>();
    Tick();
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 50;
    pile->AddMoney(100, nullptr);  // 2 bundles
    TickSeconds(0.2f);
    std::vector<ItemMoney*> bundles = Bundles();
    ASSERT_EQ(bundles.size(), 2u);
    bundles[0]->FollowTarget(player, 1, 3);
    Tick();
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 0);
    // Spending while a share flies: the HUD drops by what is spent of what it shows.
    world->context().Get<Wallet>()->ChangeMoney(-20, false);
    // The first share of 50 was credited on taking, so spending 20 leaves 30 although nothing has
    // landed.
    EXPECT_EQ(Balance(), 30);
    // The HUD shows 0 and cannot drop below it, so the spent 20 comes off the share still in
    // flight, which then lands as 30.
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 0);
    TickSeconds(2.0f);
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 30);
    bundles[1]->FollowTarget(player, 1, 3);
    EXPECT_EQ(Balance(), 80);
    // The second share is in the balance at once, 30 + 50 = 80, while the HUD waits for the
    // landing.
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 30);
    TickSeconds(2.0f);
    EXPECT_EQ(ui->topBar.fxNumberMoney->Value, 80);
}

TEST_F(Money, OnlyTheMoneyCapsuleStartsAFlightAndOnlyOnce) {
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 40;
    pile->AddMoney(40, nullptr);
    TickSeconds(0.2f);
    ASSERT_EQ(Bundles().size(), 1u);
    ItemMoney* bundle = Bundles()[0];

    engine::Object* wall = world->CreateObject("Wall");
    wall->layer = engine::Layers::NameToLayer("Player");
    // The trigger handler is called directly, without physics, so only the layer of the other
    // collider decides the outcome.
    bundle->OnTriggerEnter(wall->AddComponent<engine::SphereCollider>());
    EXPECT_EQ(bundle->target, nullptr);

    engine::Object* capsule = world->CreateObject("Capsule", player);
    capsule->layer = engine::Layers::NameToLayer("GetMoney");
    auto* trigger = capsule->AddComponent<engine::SphereCollider>();
    bundle->OnTriggerEnter(trigger);
    // The bundle follows the capsule that touched it, not the player object above it.
    EXPECT_EQ(bundle->target, &capsule->transform);
    EXPECT_EQ(bundle->CurMoney, 40);
    bundle->OnTriggerEnter(trigger);  // already flying: ignored, no second share
    EXPECT_EQ(bundle->CurMoney, 40);
    TickSeconds(2.0f);
    EXPECT_EQ(Balance(), 40);
}

TEST_F(Money, WalkingUpToThePileCollectsEveryBundleOnce) {
    // Physics is added for this test because the contact has to come from real overlaps; the other
    // tests start the flights themselves.
    world->AddSystem<engine::PhysicsSystem>(*world);
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 10;
    // 75 at 10 a bundle rounds up to 8, so the bundles cannot all be worth a full 10.
    pile->AddMoney(75, nullptr);  // 8 bundles
    TickSeconds(0.3f);
    ASSERT_EQ(Bundles().size(), 8u);

    engine::Object* body = player->gameObject();
    auto* rb = body->AddComponent<engine::Rigidbody>();
    // The test places the player with SetPosition, so the body must not be moved by forces.
    rb->isKinematic = true;
    engine::Object* capsule = world->CreateObject("MoneyCapsule", player);
    capsule->layer = engine::Layers::NameToLayer("GetMoney");
    auto* reach = capsule->AddComponent<engine::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 2.5f;
    // Time passes with the capsule out of reach first, which shows that its mere presence collects
    // nothing.
    TickSeconds(0.5f);
    EXPECT_EQ(Balance(), 0);  // far away

    // One unit from the pile is well within the reach of 2.5, so the bundles are touched without
    // any further movement.
    player->SetPosition(pile->transform().position() + engine::Vector3(0, 0, -1));
    TickSeconds(3.0f);
    EXPECT_EQ(Balance(), 75);
    EXPECT_EQ(pile->CurMoney, 0);
    EXPECT_TRUE(Bundles().empty());
    TickSeconds(1.0f);
    EXPECT_EQ(Balance(), 75);
}

TEST_F(Money, AFullPileKeepsTheMoneyForTheBundlesItHolds) {
    pile->MaxCountItem = 2;
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 10;
    pile->AddMoney(50, nullptr);  // 5 bundles, room for 2
    TickSeconds(0.5f);
    std::vector<ItemMoney*> bundles = Bundles();
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(pile->CurItemMoney.size(), 2u);
    // Two bundles carry what five would have: 50 / 2 = 25 each, so nothing is lost to the missing
    // room.
    for (ItemMoney* m : bundles) m->FollowTarget(player, 1, 3);
    TickSeconds(2.0f);
    EXPECT_EQ(Balance(), 50);
}

TEST_F(Money, ABundleWorthNothingStillFliesAndGoesBackToThePool) {
    // This bundle comes straight from the pool and belongs to no pile, so it has no share to take.
    engine::Object* o = ObjectPoolManager::Spawn(*world, "items/money");
    ItemMoney* loose = o->GetComponent<ItemMoney>();
    o->transform.SetPosition(engine::Vector3(2, 0, 2));
    int arrived = 0;
    loose->actionCallBack = [&arrived] { ++arrived; };
    loose->FollowTarget2(player);
    TickSeconds(2.0f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(Balance(), 0);
    // The target is cleared on arrival; a bundle that kept it would count as already flying when
    // used again.
    EXPECT_EQ(loose->target, nullptr);
}

TEST_F(Money, PileSavesItsSlotsAndRestoresThemOnce) {
    world->context().Get<MapController>()->prices.baseMoneyPerPack = 10;
    pile->SetLocationId("Map0LocationMoney2000_3");
    pile->AddMoney(30, nullptr);
    TickSeconds(0.2f);
    ASSERT_EQ(Bundles().size(), 3u);
    // Taking the middle bundle removes 30 / 3 = 10 and leaves a gap at index 1, which gives the
    // list and the 20 checked below.
    pile->CurItemMoney[1]->FollowTarget(player, 1, 3);
    pile->SaveData();
    // The keys are spelled out here instead of built through StoreKey, so a change to the stored
    // key format fails this test.
    EXPECT_EQ(store->GetString("Map0LocationMoney2000_3_listItem"), "1|0|1");
    EXPECT_EQ(store->GetInt("Map0LocationMoney2000_3_SaveMoney"), 20);

    MoneyPile* other = Find<MoneyPile>("Shelf/Pile");
    // A second pile with the same id stands in for the same pile after a restart.
    other->SetLocationId("Map0LocationMoney2000_3");
    other->SpawnSaveMoney();
    EXPECT_EQ(other->CurMoney, 20);
    ASSERT_EQ(other->CurItemMoney.size(), 3u);
    EXPECT_NE(other->CurItemMoney[0], nullptr);
    EXPECT_EQ(other->CurItemMoney[1], nullptr);
    EXPECT_EQ(other->listIdxItemNull, (std::vector<int>{1}));
    // The 7 is a marker: a second restore would overwrite it with 20.
    other->CurMoney = 7;
    other->SpawnSaveMoney();  // only once
    EXPECT_EQ(other->CurMoney, 7);
}

}  // namespace

// A stored slot list longer than the pile (written by hand or a tool) lays out
// no more bundles than the pile holds, keeps the money, and is stored cut.
TEST_F(Money, AStoredSlotListIsHeldToThePilesCapacity) {
    MoneyPile* other = Find<MoneyPile>("Shelf/Pile");
    std::string list = "1";
    // With the first entry this makes 200000 filled slots, far more than the pile can hold.
    for (int i = 1; i < 200000; ++i) list += "|1";
    store->SetString("Map0LocationMoney9_1_listItem", list);
    store->SetInt("Map0LocationMoney9_1_SaveMoney", 5000);
    other->SetLocationId("Map0LocationMoney9_1");
    other->SpawnSaveMoney();
    // Only the bundles are limited; the full amount stays and is shared among those laid out.
    EXPECT_EQ(other->CurMoney, 5000);
    EXPECT_EQ(static_cast<int>(other->CurItemMoney.size()), other->MaxCountItem);
    const std::string stored = store->GetString("Map0LocationMoney9_1_listItem");
    // SpawnSaveMoney has written the shortened list back itself. Each 1 in it is one filled slot,
    // so counting them gives the number of bundles stored.
    EXPECT_EQ(static_cast<int>(std::count(stored.begin(), stored.end(), '1')), other->MaxCountItem);
}
