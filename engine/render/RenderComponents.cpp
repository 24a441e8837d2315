/*
 * Adds the render component types to the one global registry, so it has to run before loading a
 * scene that uses any of them.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"

namespace engine {

void RegisterRenderComponents() {
    auto& r = ComponentRegistry::Global();
    r.Add<MeshRenderer>();
    r.Add<Camera>();
    r.Add<Light>();
    r.Add<CharacterModel>();
    r.Add<WorldLabel>();
}

}  // namespace engine
