// Delivery boxes (slots, packing, closing, value), swim-ring looks and the
// wanted-goods markers.
#include "StationsTestEnv.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "foundation/Wallet.h"
#include "stations/BoxItem.h"
#include "stations/NotifyItemPool.h"
#include "stations/PrefabRegistry.h"
#include "stations/SwimRingItem.h"

namespace {

using engine::Vector3;

// Builds a small delivery box by hand and drives it through packing, closing, emptying and
// pricing, then checks a pizza box, the goods marker and the swim ring on the same test world. The
// box has two slots, fried chicken for two items and fries for one, so three items fill it. Pack
// follows the order the box relies on: ask for a slot, place the item by the slot's present count,
// raise the count, then hand the item over. The closing animation runs on world time, so the tests
// tick the world and look at the state between its steps.
class Boxes : public stationstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        engine::Object* o = world->CreateObject("Box");
        box = o->AddComponent<BoxItem>();
        box->itemId = EItemId::Box;
        box->lid = world->CreateObject("Lid", &o->transform);
        box->scaleUpTime = 0.2f;
        box->lidCloseTime = 0.1f;
        box->lidClosedPose = Vector3(0, 0.5f, 0);
        BoxSlot chicken;
        chicken.idItem = {EItemId::FriedChicken};
        chicken.maxQuantity = 2;
        chicken.place = {&world->CreateObject("A0", &o->transform)->transform,
                         &world->CreateObject("A1", &o->transform)->transform};
        // One unit to the side, so that the two chicken anchors have different positions and a
        // test can tell which one was chosen.
        chicken.place[1]->SetLocalPosition(Vector3(1, 0, 0));
        BoxSlot fries;
        fries.idItem = {EItemId::Fries};
        fries.maxQuantity = 1;
        fries.place = {&world->CreateObject("F0", &o->transform)->transform};
        box->boxSlots = {chicken, fries};
        // Called last, once the lid, the poses and the slots it works with are in place.
        box->InitBox();
    }
    Item* Good(EItemId id) {
        Item* i = world->CreateObject("Good")->AddComponent<Item>();
        i->itemId = id;
        return i;
    }
    // The packer: ask for a slot, place the item, count it, hand it to the box.
    bool Pack(EItemId id) {
        auto [fits, slot] = box->CheckAvailable(id);
        if (!fits) return false;
        Item* item = Good(id);
        // The position comes from the count before this item is added: the first chicken goes to
        // A0 at count 0, the second to A1 at count 1. Raising the count first would shift each
        // item on by one place.
        item->transform().SetPosition(slot->GetOutputItemPosition(item->height));
        ++slot->quantity;
        box->AddItem(item);
        return true;
    }
    BoxItem* box = nullptr;
};

TEST_F(Boxes, ClosesOnlyAfterEverySlotIsFull) {
    EXPECT_TRUE(Pack(EItemId::FriedChicken));
    EXPECT_TRUE(Pack(EItemId::FriedChicken));
    auto [fits, slot] = box->CheckAvailable(EItemId::FriedChicken);
    EXPECT_FALSE(fits);
    EXPECT_EQ(slot, nullptr);
    // No slot lists raw chicken, so it is refused although the fries slot still has room.
    EXPECT_FALSE(box->CheckAvailable(EItemId::RawChicken).first);
    TickSeconds(1.0f);
    EXPECT_FALSE(box->isClosed);
    // One simulated second is far longer than the whole closing animation, so the box is really
    // waiting for the fries and is not just slow.
    EXPECT_FALSE(box->lid->activeSelf());

    EXPECT_TRUE(Pack(EItemId::Fries));
    EXPECT_TRUE(box->lid->activeSelf());
    // 0.2 + 0.1 - 0.05 brings the time to 0.25 s, before the lid has settled at 0.3 s; the next
    // 0.1 s takes it to 0.35 s, when the box counts as closed.
    TickSeconds(box->scaleUpTime + box->lidCloseTime - 0.05f);
    EXPECT_FALSE(box->isClosed);  // closed 0.05 s after the lid has settled
    TickSeconds(0.1f);
    EXPECT_TRUE(box->isClosed);
    for (Item* i : box->packedItems) EXPECT_FALSE(i->gameObject()->activeSelf());
    EXPECT_NEAR(glm::distance(box->lid->transform.localPosition(), box->lidClosedPose), 0.0f, 1e-5f);
}

TEST_F(Boxes, ASlotFillsItsAnchorsInTurnOneHeightUp) {
    BoxSlot& slot = box->boxSlots[0];
    slot.maxQuantity = 3;
    const Vector3 a0 = slot.place[0]->position();
    // With two anchors, count 2 has used both once, so the next item returns to the first anchor,
    // one item height (0.5) up. Count 1 below still gives the second anchor at its own height.
    slot.quantity = 2;
    EXPECT_NEAR(glm::distance(slot.GetOutputItemPosition(0.5f), a0 + Vector3(0, 0.5f, 0)), 0.0f, 1e-5f);
    slot.quantity = 1;
    EXPECT_NEAR(glm::distance(slot.GetOutputItemPosition(0.5f), slot.place[1]->position()), 0.0f, 1e-5f);
}

TEST_F(Boxes, ResetEmptiesAndReopens) {
    Pack(EItemId::FriedChicken);
    Pack(EItemId::FriedChicken);
    Pack(EItemId::Fries);
    // Long enough for the lid to finish, so Reset is tried on a box that is already closed.
    TickSeconds(1.0f);
    box->Reset();
    EXPECT_TRUE(box->packedItems.empty());
    for (const BoxSlot& s : box->boxSlots) EXPECT_EQ(s.quantity, 0);
    EXPECT_FALSE(box->lid->activeSelf());
    EXPECT_EQ(box->lid->transform.localScale(), Vector3(0));
    EXPECT_TRUE(box->CheckAvailable(EItemId::FriedChicken).first);
}

TEST_F(Boxes, ValueIsTheBoxPlusItsContents) {
    EXPECT_EQ(box->GetMoney(), 0);  // no currency manager
    world->CreateObject("Resources")->AddComponent<Wallet>();
    auto* templates = world->CreateObject("Templates")->AddComponent<PrefabRegistry>();
    templates->thisMapPrice.listOfPrice = {{5, EItemId::Box, "Box"}, {10, EItemId::FriedChicken, "Chicken"}};
    Pack(EItemId::FriedChicken);
    Pack(EItemId::FriedChicken);
    // 5 for the box itself plus 2 x 10 for the chickens.
    EXPECT_EQ(box->GetMoney(), 25);
}

TEST_F(Boxes, PizzaLidSwingsShutAndKeepsFoodVisible) {
    engine::Object* o = world->CreateObject("Pizza");
    BoxPizza* pizza = o->AddComponent<BoxPizza>();
    pizza->lid = world->CreateObject("Lid", &o->transform);
    // For the pizza box the lid poses are Euler angles in degrees, while the plain box above uses
    // its closed pose as a local position.
    pizza->lidOpenPose = Vector3(-80, 0, 0);
    pizza->lidClosedPose = Vector3(0, 0, 0);
    pizza->lidCloseTime = 0.2f;
    BoxSlot slot;
    slot.idItem = {EItemId::FriedChicken};
    slot.maxQuantity = 1;
    slot.place = {&o->transform};
    pizza->boxSlots = {slot};
    pizza->InitBox();
    const float same =
        glm::dot(pizza->lid->transform.localRotation(), engine::math::Euler(Vector3(-80, 0, 0)));
    // A quaternion and its negative stand for the same rotation, so the dot product may be 1 or -1
    // and only its size is compared.
    EXPECT_NEAR(std::abs(same), 1.0f, 1e-5f);
    Item* food = Good(EItemId::FriedChicken);
    // Counted before AddItem, as Pack does, so the single slot is already full when the box
    // receives the food.
    pizza->boxSlots[0].quantity = 1;
    pizza->AddItem(food);
    TickSeconds(0.2f);
    EXPECT_FALSE(pizza->isClosed);  // waits lidCloseTime + 0.25 s
    TickSeconds(0.25f);
    EXPECT_TRUE(pizza->isClosed);
    EXPECT_TRUE(food->gameObject()->activeSelf());
}

TEST_F(Boxes, WantedGoodsMarkersStandAtStaggeredHeights) {
    engine::Object* o = world->CreateObject("Marker");
    NotifyItemPool* marker = o->AddComponent<NotifyItemPool>();
    marker->poleSprite = world->CreateObject("Pole", &o->transform)->AddComponent<engine::MeshRenderer>();
    marker->containerIcon = world->CreateObject("Icon", &o->transform);
    marker->sprite = marker->containerIcon->AddComponent<engine::WorldLabel>();
    auto* templates = world->CreateObject("Templates")->AddComponent<PrefabRegistry>();
    templates->ListSprite = {{EItemId::FriedChicken, "chicken"}};
    marker->SetInfo(EItemId::FriedChicken, 2);
    // Position 2 gives a pole stretched to 3 in height only, with the icon at the same height, on
    // its top.
    EXPECT_FLOAT_EQ(marker->poleSprite->scale.y, 3.0f);
    EXPECT_FLOAT_EQ(marker->poleSprite->scale.x, 1.0f);
    EXPECT_EQ(marker->containerIcon->transform.localPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(marker->sprite->icon, "chicken");
}

TEST_F(Boxes, SwimRingTakesItsStationsMaterial) {
    auto* templates = world->CreateObject("Templates")->AddComponent<PrefabRegistry>();
    templates->swimRingMaterials = {"RingRed", "#3366ff"};
    engine::Object* o = world->CreateObject("Ring");
    SwimRingItem* ring = o->AddComponent<SwimRingItem>();
    ring->swimRingMesh = o->AddComponent<engine::MeshRenderer>();
    ring->swimRingStationId = 1;
    ring->ChangeTexture();
    EXPECT_EQ(ring->material, "#3366ff");
    // The index counts from 0, so station 1 takes the second entry, whose last hex pair ff is 255
    // of 255, a blue of 1.0.
    EXPECT_NEAR(ring->swimRingMesh->color.b, 1.0f, 1e-5f);
    ring->swimRingStationId = 5;  // no such material: unchanged
    ring->ChangeTexture();
    EXPECT_EQ(ring->material, "#3366ff");
}

}  // namespace
