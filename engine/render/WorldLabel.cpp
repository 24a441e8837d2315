#include "engine/render/WorldLabel.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Vector3 WorldLabel::WorldPoint() const {
    return transform().position() + offset;
}

bool WorldLabel::Project(const Camera& camera, const Vector2& viewport, Vector2& screen, float& depth) const {
    return camera.WorldToScreenPoint(WorldPoint(), viewport, screen, &depth);
}

const std::vector<WorldLabel*>& WorldLabel::Enabled(const World& world) {
    return world.render().labels.Items();
}
void WorldLabel::OnEnable() {
    world()->render().labels.Add(this);
}
void WorldLabel::OnDisable() {
    world()->render().labels.Remove(this);
}
WorldLabel::~WorldLabel() {
    // A component freed without OnDisable (never woken) is in no list; this is the safety net.
    if (World* w = world()) w->render().labels.Remove(this);
}

}  // namespace engine
