#pragma once
// Stand-in: the stations subsystem fills this in; only what the template registry reads is here.
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// A carried good.
class Item : public engine::Component {
    SS_COMPONENT(Item)
  public:
    EItemId itemId = EItemId::None;
    ItemType itemType = ItemType::Default;
    int idOfBox = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("itemId", itemId);
        v("itemType", itemType);
        v("idOfBox", idOfBox);
    }
};
