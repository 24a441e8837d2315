#include "venues/VenuesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "venues/Car.h"
#include "venues/CarBody.h"
#include "venues/DriveThruStation.h"
#include "venues/RoadController.h"
#include "venues/RoadNode.h"
#include "venues/RoadNodeMover.h"

void RegisterVenuesComponents() {
    [[maybe_unused]] engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<DriveThruStation>();
    r.Add<RoadController>();
    r.Add<RoadNode>();
    r.Add<RoadNodeLinks>();
    r.Add<RoadNodeMover>();
    r.Add<Car>();
    r.Add<CarBody>();
}
