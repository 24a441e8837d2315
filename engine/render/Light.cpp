#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace engine {

Vector3 Light::NormalisedDirection() const {
    const float len = glm::length(direction);
    return len > 1e-6f ? direction / len : Vector3(0, -1, 0);
}

Light* Light::Main() {
    const auto& items = EnabledList<Light>::Items();
    return items.empty() ? nullptr : items.front();
}

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}
void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}
Light::~Light() {
    EnabledList<Light>::Remove(this);
}

}  // namespace engine
