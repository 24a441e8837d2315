#pragma once
// The body of a drive-thru car: a model whose paint takes one of the map's car
// colours each time the car comes out of the pool.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class MeshRenderer;
}

class CarBody : public engine::Component {
    SS_COMPONENT(CarBody)
  public:
    int paintMaterialIndex = 0;                    // which of the body's renderers is the paint
    engine::MeshRenderer* meshRenderer = nullptr;  // the paint itself, when named

    void Fields(engine::FieldVisitor& v) override;

    // Paints the body a colour drawn from the template registry's car colours.
    void RandomMaterial();
    engine::MeshRenderer* PaintRenderer();
};
