#include "progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "progression/DailyTaskController.h"
#include "progression/MapController.h"
#include "progression/ShipperStation.h"

void RegisterProgressionComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<MapController>();
    r.Add<ShipperStation>();
    r.Add<DailyTaskController>();
}
