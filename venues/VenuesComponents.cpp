#include "venues/VenuesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "venues/TimedSpawn.h"

void RegisterVenuesComponents() {
    [[maybe_unused]] engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<SpawnVehicleTimeLimit>();
    r.Add<SpawnMoneyTime>();
    r.Add<VehicleTimeLimit>();
    r.Add<MoneyTimeLimit>();
}
