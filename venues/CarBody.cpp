/*
 * Gives a car's paint a colour from the template registry, and leaves it as it is when there is no
 * registry, no colour or no paint renderer.
 */
#include "venues/CarBody.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "stations/PrefabRegistry.h"

void CarBody::Fields(engine::FieldVisitor& v) {
    v("paintMaterialIndex", paintMaterialIndex);
    v("meshRenderer", meshRenderer);
}

// A renderer named in the fields wins over the index. Otherwise, with three renderers found, 0 to
// 2 are accepted and -1 or 3 gives null.
engine::MeshRenderer* CarBody::PaintRenderer() {
    if (meshRenderer) return meshRenderer;
    std::vector<engine::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    if (paintMaterialIndex < 0 || paintMaterialIndex >= static_cast<int>(renderers.size())) return nullptr;
    return renderers[static_cast<size_t>(paintMaterialIndex)];
}

void CarBody::RandomMaterial() {
    const PrefabRegistry* templates = Find<PrefabRegistry>();
    if (!templates || templates->carColors.empty()) return;
    if (engine::MeshRenderer* paint = PaintRenderer()) paint->color = templates->GetCarColor();
}
