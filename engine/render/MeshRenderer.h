#pragma once
// Makes an object visible: a model from the ModelLibrary ("box", "fryer"),
// painted in one colour, with an optional outline highlight and a blob
// shadow on the floor. `offset`, `rotation` and `scale` place the mesh
// relative to the object, so a collider-sized object can wear a smaller mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/WritableTexture.h"

namespace engine {

class MeshRenderer : public Component {
    SS_COMPONENT(MeshRenderer)
  public:
    std::string model = "box";
    Color color{0.85f, 0.85f, 0.85f, 1};
    bool outline = false;
    Color outlineColor{1.0f, 0.84f, 0.25f, 1};
    float outlineWidth = 0.05f;  // world units
    bool castShadow = true;
    float shadowSize = 0;  // blob diameter in world units; 0 follows the model's footprint
    Vector3 offset{0};
    Vector3 rotation{0};  // Euler degrees
    Vector3 scale{1};
    // A texture blended over the colour (dirt on a floor): its red channel says how much shows,
    // `overlayColor` tints it and its alpha scales it. Set by code, not data. Its texture
    // coordinates come from the model's local x and z (the unit plane's corners are 0 and 1).
    std::shared_ptr<WritableTexture> overlay;
    Color overlayColor{1, 1, 1, 0};

    void Fields(FieldVisitor& v) override {
        v("model", model);
        v("color", color);
        v("outline", outline);
        v("outlineColor", outlineColor);
        v("outlineWidth", outlineWidth);
        v("castShadow", castShadow);
        v("shadowSize", shadowSize);
        v("offset", offset);
        v("rotation", rotation);
        v("scale", scale);
    }

    // The named model, looked up once and again only when the name or the
    // library changes; null (and reported once) when no model has the name.
    const Model* ResolvedModel(const ModelLibrary& library) const;
    // Model space to world space: the object's transform, then the mesh's own placement.
    Matrix4 MeshMatrix() const;

    static const std::vector<MeshRenderer*>& Enabled(const World& world);
    ~MeshRenderer() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    mutable const Model* resolved_ = nullptr;
    mutable std::string resolvedName_;
    mutable const ModelLibrary* resolvedLibrary_ = nullptr;
    mutable unsigned resolvedGeneration_ = 0;
};

}  // namespace engine
