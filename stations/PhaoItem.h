#pragma once
// A swim ring; its look says which rental station it belongs to.
#include <string>

#include "stations/Item.h"

namespace engine {
class MeshRenderer;
}

class PhaoItem : public Item {
    SS_COMPONENT(PhaoItem)
  public:
    int idOfPhaoStation = -1;
    engine::MeshRenderer* PhaoMesh = nullptr;
    std::string material;  // the ring material now applied

    void Fields(engine::FieldVisitor& v) override;
    // Applies entry idOfPhaoStation of the template store's ring materials.
    void ChangeTexture();
};
