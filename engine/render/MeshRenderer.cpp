#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/EnabledList.h"

namespace engine {

const Model* MeshRenderer::ResolvedModel(const ModelLibrary& library) const {
    if (resolvedLibrary_ == &library && resolvedGeneration_ == library.generation() && resolvedName_ == model)
        return resolved_;
    const bool nameChanged = resolvedName_ != model;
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
    if (offset != Vector3(0)) m = glm::translate(m, offset);
    if (rotation != Vector3(0)) m = m * glm::mat4_cast(math::Euler(rotation));
    if (scale != Vector3(1)) m = glm::scale(m, scale);
    return m;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return EnabledList<MeshRenderer>::Items();
}
void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(this);
}
MeshRenderer::~MeshRenderer() {
    EnabledList<MeshRenderer>::Remove(this);
}

}  // namespace engine
