#pragma once
// A pole with an icon a counter raises over itself to say which goods it
// wants; the markers of one counter stand at staggered heights.
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class MeshRenderer;
class WorldLabel;
}  // namespace engine

class NotifyItemPool : public engine::Component {
    SS_COMPONENT(NotifyItemPool)
  public:
    engine::WorldLabel* sprite = nullptr;        // the icon
    engine::MeshRenderer* poleSprite = nullptr;  // the pole
    engine::Object* containerIcon = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void SetInfo(EItemId itemId, int index);
};

// One entry of a customer's order bubble: an icon and a count.
class ItemOrderCustomer3D : public engine::Component {
    SS_COMPONENT(ItemOrderCustomer3D)
  public:
    EItemId itemId = EItemId::None;
    int countOrder = 0;
    engine::WorldLabel* imgOrder = nullptr;
    engine::WorldLabel* txtCount = nullptr;
    float height3D = 1;
    float height2D = 1;

    void Fields(engine::FieldVisitor& v) override;
};
