#include "services/ServicesComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterServicesComponents() {
    [[maybe_unused]] engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
}
