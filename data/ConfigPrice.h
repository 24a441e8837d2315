#pragma once
// A map's price list of food: money per item sold.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"

struct PriceOfFood {
    int price = 0;
    EItemId idOfFood = EItemId::None;
    std::string NameOfFood;

    void Fields(engine::FieldVisitor& v) {
        v.Required("price", price).AtLeast(1);
        v.Required("idOfFood", idOfFood);
        v("NameOfFood", NameOfFood);
    }
};

class ConfigPrice {
  public:
    std::vector<PriceOfFood> listOfPrice;

    // The first entry for the item, or null.
    const PriceOfFood* Find(int idOfFood) const {
        for (const PriceOfFood& p : listOfPrice)
            if (static_cast<int>(p.idOfFood) == idOfFood) return &p;
        return nullptr;
    }

    void Fields(engine::FieldVisitor& v) { v.Required("listOfPrice", listOfPrice); }
};
