#include "progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "progression/MapController.h"

void RegisterProgressionComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<MapController>();
}
