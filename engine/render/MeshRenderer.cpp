/*
 * Supplies what the render list needs from a mesh object: its model and its model-to-world matrix.
 * Enabling and disabling keep the component in the world's render registry, which Enabled reads
 * back. The model pointer is cached by library, generation and name.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

const Model* MeshRenderer::ResolvedModel(const ModelLibrary& library) const {
    if (resolvedLibrary_ == &library && resolvedGeneration_ == library.generation() && resolvedName_ == model)
        return resolved_;
    const bool nameChanged = resolvedName_ != model;
    // The library owns the model and frees it when it is replaced, so a cached pointer holds only
    // for the generation it was found in.
    resolved_ = library.Find(model);
    resolvedName_ = model;
    resolvedLibrary_ = &library;
    resolvedGeneration_ = library.generation();
    if (!resolved_ && nameChanged)
        Log::Warning("MeshRenderer on '", gameObject() ? gameObject()->transform.Path() : std::string("?"),
                     "': no model named '", model, "'");
    return resolved_;
}

Matrix4 MeshRenderer::MeshMatrix() const {
    Matrix4 m = transform().localToWorldMatrix();
    // Each step multiplies on the right, so a vertex is scaled first, then rotated, then offset.
    if (offset != Vector3(0)) m = glm::translate(m, offset);
    if (rotation != Vector3(0)) m = m * glm::mat4_cast(math::Euler(rotation));
    if (scale != Vector3(1)) m = glm::scale(m, scale);
    return m;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled(const World& world) {
    return world.render().meshRenderers.Items();
}
void MeshRenderer::OnEnable() {
    world()->render().meshRenderers.Add(this);
}
void MeshRenderer::OnDisable() {
    world()->render().meshRenderers.Remove(this);
}
MeshRenderer::~MeshRenderer() {
    // A component freed without OnDisable (never woken) is in no list; this is the safety net.
    if (World* w = world()) w->render().meshRenderers.Remove(this);
}

}  // namespace engine
