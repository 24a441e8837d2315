#include "venues/VenuesComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterVenuesComponents() {
    [[maybe_unused]] engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
}
