#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Vector3 Light::NormalisedDirection() const {
    const float len = glm::length(direction);
    return len > 1e-6f ? direction / len : Vector3(0, -1, 0);
}

Light* Light::Main(const World& world) {
    const auto& items = world.render().lights.Items();
    return items.empty() ? nullptr : items.front();
}

void Light::OnEnable() {
    world()->render().lights.Add(this);
}
void Light::OnDisable() {
    world()->render().lights.Remove(this);
}
Light::~Light() {
    // A component freed without OnDisable (never woken) is in no list; this is the safety net.
    if (World* w = world()) w->render().lights.Remove(this);
}

}  // namespace engine
