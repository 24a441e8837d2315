/*
 * Keeps the rows of an order bubble in step with what is ordered and carried. AddOrderUI3D merges
 * into an existing row or takes a new one from the pool, PickUpItem lowers the shown count and
 * removes a finished row, and ActiveOrderUI empties the bubble when it is switched off. A row's
 * place in itemOrders decides its height, so each change to the list is followed by a new layout
 * or background fit.
 */
#include "bots/UIOrder3D.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldLabel.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/NotifyItemPool.h"
#include "stations/PrefabRegistry.h"

namespace {

void SetCountText(ItemOrderCustomer3D* row, int count) {
    if (row->txtCount) row->txtCount->text = "x" + std::to_string(count);
}

}  // namespace

void UIOrder3D::Fields(engine::FieldVisitor& v) {
    v("startHeight", startHeight);
    v("spacingItem", spacingItem);
    v("spacingOrder", spacingOrder);
    v("paddingTopOrder", paddingTopOrder);
    v("spriteBGOrder", spriteBGOrder);
    v("container", container);
}

ItemOrderCustomer3D* UIOrder3D::RowOf(EItemId itemId) const {
    for (ItemOrderCustomer3D* row : itemOrders)
        if (row->itemId == itemId) return row;
    return nullptr;
}

void UIOrder3D::AddOrderUI3D(EItemId itemId, int count, int id) {
    if (ItemOrderCustomer3D* row = RowOf(itemId)) {
        row->countOrder += count;
        SetCountText(row, row->countOrder);
        return;
    }
    PrefabRegistry* tm = Find<PrefabRegistry>();
    engine::Object* o = tm ? tm->GetItemOrderCustomer3D() : nullptr;
    ItemOrderCustomer3D* row = o ? o->GetComponent<ItemOrderCustomer3D>() : nullptr;
    if (!row) {
        // An object without the row component goes back to the pool, since nothing here would keep
        // track of it.
        if (o) ObjectPoolManager::Unspawn(o);
        return;  // no row template: the order still stands, only unseen
    }
    row->itemId = itemId;
    row->countOrder = count;
    o->transform.SetRotation(transform().rotation());
    if (row->imgOrder)
        row->imgOrder->icon = itemId == EItemId::Box ? tm->GetSpriteBox(id) : tm->GetSpriteItem(itemId);
    SetCountText(row, count);
    o->transform.SetParent(container ? container : &transform(), false);
    // The size before the push is the new row's index, so the first row lies at height 0.
    LayRow(row, itemOrders.size());
    itemOrders.push_back(row);
    FitBackground();
}

void UIOrder3D::PickUpItem(EItemId itemId, int countItem) {
    ItemOrderCustomer3D* row = RowOf(itemId);
    if (!row) return;
    // The stored order count is not lowered, so countItem is the total carried so far: of 3
    // ordered, 2 shows x1, and a later call with 3 removes the row.
    const int left = std::max(row->countOrder - countItem, 0);
    SetCountText(row, left);
    if (left > 0) return;
    itemOrders.erase(std::find(itemOrders.begin(), itemOrders.end(), row));
    ReturnRow(row);
    // The rows above the removed one move down to close the gap.
    SortUIOrder();
}

void UIOrder3D::ActiveOrderUI(bool on) {
    if (!on) {
        for (ItemOrderCustomer3D* row : itemOrders) ReturnRow(row);
        itemOrders.clear();
        FitBackground();
    }
    gameObject()->SetActive(on);
}

void UIOrder3D::SortUIOrder() {
    for (size_t i = 0; i < itemOrders.size(); ++i) LayRow(itemOrders[i], i);
    FitBackground();
}

float UIOrder3D::BackgroundHeight() const {
    return spriteBGOrder ? spriteBGOrder->localScale().y : 0.0f;
}

void UIOrder3D::LayRow(ItemOrderCustomer3D* row, size_t index) {
    row->transform().SetLocalPosition(engine::Vector3(0, spacingItem * static_cast<float>(index), 0));
}

void UIOrder3D::FitBackground() {
    if (!spriteBGOrder) return;
    const float n = static_cast<float>(itemOrders.size());
    engine::Vector3 s = spriteBGOrder->localScale();
    // With the default sizes one row gives 1.5 + 0.15 = 1.65 and three give 1.5 + 1.4 + 0.15 =
    // 3.05; an empty list counts as one row.
    s.y = startHeight + spacingOrder * std::max(n - 1, 0.0f) + paddingTopOrder;
    spriteBGOrder->SetLocalScale(s);
}

void UIOrder3D::ReturnRow(ItemOrderCustomer3D* row) {
    // Cleared before pooling, so the row does not carry its old item and count into its next use.
    row->countOrder = 0;
    row->itemId = EItemId::None;
    ObjectPoolManager::Unspawn(row->gameObject());
}
