// The player walks where the stick points, takes one item per flight from a
// station's zone up to its capacity, gives the top-most acceptable item to a
// counter, never mixes litter with food, bends its stack while walking, and
// collects the money of a pile it walks over.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "PlayerTestEnv.h"
#include "engine/core/Object.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "stations/MoneyPile.h"

namespace {

using engine::Vector3;

class Player : public playertest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        ObjectPoolManager::Of(*world);
        LoadTestMap();
        player = world->context().Get<PlayerController>();
        ASSERT_NE(player, nullptr);
        player->moveSpeed = 5;  // no stat manager in this map
        storeRoom = Find<Station>("Store");
        table = Find<Station>("Table");
        counter = Find<Station>("Counter");
        ASSERT_TRUE(storeRoom && table && counter);
    }
    Item* Spawn(const char* prefab) {
        engine::Object* o = ObjectPoolManager::Spawn(*world, prefab);
        return o ? o->GetComponent<Item>() : nullptr;
    }
    void Stock(Station* station, const char* prefab, int count) {
        for (int i = 0; i < count; ++i) {
            Item* item = Spawn(prefab);
            station->AddItemOutput(item);
            item->transform().SetPosition(station->GetOutputItemPosition(item));
        }
    }
    // Walks the player with the stick until it stands at `to` (or gives up).
    bool WalkTo(const Vector3& to, float maxSeconds = 10) {
        for (int f = 0; f < maxSeconds * 60; ++f) {
            if (Steer(player->transform().position(), to)) {
                Tick();
                return true;
            }
            Tick();
        }
        Release();
        return false;
    }
    // Ticks while `done` is false, up to `seconds`.
    void TickUntil(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < seconds * 60 && !done(); ++f) Tick();
    }
    // Hands the player an item directly, as a loose item on the floor would.
    void Carry(const char* prefab) {
        player->PickUp(Spawn(prefab));
        TickSeconds(GlobalStat::flyTime + 0.05f);
    }
    int CounterStock(EItemId id) { return static_cast<int>(counter->PoolOf(id)->inputItem.size()); }

    PlayerController* player = nullptr;
    Station* storeRoom = nullptr;
    Station* table = nullptr;
    Station* counter = nullptr;
};

TEST_F(Player, StickDirectionIsTheWalkingDirection) {
    struct Case {
        float h, v;
        Vector3 dir;
    } cases[] = {{0, 1, {0, 0, 1}}, {1, 0, {1, 0, 0}}, {0, -1, {0, 0, -1}}, {-1, 0, {-1, 0, 0}}};
    for (const Case& c : cases) {
        const Vector3 start = player->transform().position();
        world->input().horizontal = c.h;
        world->input().vertical = c.v;
        TickSeconds(0.5f);
        Release();
        Tick();
        const Vector3 moved = player->transform().position() - start;
        EXPECT_GT(glm::dot(moved, c.dir), 2.0f) << c.h << "," << c.v;
        EXPECT_LT(glm::length(moved - glm::dot(moved, c.dir) * c.dir), 0.05f);
        EXPECT_FALSE(player->moving);
    }
}

TEST_F(Player, TakesOneItemPerFlightUpToCapacity) {
    Stock(storeRoom, "items/food", 6);
    ASSERT_TRUE(WalkTo(storeRoom->transform().position()));
    // Never more than one flight at a time: each item lands before the next leaves.
    size_t last = player->itemList.size();
    TickUntil(
        [&] {
            const size_t now = player->itemList.size();
            EXPECT_LE(now, last + 1);
            last = now;
            return now == 4 && !player->isPickUp;
        },
        5);
    TickSeconds(0.5f);
    EXPECT_EQ(player->itemList.size(), 4u);
    EXPECT_EQ(player->handleWeight, 4);
    EXPECT_EQ(storeRoom->currentOutput.size(), 2u);
    EXPECT_TRUE(player->maxText->activeSelf());
    // Stacked bottom first, each on the one below.
    for (size_t i = 1; i < player->itemList.size(); ++i)
        EXPECT_NEAR(player->itemList[i]->transform().localPosition().y,
                    player->itemList[i - 1]->transform().localPosition().y + 0.5f, 1e-3f);
}

TEST_F(Player, AHeavyItemMayTakeTheWeightPastCapacityThenNoMore) {
    for (int i = 0; i < 3; ++i) Carry("items/food");
    Stock(storeRoom, "items/heavy", 2);
    ASSERT_TRUE(WalkTo(storeRoom->transform().position()));
    TickSeconds(1);
    EXPECT_EQ(player->handleWeight, 5);
    EXPECT_EQ(storeRoom->currentOutput.size(), 1u);
    EXPECT_TRUE(player->maxText->activeSelf());
}

TEST_F(Player, LitterAndFoodNeverShareAStack) {
    Stock(table, "items/litter", 2);
    Stock(storeRoom, "items/food", 2);
    Carry("items/food");
    ASSERT_TRUE(WalkTo(table->transform().position()));
    TickSeconds(0.5f);
    EXPECT_EQ(player->itemList.size(), 1u) << "food in hand: the table's litter stays";

    player->ClearHand();
    TickSeconds(0.5f);
    EXPECT_EQ(player->itemList.size(), 2u) << "empty hands take litter";

    ASSERT_TRUE(WalkTo(storeRoom->transform().position()));
    TickSeconds(0.5f);
    EXPECT_EQ(player->itemList.size(), 2u) << "litter in hand: the store room's food stays";
    EXPECT_EQ(storeRoom->currentOutput.size(), 2u);
}

TEST_F(Player, CounterTakesTheTopMostAcceptableItem) {
    Carry("items/food");
    Carry("items/litter");
    ASSERT_TRUE(WalkTo(counter->transform().position()));
    TickSeconds(0.5f);
    ASSERT_EQ(player->itemList.size(), 1u);
    EXPECT_EQ(player->itemList[0]->itemId, EItemId::Garbage);
    EXPECT_EQ(CounterStock(EItemId::FriedChicken), 1);
    EXPECT_EQ(player->handleWeight, 1);
    // The litter left behind dropped to the bottom of the stack.
    EXPECT_NEAR(player->itemList[0]->transform().localPosition().y, 0.0f, 1e-3f);
}

TEST_F(Player, WalkingBendsTheStackAndStandingStillStraightensIt) {
    for (int i = 0; i < 10; ++i) Carry("items/food");
    world->input().vertical = 1;
    TickSeconds(0.2f);
    Item* top = player->itemList.back();
    EXPECT_NEAR(top->targetPos.z - top->originPos.z, -0.648f, 1e-4f);
    Release();
    TickSeconds(1.5f);
    for (Item* item : player->itemList)
        EXPECT_LT(glm::distance(item->transform().localPosition(), item->originPos), 1e-3f);
}

// Done when: driven only by the stick, goods go from the store room to the
// counter, and money dropped on a pile ends in the balance and the saved game.
TEST_F(Player, FetchesGoodsStocksTheCounterAndCollectsItsMoney) {
    engine::Object* rm = world->CreateObject("Wallet");
    auto* money = rm->AddComponent<Wallet>();
    Tick();
    const int before = money->Money;

    Stock(storeRoom, "items/food", 4);
    ASSERT_TRUE(WalkTo(storeRoom->transform().position()));
    TickUntil([&] { return player->itemList.size() == 4 && !player->isPickUp; }, 5);
    ASSERT_EQ(player->itemList.size(), 4u);

    ASSERT_TRUE(WalkTo(counter->transform().position()));
    TickUntil([&] { return player->itemList.empty() && !player->isPutDown; }, 5);
    EXPECT_EQ(CounterStock(EItemId::FriedChicken), 4);
    EXPECT_EQ(player->handleWeight, 0);

    MoneyPile* pile = Find<MoneyPile>("Counter/Pile");
    ASSERT_NE(pile, nullptr);
    counter->PayMoney(100, nullptr);
    const int paid = pile->CurMoney;  // with the counter's own profit bonus
    ASSERT_GE(paid, 100);
    TickSeconds(0.5f);
    ASSERT_TRUE(WalkTo(pile->transform().position()));
    TickUntil([&] { return money->Money == before + paid; }, 5);
    EXPECT_EQ(money->Money, before + paid);
    EXPECT_EQ(Store().GetInt(StoreKey::SavedMoney, -1), before + paid);
}

// A pick-up asks for the delivery hint and a put-down hides it; stepping into
// and out of a station's put-down zone is told with the station.
TEST_F(Player, HandlingGoodsAsksForTheDeliveryHintAndZonesAreTold) {
    auto* requests = world->CreateObject("Requests")->AddComponent<UiRequests>();
    std::vector<std::pair<Hint, bool>> hints;
    requests->hintRequested.Connect([&hints](Hint h, bool on) { hints.emplace_back(h, on); });
    std::vector<std::pair<Station*, bool>> zones;
    player->workZoneChanged.Connect([&zones](Station& s, bool in) { zones.emplace_back(&s, in); });

    Carry("items/food");
    ASSERT_EQ(hints, (std::vector<std::pair<Hint, bool>>{{Hint::Deliver, true}}));
    ASSERT_TRUE(WalkTo(counter->transform().position()));
    TickUntil([&] { return player->itemList.empty() && !player->isPutDown; }, 5);
    EXPECT_EQ(hints.back(), std::make_pair(Hint::Deliver, false));
    EXPECT_NE(std::find(zones.begin(), zones.end(), std::make_pair(counter, true)), zones.end());

    ASSERT_TRUE(WalkTo(storeRoom->transform().position()));
    EXPECT_NE(std::find(zones.begin(), zones.end(), std::make_pair(counter, false)), zones.end());
}

// Anything steering the player as a thumb would (the autopilot, tests) turns a
// wanted direction into stick values under the camera's heading.
TEST(PlayerStick, WalksTheWantedWayWhateverTheCameraHeading) {
    struct Case {
        engine::Vector3 direction;
        float heading;
        float h, v;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0, 0, 1},                            // screen up is +z under an unturned camera
        {{1, 0, 0}, 0, 1, 0},    {{1, 0, 0}, 90, 0, 1},  // a camera turned to +x: up on the stick walks +x
        {{0, 0, -3}, 180, 0, 1},                         // length does not matter
        {{0, 0, 0}, 45, 0, 0},                           // no direction, no push
    };
    for (const Case& c : cases) {
        const engine::Vector2 s = PlayerController::StickFor(c.direction, c.heading);
        EXPECT_NEAR(s.x, c.h, 1e-4f) << c.heading;
        EXPECT_NEAR(s.y, c.v, 1e-4f) << c.heading;
    }
}

}  // namespace
