// Delivery boxes (slots, packing, closing, value), swim-ring looks and the
// wanted-goods markers.
#include "StationsTestEnv.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "foundation/ResourceManager.h"
#include "foundation/TemplateManager.h"
#include "stations/BoxItem.h"
#include "stations/NotifyItemPool.h"
#include "stations/PhaoItem.h"

namespace {

using engine::Vector3;

class Boxes : public stationstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        engine::Object* o = world->CreateObject("Box");
        box = o->AddComponent<BoxItem>();
        box->itemId = EItemId::Box;
        box->Nap = world->CreateObject("Lid", &o->transform);
        box->scaleUpTime = 0.2f;
        box->daynapTime = 0.1f;
        box->placeDayNap = Vector3(0, 0.5f, 0);
        BoxSlot chicken;
        chicken.idItem = {EItemId::FriedChicken};
        chicken.maxQuantiy = 2;
        chicken.place = {&world->CreateObject("A0", &o->transform)->transform,
                         &world->CreateObject("A1", &o->transform)->transform};
        chicken.place[1]->SetLocalPosition(Vector3(1, 0, 0));
        BoxSlot fries;
        fries.idItem = {EItemId::Khoai};
        fries.maxQuantiy = 1;
        fries.place = {&world->CreateObject("F0", &o->transform)->transform};
        box->boxSlots = {chicken, fries};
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
        item->transform().SetPosition(slot->GetOutputItemLocation(item->height));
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
    EXPECT_FALSE(box->CheckAvailable(EItemId::RawGa).first);
    TickSeconds(1.0f);
    EXPECT_FALSE(box->isWrap);
    EXPECT_FALSE(box->Nap->activeSelf());

    EXPECT_TRUE(Pack(EItemId::Khoai));
    EXPECT_TRUE(box->Nap->activeSelf());
    TickSeconds(box->scaleUpTime + box->daynapTime - 0.05f);
    EXPECT_FALSE(box->isWrap);  // closed 0.05 s after the lid has settled
    TickSeconds(0.1f);
    EXPECT_TRUE(box->isWrap);
    for (Item* i : box->myitem) EXPECT_FALSE(i->gameObject()->activeSelf());
    EXPECT_NEAR(glm::distance(box->Nap->transform.localPosition(), box->placeDayNap), 0.0f, 1e-5f);
}

TEST_F(Boxes, ASlotFillsItsAnchorsInTurnOneHeightUp) {
    BoxSlot& slot = box->boxSlots[0];
    slot.maxQuantiy = 3;
    const Vector3 a0 = slot.place[0]->position();
    slot.quantity = 2;
    EXPECT_NEAR(glm::distance(slot.GetOutputItemLocation(0.5f), a0 + Vector3(0, 0.5f, 0)), 0.0f, 1e-5f);
    slot.quantity = 1;
    EXPECT_NEAR(glm::distance(slot.GetOutputItemLocation(0.5f), slot.place[1]->position()), 0.0f, 1e-5f);
}

TEST_F(Boxes, ResetEmptiesAndReopens) {
    Pack(EItemId::FriedChicken);
    Pack(EItemId::FriedChicken);
    Pack(EItemId::Khoai);
    TickSeconds(1.0f);
    box->Reset();
    EXPECT_TRUE(box->myitem.empty());
    for (const BoxSlot& s : box->boxSlots) EXPECT_EQ(s.quantity, 0);
    EXPECT_FALSE(box->Nap->activeSelf());
    EXPECT_EQ(box->Nap->transform.localScale(), Vector3(0));
    EXPECT_TRUE(box->CheckAvailable(EItemId::FriedChicken).first);
}

TEST_F(Boxes, ValueIsTheBoxPlusItsContents) {
    EXPECT_EQ(box->GetMoney(), 0);  // no currency manager
    world->CreateObject("Resources")->AddComponent<ResourceManager>();
    auto* templates = world->CreateObject("Templates")->AddComponent<TemplateManager>();
    templates->thisMapPrice.listOfPrice = {{5, EItemId::Box, "Box"}, {10, EItemId::FriedChicken, "Chicken"}};
    Pack(EItemId::FriedChicken);
    Pack(EItemId::FriedChicken);
    EXPECT_EQ(box->GetMoney(), 25);
}

TEST_F(Boxes, PizzaLidSwingsShutAndKeepsFoodVisible) {
    engine::Object* o = world->CreateObject("Pizza");
    BoxPizza* pizza = o->AddComponent<BoxPizza>();
    pizza->Nap = world->CreateObject("Lid", &o->transform);
    pizza->placeFlyNap = Vector3(-80, 0, 0);
    pizza->placeDayNap = Vector3(0, 0, 0);
    pizza->daynapTime = 0.2f;
    BoxSlot slot;
    slot.idItem = {EItemId::FriedChicken};
    slot.maxQuantiy = 1;
    slot.place = {&o->transform};
    pizza->boxSlots = {slot};
    pizza->InitBox();
    const float same =
        glm::dot(pizza->Nap->transform.localRotation(), engine::math::Euler(Vector3(-80, 0, 0)));
    EXPECT_NEAR(std::abs(same), 1.0f, 1e-5f);
    Item* food = Good(EItemId::FriedChicken);
    pizza->boxSlots[0].quantity = 1;
    pizza->AddItem(food);
    TickSeconds(0.2f);
    EXPECT_FALSE(pizza->isWrap);  // waits daynapTime + 0.25 s
    TickSeconds(0.25f);
    EXPECT_TRUE(pizza->isWrap);
    EXPECT_TRUE(food->gameObject()->activeSelf());
}

TEST_F(Boxes, WantedGoodsMarkersStandAtStaggeredHeights) {
    engine::Object* o = world->CreateObject("Marker");
    NotifyItemPool* marker = o->AddComponent<NotifyItemPool>();
    marker->imgCot = world->CreateObject("Pole", &o->transform)->AddComponent<engine::MeshRenderer>();
    marker->containerIcon = world->CreateObject("Icon", &o->transform);
    marker->sprite = marker->containerIcon->AddComponent<engine::WorldLabel>();
    auto* templates = world->CreateObject("Templates")->AddComponent<TemplateManager>();
    templates->ListSprite = {{EItemId::FriedChicken, "chicken"}};
    marker->SetInfo(EItemId::FriedChicken, 2);
    EXPECT_FLOAT_EQ(marker->imgCot->scale.y, 3.0f);
    EXPECT_FLOAT_EQ(marker->imgCot->scale.x, 1.0f);
    EXPECT_EQ(marker->containerIcon->transform.localPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(marker->sprite->icon, "chicken");
}

TEST_F(Boxes, SwimRingTakesItsStationsMaterial) {
    auto* templates = world->CreateObject("Templates")->AddComponent<TemplateManager>();
    templates->phaoMaterial = {"RingRed", "#3366ff"};
    engine::Object* o = world->CreateObject("Ring");
    PhaoItem* ring = o->AddComponent<PhaoItem>();
    ring->PhaoMesh = o->AddComponent<engine::MeshRenderer>();
    ring->idOfPhaoStation = 1;
    ring->ChangeTexture();
    EXPECT_EQ(ring->material, "#3366ff");
    EXPECT_NEAR(ring->PhaoMesh->color.b, 1.0f, 1e-5f);
    ring->idOfPhaoStation = 5;  // no such material: unchanged
    ring->ChangeTexture();
    EXPECT_EQ(ring->material, "#3366ff");
}

}  // namespace
