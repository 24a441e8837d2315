#pragma once
// Keeps the texture density of a stretched floor or wall: the material's main
// texture scale follows the object's scale.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class AutoChangeTilingMaterial : public engine::Component {
    SS_COMPONENT(AutoChangeTilingMaterial)
  public:
    engine::Vector2 baseSize{1, 1};  // the object size at which the texture tiles once
    int tilingMatId = 0;
    // Main texture scale per material of the object, read by the renderer.
    std::vector<engine::Vector2> mainTextureScale{engine::Vector2(1, 1)};

    void Fields(engine::FieldVisitor& v) override {
        v("baseSize", baseSize);
        v("tilingMatId", tilingMatId);
        v("mainTextureScale", mainTextureScale);
    }

  protected:
    void Start() override;
};
