/*
 * Takes goods one at a time from another station into a stack on the car, then settles the bill in
 * one payment. StartPickUp names the source, and each HandlePickUp call then either launches one
 * item, does nothing, or ends the visit. isGetItem stays set from launch until Landed has booked
 * the item's weight and money, which keeps a second item from taking off meanwhile.
 * OnCompletePickUp returns the goods to the pool and pays the source.
 */
#include "stations/CarPickUpStation.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"

void CarPickUpStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("order3D", order3D);
    v("location", location);
    v("MaximumCarry", MaximumCarry);
    v("ContainerCarry", ContainerCarry);
}

void CarPickUpStation::StartPickUp(Station* from) {
    location = from;
    PickUpComplete = false;
    if (order3D) order3D->SetActive(true);
}

int CarPickUpStation::CountCarry(EItemId id) const {
    for (const CarryColumn& c : CurListItemCarry)
        if (c.first == id) return static_cast<int>(c.second.size());
    return 0;
}

CarPickUpStation::CarryColumn& CarPickUpStation::ColumnFor(EItemId id) {
    for (CarryColumn& c : CurListItemCarry)
        if (c.first == id) return c;
    // A new column shifts the centre of the row, so the goods already carried are laid out again.
    // The returned reference points into the list and holds until the next column is added.
    CurListItemCarry.emplace_back(id, std::vector<Item*>{});
    LayOutCarry();
    return CurListItemCarry.back();
}

// Columns run along the root's forward axis, centred on it: three kinds stand at -1, 0 and +1
// times SpacingItem. Within a column an item sits at its index times its own height.
engine::Vector3 CarPickUpStation::RowPosition(size_t kind, size_t index, float height) const {
    const engine::Transform* root = ContainerCarry ? ContainerCarry : &transform();
    const engine::Vector3 forward = root->forward();
    const float kinds = static_cast<float>(std::max<int>(static_cast<int>(CurListItemCarry.size()) - 1, 0));
    return root->position() - forward * (kinds * 0.5f * GlobalStat::SpacingItem) +
           forward * (static_cast<float>(kind) * GlobalStat::SpacingItem) +
           engine::Vector3(0, height * static_cast<float>(index), 0);
}

void CarPickUpStation::LayOutCarry() {
    for (size_t n = 0; n < CurListItemCarry.size(); ++n) {
        const std::vector<Item*>& items = CurListItemCarry[n].second;
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k]) items[k]->transform().SetPosition(RowPosition(n, k, items[k]->height));
    }
}

void CarPickUpStation::HandlePickUp(EItemId idOfItem, bool skipWeight) {
    if (isGetItem) return;
    // Weight is tested before an item is taken, so the last one may overshoot: at 9 of 10, an item
    // weighing 3 still comes aboard. A full car completes when its source will serve a customer,
    // which at a CashierStation means after the checkout time has run out.
    if (!location || (!skipWeight && CurrentWeightCarry >= MaximumCarry)) {
        if (!location || location->CanGetItem(UnitType::Customer)) OnCompletePickUp();
        return;
    }
    if (!location->CanGetItem(UnitType::Customer)) return;
    Item* item = location->GetItemOutput(UnitType::Customer, idOfItem);
    if (!item || item->isMoving) {
        isGetItem = false;
        return;
    }
    isGetItem = true;
    // The column has to exist before the flight starts, because its presence changes the landing
    // position computed below.
    ColumnFor(item->itemId);
    size_t kind = 0;
    while (CurListItemCarry[kind].first != item->itemId) ++kind;
    const size_t above = CurListItemCarry[kind].second.size();
    const EItemId id = item->itemId;
    item->BeginTransfer(nullptr);
    item->JumpTo(RowPosition(kind, above, item->height), false, 1.4f, GlobalStat::flyTimeOfDriveThru,
                 [this, id](Item* landed) { Landed(landed, id); });
}

void CarPickUpStation::Landed(Item* item, EItemId kind) {
    size_t n = 0;
    while (n < CurListItemCarry.size() && CurListItemCarry[n].first != kind) ++n;
    // The pick-up may have been completed during the flight, which clears the columns; the item
    // then opens a new one.
    if (n == CurListItemCarry.size()) CurListItemCarry.emplace_back(kind, std::vector<Item*>{});
    std::vector<Item*>& items = CurListItemCarry[n].second;
    item->transform().SetPosition(RowPosition(n, items.size(), item->height));
    item->transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    items.push_back(item);
    CurrentWeightCarry += static_cast<float>(item->weight);
    item->transform().SetParent(ContainerCarry ? ContainerCarry : &transform(), true);
    isGetItem = false;
    carriedMoney += item->GetMoney();
    item->Reset();
    item->gameObject()->SetActive(false);
}

void CarPickUpStation::OnCompletePickUp() {
    const int price = carriedMoney;
    carriedMoney = 0;
    // The goods go back to the pool even without a source station; the payment is then left out.
    for (CarryColumn& c : CurListItemCarry)
        for (Item* item : c.second)
            if (item) ObjectPoolManager::Unspawn(item->gameObject());
    CurListItemCarry.clear();
    CurrentWeightCarry = 0;
    PickUpComplete = true;
    if (order3D) order3D->SetActive(false);
    if (location) {
        location->PayMoney(price, nullptr);
        location = nullptr;
    }
}
