#pragma once
// The one directional light of a scene, plus the ambient light that keeps
// faces turned away from it readable. Without a Light the renderer uses the
// defaults below.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Light : public Component {
    SS_COMPONENT(Light)
  public:
    Vector3 direction{0.35f, -1.0f, 0.55f};  // the way the light travels, world space
    Color color{1.0f, 0.97f, 0.9f, 1};
    float intensity = 0.55f;
    Color ambient{0.6f, 0.62f, 0.68f, 1};

    void Fields(FieldVisitor& v) override {
        v("direction", direction);
        v("color", color);
        v("intensity", intensity);
        v("ambient", ambient);
    }

    // Normalised; straight down when `direction` is zero.
    Vector3 NormalisedDirection() const;
    // The first enabled light of `world`, or null.
    static Light* Main(const World& world);
    ~Light() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
