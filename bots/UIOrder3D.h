#pragma once
// The order bubble over a customer (also over cars, lounge chairs and pick-up
// counters): one pooled row per ordered kind with its icon and the count
// still wanted, stacked upward, on a background that grows with the rows.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class ItemOrderCustomer3D;

class UIOrder3D : public engine::Component {
    SS_COMPONENT(UIOrder3D)
  public:
    float startHeight = 1.5f;
    float spacingItem = 0.7f;
    float spacingOrder = 0.7f;
    float paddingTopOrder = 0.15f;
    engine::Transform* spriteBGOrder = nullptr;  // the background; its local y scale is its height
    std::vector<ItemOrderCustomer3D*> itemOrders;
    engine::Transform* container = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Adds `count` of `itemId` to the bubble (a box row shows the box sprite of `id`).
    void AddOrderUI3D(EItemId itemId, int count, int id);
    // `countItem` of the kind are now carried: the row shows what is still missing.
    void PickUpItem(EItemId itemId, int countItem);
    // Off also gives every row back to the pool.
    void ActiveOrderUI(bool on);
    void SortUIOrder();

    float BackgroundHeight() const;
    ItemOrderCustomer3D* RowOf(EItemId itemId) const;

  protected:
    void OnDestroy() override { itemOrders.clear(); }

  private:
    void LayRow(ItemOrderCustomer3D* row, size_t index);
    void FitBackground();
    void ReturnRow(ItemOrderCustomer3D* row);
};
