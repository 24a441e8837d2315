#pragma once
// What customers (or drive-thru cars) order on each map, and how many dishes
// per order at each funding level.
#include <array>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct OrderItemCfgStr {
    EItemId ItemId = EItemId::None;
    float RandomRate = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Required("ItemId", ItemId);
        v.Required("RandomRate", RandomRate).AtLeast(0.0f);
    }
};

struct FundingLevelOrder {
    int level = 0;
    std::array<int, 2> orderCount{1, 1};  // range of dishes per order

    void Fields(engine::FieldVisitor& v) {
        v.Required("level", level).AtLeast(0);
        v.Required("orderCount", orderCount).AtLeast(0);
    }
};

struct MapOrderItemCfgStr {
    std::vector<OrderItemCfgStr> ListOrderItemCfg;
    std::vector<FundingLevelOrder> fundingLevelOrders;

    void Fields(engine::FieldVisitor& v) {
        v.Required("ListOrderItemCfg", ListOrderItemCfg);
        v("fundingLevelOrders", fundingLevelOrders);
    }
};

class MapOrderItemData {
  public:
    std::vector<MapOrderItemCfgStr> mapOrderItemCfgStrings;  // one per map

    void Fields(engine::FieldVisitor& v) { v.Required("mapOrderItemCfgStrings", mapOrderItemCfgStrings); }
};
