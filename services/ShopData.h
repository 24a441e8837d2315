#pragma once
// The shop's table (assets/data/ShopData.json): the money packs sold for gems
// and the three daily offer slots, three claims a day each.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct MoneyPack {
    float scaleAmount = 0;      // money multiplier, doubled by every unlocked map
    int DefaultPriceInGem = 0;  // price in gems
    std::string icon;           // sprite of the pack

    void Fields(engine::FieldVisitor& v) {
        v.Required("scaleAmount", scaleAmount);
        v.Required("DefaultPriceInGem", DefaultPriceInGem);
        v("icon", icon);
    }
};

struct OfferData {
    RewardType typeOfReward = RewardType::Money;
    int id = -1;  // the skin or vehicle for those types
    int quantity = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Required("typeOfReward", typeOfReward);
        v("id", id);
        v.Required("quantity", quantity);
    }
};

struct DailyOfferData {
    std::vector<int> QuantityMoney;  // money multipliers of claims 1, 2, 3 of the money slot
    std::vector<OfferData> offer2;   // claims 1, 2, 3 of the second slot
    std::vector<OfferData> offer3;   // claims 1, 2, 3 of the third slot

    void Fields(engine::FieldVisitor& v) {
        v.Required("QuantityMoney", QuantityMoney);
        v.Required("offer2", offer2);
        v.Required("offer3", offer3);
    }
};

struct ShopData {
    std::vector<MoneyPack> allMoneyPackages;
    DailyOfferData allDailyOffers;

    void Fields(engine::FieldVisitor& v) {
        v.Required("allMoneyPackages", allMoneyPackages);
        v.Required("allDailyOffers", allDailyOffers);
    }
};
