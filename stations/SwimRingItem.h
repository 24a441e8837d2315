#pragma once
// A swim ring; its look says which rental station it belongs to.
#include <string>

#include "stations/Item.h"

namespace engine {
class MeshRenderer;
}

class SwimRingItem : public Item {
    SS_COMPONENT(SwimRingItem)
  public:
    int swimRingStationId = -1;
    engine::MeshRenderer* swimRingMesh = nullptr;
    std::string material;  // the ring material now applied

    void Fields(engine::FieldVisitor& v) override;
    // Applies entry swimRingStationId of the template store's ring materials.
    void ChangeTexture();
};
