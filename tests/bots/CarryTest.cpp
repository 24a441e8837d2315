// Goods moving between a robot and a station (or the floor) by the transfer
// protocol: one flight at a time, never a flying item, the stack layout,
// capacity, refusals and time-outs.
#include "BotsTestEnv.h"
#include "bots/ActionCarry.h"
#include "bots/ActionMove.h"
#include "stations/PrefabRegistry.h"

using namespace botstest;

namespace {

// Drives single carry steps on a robot placed at the store, without any walk unless a test adds
// one. SetUp loads the map before it makes the robot, because LoadMap fills the `store_` that
// becomes the robot's location. A test stocks the store, gives the robot a task from the world's
// pool and ticks until the action completes or the robot cancels. It then compares the robot's
// columns with the station's stack, or with the loose items under the prefab registry.
class CarryTest : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadMap();
        bot = MakeBot("Bot", {0, 0, 2});
        bot->location = store_;
    }
    // The robot takes `n` items of `prefab` from the store, flight by flight.
    void Carry(const char* prefab, int n) {
        // Stocks exactly as many items as it takes, so the output is as full afterwards as it was
        // before. `isGetItem` stays true during a flight, and the next pick-up starts only once it
        // has cleared.
        StockStore(prefab, n);
        for (int i = 0; i < n; ++i) {
            bot->HandlePickUp(EItemId::None, true);
            ASSERT_TRUE(bot->isGetItem);
            ASSERT_TRUE(TickUntil([&] { return !bot->isGetItem; }, 1));
        }
    }
    // Overwrites `CurTask` without releasing what was there, so an earlier task must have ended
    // before the next one is given.
    BotTask* Give(BotTask* task) {
        bot->CurTask = task;
        return task;
    }
    ActionPickUp* PickUpTask(EItemId id, int quantity) {
        BotTask* t = Give(Tasks().Create());
        ActionPickUp* p = t->AddAction<ActionPickUp>();
        p->listPickUp.Set(id, quantity);
        return p;
    }
    // Items join a column while they are still in flight, so a running transfer shows up here
    // before it lands.
    int FlyingOnBot() const {
        int n = 0;
        for (const CarryColumn& c : bot->CurListItemCarry)
            for (const Item* i : c.items) n += i->isMoving ? 1 : 0;
        return n;
    }
    // Dropped goods are parented to the prefab registry's own transform.
    engine::Transform* LooseRoot() { return &world->context().Get<PrefabRegistry>()->transform(); }

    TestBot* bot = nullptr;
};

}  // namespace

TEST_F(CarryTest, PickUpTakesTheQuantityOneFlightAtATimeOnTopOfWhatWasCarried) {
    // The numbers add up as 2 carried + 3 taken = 5 on the robot, and 4 stocked - 3 taken = 1 left
    // in the store.
    Carry("items/chicken", 2);
    StockStore("items/chicken", 4);
    ActionPickUp* p = PickUpTask(EItemId::FriedChicken, 3);
    int most = 0;
    ASSERT_TRUE(TickUntil([&] {
        most = std::max(most, FlyingOnBot());
        return p->ActionComplete;
    }));
    // Sampled before every frame. A maximum of 1 shows both that a flight was seen and that no two
    // overlapped; 0 would mean the sampling missed them.
    EXPECT_EQ(most, 1);
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 5);
    EXPECT_FLOAT_EQ(bot->CurrentWeightCarry, 5);
    EXPECT_EQ(store_->currentOutput.size(), 1u);
    // Gives the last item time to land before its flag and height are checked.
    TickSeconds(0.5f);
    // Landed in one column on the carry anchor, each item on the one below.
    const std::vector<Item*>& column = bot->CurListItemCarry[0].items;
    for (size_t i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i]->transform().parent(), bot->ContainerCarry);
        EXPECT_FALSE(column[i]->isMoving);
        EXPECT_NEAR(column[i]->transform().localPosition().y, 0.5f * static_cast<float>(i), 1e-4f);
    }
    EXPECT_TRUE(Animating(bot, "Carrying"));
}

TEST_F(CarryTest, AFlyingItemIsNeverTakenAndNothingToTakeCancelsAfterTheWait) {
    StockStore("items/chicken", 1);
    Item* flying = store_->currentOutput.back();
    // No tween runs behind this flag, so nothing clears it and the item counts as flying for the
    // whole test.
    flying->isMoving = true;  // still landing on the station
    ActionPickUp* p = PickUpTask(EItemId::FriedChicken, 1);
    // Stops 0.2 s short of the wait; the 0.4 s further down then ends 0.2 s past it, so the cancel
    // must fall between the two.
    TickSeconds(p->waitTime - 0.2f);
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 0);
    EXPECT_EQ(store_->currentOutput.back(), flying);
    EXPECT_EQ(bot->cancels, 0);
    TickSeconds(0.4f);
    EXPECT_EQ(bot->cancels, 1);  // nothing carried: the task goes back
    ASSERT_EQ(bot->givenBack.size(), 1u);
    EXPECT_FALSE(p->ActionComplete);
    // The cancelled task went to `givenBack` and the robot no longer holds it, so the test
    // releases it, after the last look at `p`.
    BotTask::Release(bot->givenBack[0]);
}

TEST_F(CarryTest, ColumnsStandSpacingItemApartCentredOnTheAnchor) {
    Carry("items/chicken", 1);
    EXPECT_NEAR(bot->CurListItemCarry[0].items[0]->transform().localPosition().z, 0.0f, 1e-4f);
    // Each new kind opens its own column and shifts the others: the chicken stood at 0 alone, and
    // with three columns it stands at (0 - 1) * 0.6 = -0.6.
    Carry("items/rawChicken", 1);
    Carry("items/swimRing", 1);
    ASSERT_EQ(bot->CurListItemCarry.size(), 3u);
    const float expected[] = {-0.6f, 0.0f, 0.6f};
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(bot->CurListItemCarry[k].items[0]->transform().localPosition().z, expected[k], 1e-4f)
            << k;
}

TEST_F(CarryTest, AFullRobotStartsNoPickUpUnlessTheStepSkipsTheWeight) {
    bot->MaximumCarry = 2;
    StockStore("items/chicken", 4);
    ActionPickUp* p = PickUpTask(EItemId::FriedChicken, 3);
    ASSERT_TRUE(TickUntil([&] { return p->ActionComplete; }));
    // At weight 1 each, two items reach the limit of 2. The step asked for 3 but completes with 2
    // instead of waiting for room.
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 2);
    // Lets the first task finish, since the next one simply replaces `CurTask`.
    TickSeconds(0.5f);

    ActionPickUp* more = PickUpTask(EItemId::FriedChicken, 1);
    more->skipWeight = true;
    ASSERT_TRUE(TickUntil([&] { return more->ActionComplete; }));
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 3);
}

TEST_F(CarryTest, PutDownFillsTheStationUntilItRefusesAndKeepsTheRest) {
    Carry("items/rawChicken", 3);
    BotTask* t = Give(Tasks().Create());
    ActionPutDown* put = t->AddAction<ActionPutDown>();
    ASSERT_TRUE(TickUntil([&] { return put->ActionComplete; }));
    // A refusal with goods left over ends the step normally and does not cancel the task.
    EXPECT_EQ(bot->cancels, 0);
    LocationItemPool* pool = store_->PoolOf(EItemId::RawChicken);
    ASSERT_EQ(pool->inputItem.size(), 2u);  // the store's capacity
    EXPECT_EQ(bot->CountCarry(EItemId::RawChicken), 1);
    EXPECT_FLOAT_EQ(bot->CurrentWeightCarry, 1);
    TickSeconds(0.5f);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(pool->inputItem[i]->isMoving);
        EXPECT_EQ(pool->inputItem[i]->transform().parent(), &store_->transform());
        // Items are children of the station, but the stack is measured in world space from
        // `placeInput`: heights 0 and 0.4.
        EXPECT_NEAR(glm::distance(pool->inputItem[i]->transform().position(),
                                  pool->placeInput->position() + engine::Vector3(0, 0.4f * i, 0)),
                    0, 1e-3f);
    }
    EXPECT_TRUE(Animating(bot, "Carrying"));
}

TEST_F(CarryTest, PutDownFinishesAtOnceWithNothingFitting) {
    struct Case {
        const char* prefab;
        int carried;
    };
    // Covers empty hands and a load the store does not take in; in both the step completes within
    // one frame and the load stays.
    for (const Case& c : {Case{nullptr, 0}, Case{"items/chicken", 1}}) {
        if (c.prefab) Carry(c.prefab, c.carried);
        BotTask* t = Give(Tasks().Create());
        ActionPutDown* put = t->AddAction<ActionPutDown>();
        Tick();
        EXPECT_TRUE(put->ActionComplete) << (c.prefab ? c.prefab : "nothing");
        EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), c.carried);
        // The finished task needs these frames to leave the robot before the next round sets a new
        // one.
        Tick(2);
    }
}

TEST_F(CarryTest, DroppedGoodsLieLooseAndArePickedUpFromTheFloor) {
    Carry("items/chicken", 2);
    BotTask* t = Give(Tasks().Create());
    t->AddAction<ActionItemPutDown>();
    ASSERT_TRUE(TickUntil([&] { return bot->CurTask == nullptr; }));
    TickSeconds(0.5f);
    EXPECT_TRUE(bot->CurListItemCarry.empty());
    EXPECT_FALSE(Animating(bot, "Carrying"));
    std::vector<Item*> loose;
    // The registry may have other children, so only those with an Item are collected.
    for (engine::Transform* c : LooseRoot()->children())
        if (Item* i = c->gameObject()->GetComponent<Item>()) loose.push_back(i);
    ASSERT_EQ(loose.size(), 2u);
    EXPECT_LT(engine::math::FlatDistance(loose[0]->transform().position(), bot->transform().position()),
              1.5f);

    // Walk to one and take it; a flying one is left alone.
    loose[1]->isMoving = true;
    // One task holds all three steps: walk to the first item, take it, then try the one marked as
    // flying.
    BotTask* fetch = Give(Tasks().Create());
    fetch->AddAction<ActionMoveToItem>()->itemTarget = loose[0];
    fetch->AddAction<ActionItemPickUp>()->itemToPickUp = loose[0];
    fetch->AddAction<ActionItemPickUp>()->itemToPickUp = loose[1];
    ASSERT_TRUE(TickUntil([&] { return bot->CountCarry(EItemId::FriedChicken) == 1; }, 4));
    EXPECT_EQ(loose[0]->transform().parent(), bot->ContainerCarry);
    TickSeconds(0.5f);
    EXPECT_EQ(loose[1]->transform().parent(), LooseRoot());
    EXPECT_EQ(bot->CountCarry(EItemId::FriedChicken), 1);
}

TEST_F(CarryTest, ALooseItemThatWouldNotFitEndsThePickUp) {
    Carry("items/chicken", 1);
    BotTask* t = Give(Tasks().Create());
    t->AddAction<ActionItemPutDown>();
    ASSERT_TRUE(TickUntil([&] { return bot->CurTask == nullptr; }));
    TickSeconds(0.5f);
    Item* loose = LooseRoot()->children().back()->gameObject()->GetComponent<Item>();
    // Lowered only after the carry and the drop, which need room for the item's weight of 1. With
    // 0.5 the pick-up completes in one frame and leaves the item on the floor.
    bot->MaximumCarry = 0.5f;
    BotTask* fetch = Give(Tasks().Create());
    ActionItemPickUp* take = fetch->AddAction<ActionItemPickUp>();
    take->itemToPickUp = loose;
    Tick();
    EXPECT_TRUE(take->ActionComplete);
    EXPECT_EQ(loose->transform().parent(), LooseRoot());
}
