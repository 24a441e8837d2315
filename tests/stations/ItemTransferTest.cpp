// Goods move by one protocol: the giver refuses flying items, the receiver
// lists the item and marks it moving at once, the jump lands on the holder's
// stack position and clears the flag.
#include <vector>

#include "StationsTestEnv.h"
#include "engine/core/Log.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/Item.h"

namespace {

using engine::Vector3;

// Drives the test map's kitchen through item hand-overs and checks each one at two moments: just
// after the jump starts and after it has landed. Produce puts a chicken in flight over the
// kitchen's output. The tests then advance the world by GlobalStat::flyTime and read isMoving, the
// lists and the positions. A test that wants to take a produced item has to let that time pass
// first, since GetItemOutput gives nothing while the item flies. The last tests leave the lists
// aside and check pooling and the sway of a resting item.
class ItemTransfer : public stationstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        LoadTestMap();
        kitchen = Find("Kitchen");
        ASSERT_NE(kitchen, nullptr);
    }
    // Null when the pool cannot supply the prefab or it carries no Item; the tests use the result
    // unchecked, so the prefabs must exist.
    Item* NewItem(const char* prefab) {
        engine::Object* o = ObjectPoolManager::Spawn(*world, prefab);
        return o ? o->GetComponent<Item>() : nullptr;
    }
    // Produce one item the way a machine does: list it, then jump it to its landing spot.
    Item* Produce() {
        Item* item = NewItem("items/chicken");
        item->BeginTransfer(&kitchen->transform());
        kitchen->AddItemOutput(item);
        // The landing spot is asked for only after AddItemOutput has listed the item. The false
        // flag marks the target as a world position; the carrier test passes true for a local one.
        item->JumpTo(kitchen->GetOutputItemPosition(item), false, 2, GlobalStat::flyTime);
        return item;
    }
    Station* kitchen = nullptr;
};

TEST_F(ItemTransfer, ReceiverListsAtOnceAndLandingClearsTheFlag) {
    Item* item = Produce();
    EXPECT_TRUE(item->isMoving);
    ASSERT_EQ(kitchen->currentOutput.size(), 1u);
    EXPECT_EQ(kitchen->currentOutput[0], item);
    // The wait equals the jump time exactly, so a landing that came late would fail the next
    // check.
    TickSeconds(GlobalStat::flyTime);
    EXPECT_FALSE(item->isMoving);
    const Vector3 p = item->transform().position();
    const Vector3 expected = world->Find("Kitchen/Out0")->transform.position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

TEST_F(ItemTransfer, CarrierPickUpJumpsOntoItsStackInLocalSpace) {
    Item* item = Produce();
    // Without this wait GetItemOutput would return null and the pick-up could not start.
    TickSeconds(GlobalStat::flyTime);
    engine::Object* carrier = world->CreateObject("Carrier");
    carrier->transform.SetPosition(Vector3(10, 0, 10));
    std::vector<Item*> carried;

    Item* taken = kitchen->GetItemOutput(UnitType::Player, EItemId::None);
    ASSERT_EQ(taken, item);
    taken->BeginTransfer(&carrier->transform);
    carried.push_back(taken);
    const Vector3 slot(0, 1.5f, 0);
    int landings = 0;
    // The callback runs at landing, when the local position is already the slot, so that pose
    // becomes the origin GetOriginPos returns below.
    taken->JumpTo(slot, true, 2, GlobalStat::flyTime, [&landings](Item* it) {
        ++landings;
        it->SetOriginLocalPos(it->transform().localPosition());
    });
    EXPECT_TRUE(taken->isMoving);
    // Mid-flight the item is already off the kitchen's list and on the carrier's, so it is never
    // counted by both.
    EXPECT_TRUE(kitchen->currentOutput.empty());
    EXPECT_EQ(carried.size(), 1u);
    TickSeconds(GlobalStat::flyTime);
    EXPECT_FALSE(taken->isMoving);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(taken->transform().parent(), &carrier->transform);
    // The local slot (0, 1.5, 0) under a carrier at (10, 0, 10) gives the world position (10, 1.5,
    // 10).
    EXPECT_NEAR(glm::distance(taken->transform().position(), Vector3(10, 1.5f, 10)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(taken->GetOriginPos(), slot), 0.0f, 1e-4f);
}

TEST_F(ItemTransfer, AFlyingItemIsNeverTaken) {
    Item* item = Produce();
    EXPECT_EQ(kitchen->GetItemOutput(UnitType::Player, EItemId::None), nullptr);
    // A refused request must leave the item listed, or it would be lost to later takers.
    EXPECT_EQ(kitchen->currentOutput.size(), 1u);
    TickSeconds(GlobalStat::flyTime);
    EXPECT_EQ(kitchen->GetItemOutput(UnitType::Player, EItemId::None), item);
    // The item was handed out one line earlier, so the output is empty and the answer is null.
    EXPECT_EQ(kitchen->GetItemOutput(UnitType::Player, EItemId::None), nullptr);
}

TEST_F(ItemTransfer, OutputStackTakesTheNewestAndFillsAnchorsLayerByLayer) {
    std::vector<Item*> made;
    for (int i = 0; i < 4; ++i) made.push_back(Produce());
    TickSeconds(GlobalStat::flyTime);
    const Vector3 first = world->Find("Kitchen/Out0")->transform.position();
    const Vector3 fourth = made[3]->transform().position();
    // The fourth item, index 3, sits over Out0 one item height up, which fits three anchors to a
    // layer: 3 / 3 = layer 1, 3 % 3 = anchor 0.
    EXPECT_NEAR(fourth.x, first.x, 1e-4f);
    EXPECT_NEAR(fourth.y, first.y + made[3]->height, 1e-4f);
    EXPECT_EQ(kitchen->GetItemOutput(UnitType::Staff, EItemId::None), made[3]);
}

TEST_F(ItemTransfer, PutDownLandsOnTopOfItsPool) {
    ASSERT_EQ(kitchen->itemPool.size(), 1u);
    const Vector3 anchor = world->Find("Kitchen/In0")->transform.position();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(kitchen->IsRefillable(EItemId::RawChicken));
        Item* raw = NewItem("items/rawChicken");
        raw->BeginTransfer(&kitchen->transform());
        kitchen->AddItem(raw);
        const Vector3 at = kitchen->GetInputItemLocation(raw);
        // The first item lands at the anchor's height and the second one item height above it,
        // though the first is still in the air: listed items take up their place at once.
        EXPECT_NEAR(at.y, anchor.y + raw->height * static_cast<float>(i), 1e-5f);
        raw->JumpTo(at, false, 2, GlobalStat::flyTime);
    }
    EXPECT_EQ(kitchen->itemPool[0].inputItem.size(), 2u);
    // Both deliveries are still flying here and already count: capacity 3 less 2 leaves 1.
    // Otherwise several carriers could overfill the pool.
    EXPECT_EQ(kitchen->GetAmountNeeded(EItemId::RawChicken), 1);
    TickSeconds(GlobalStat::flyTime);
    EXPECT_FALSE(kitchen->itemPool[0].inputItem[1]->isMoving);
}

TEST_F(ItemTransfer, UnacceptedDeliveryIsLoggedAndCountedNowhere) {
    // The log level is shared by the whole process, so it is kept here and put back before the
    // checks.
    const engine::LogLevel level = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Debug);
    engine::Log::CaptureForTests(true);
    Item* cooked = NewItem("items/chicken");
    kitchen->AddItem(cooked);
    const std::string log = engine::Log::Captured();
    engine::Log::CaptureForTests(false);
    engine::Log::SetLevel(level);
    EXPECT_NE(log.find("Kitchen does not accept item: FriedChicken"), std::string::npos) << log;
    EXPECT_EQ(kitchen->itemPool[0].inputItem.size(), 0u);
    // The refused item still becomes a child of the kitchen, although no pool lists it.
    EXPECT_EQ(cooked->transform().parent(), &kitchen->transform());
    EXPECT_FALSE(kitchen->IsRefillable(EItemId::FriedChicken));
    EXPECT_EQ(kitchen->GetAmountNeeded(EItemId::FriedChicken), 0);
    // The zero vector is the answer for an item no pool accepts, not a real landing spot.
    EXPECT_EQ(kitchen->GetInputItemLocation(cooked), Vector3(0));
}

TEST_F(ItemTransfer, AnItemReturnedMidFlightComesBackAtRest) {
    Item* item = Produce();
    // The list is emptied by hand so that it keeps no pointer to an item that is back in the pool.
    kitchen->currentOutput.clear();
    ObjectPoolManager::Unspawn(item->gameObject());
    EXPECT_FALSE(item->isMoving);
    // Waiting out the old jump's time would expose a flight that went on moving the item after its
    // return.
    TickSeconds(GlobalStat::flyTime);
    Item* again = NewItem("items/chicken");
    // The pool must hand out the same object, or the checks on flag and parent would prove nothing
    // about reuse.
    ASSERT_EQ(again, item);
    EXPECT_FALSE(again->isMoving);
    EXPECT_EQ(again->transform().parent(), nullptr);
}

TEST_F(ItemTransfer, SwayIsIgnoredWhileFlyingAndStopsAtOnce) {
    Item* item = Produce();
    item->StartAutoMove(Vector3(1, 0, 0), Vector3(0, 0, 10));
    item->BackToOrigin();
    EXPECT_FALSE(item->autoMoving);
    TickSeconds(GlobalStat::flyTime);

    item->StartAutoMove(item->transform().localPosition() + Vector3(0.1f, 0, 0), Vector3(-10, 0, 0));
    EXPECT_TRUE(item->autoMoving);
    Tick(2);
    // Setting the flag by hand stands in for a real jump; one tick is enough for the sway to
    // notice and give up.
    item->isMoving = true;  // a new flight starts
    Tick();
    EXPECT_FALSE(item->autoMoving);
}

TEST_F(ItemTransfer, SwayReachesItsPoseAtTheGivenSpeeds) {
    Item* item = Produce();
    TickSeconds(GlobalStat::flyTime);
    const Vector3 start = item->transform().localPosition();
    item->SetOriginLocalPos(start);
    item->StartAutoMove(start + Vector3(0.2f, 0, 0), Vector3(-10, 0, 0));
    Tick(6);  // 0.1 s: at most 0.2 units and 2 degrees
    // The 0.2 units are covered in 0.1 s while the angle is only at 2 of 10 degrees, so the sway
    // stays active until both have arrived.
    EXPECT_NEAR(item->transform().localPosition().x - start.x, 0.2f, 1e-4f);
    EXPECT_NEAR(item->currentAngle.x, -2.0f, 1e-3f);
    EXPECT_TRUE(item->autoMoving);
    // At 20 degrees a second the remaining 8 degrees take 0.4 s, so 0.5 s is enough.
    TickSeconds(0.5f);
    EXPECT_FALSE(item->autoMoving);
    EXPECT_NEAR(item->currentAngle.x, -10.0f, 1e-4f);
    item->BackToOrigin();
    TickSeconds(1.0f);
    EXPECT_FALSE(item->autoMoving);
    EXPECT_NEAR(glm::distance(item->transform().localPosition(), start), 0.0f, 1e-5f);
}

}  // namespace
