/*
 * Adds five component types to the global registry by type, so the call has to come before a scene
 * that uses them is loaded.
 */
#include "progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "progression/DailyTaskController.h"
#include "progression/LevelUpBonus.h"
#include "progression/LuckyWheel.h"
#include "progression/MapController.h"
#include "progression/ShipperStation.h"

void RegisterProgressionComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<MapController>();
    r.Add<ShipperStation>();
    r.Add<DailyTaskController>();
    r.Add<LevelUpBonus>();
    r.Add<LuckyWheelController>();
}
