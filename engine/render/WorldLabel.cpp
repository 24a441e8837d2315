#include "engine/render/WorldLabel.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"

namespace engine {

Vector3 WorldLabel::WorldPoint() const {
    return transform().position() + offset;
}

bool WorldLabel::Project(const Camera& camera, const Vector2& viewport, Vector2& screen, float& depth) const {
    return camera.WorldToScreenPoint(WorldPoint(), viewport, screen, &depth);
}

const std::vector<WorldLabel*>& WorldLabel::Enabled() {
    return EnabledList<WorldLabel>::Items();
}
void WorldLabel::OnEnable() {
    EnabledList<WorldLabel>::Add(this);
}
void WorldLabel::OnDisable() {
    EnabledList<WorldLabel>::Remove(this);
}
WorldLabel::~WorldLabel() {
    EnabledList<WorldLabel>::Remove(this);
}

}  // namespace engine
