/*
 * Adds the venue component types to the one global component registry in a single flat pass,
 * creating no components itself. The list is written by hand, so a new venue type needs its header
 * included and its own line in the function.
 */
#include "venues/VenuesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "venues/BeachKitchens.h"
#include "venues/BeachStations.h"
#include "venues/Car.h"
#include "venues/CarBody.h"
#include "venues/CleanBot.h"
#include "venues/CleanReward.h"
#include "venues/CleanableFloor.h"
#include "venues/Cleaner.h"
#include "venues/DriveThruStation.h"
#include "venues/MessSpot.h"
#include "venues/PhotoBooth.h"
#include "venues/RoadController.h"
#include "venues/RoadNode.h"
#include "venues/RoadNodeMover.h"
#include "venues/TimedSpawn.h"

void RegisterVenuesComponents() {
    // Bound by reference so the additions land in the shared registry; a copy would be dropped on
    // return.
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<DriveThruStation>();
    r.Add<RoadController>();
    r.Add<RoadNode>();
    r.Add<RoadNodeLinks>();
    r.Add<RoadNodeMover>();
    r.Add<Car>();
    r.Add<CarBody>();
    r.Add<CleanBlock>();
    r.Add<CleanableFloor>();
    r.Add<Cleaner>();
    r.Add<ManualCleaner>();
    r.Add<CleanBot>();
    r.Add<CleanBotChargeDock>();
    r.Add<EffectMoneyCleanReward>();
    r.Add<MessSpot>();
    r.Add<CleanList>();
    r.Add<SpecialCleanAll>();
    // Only the concrete timed types are listed. Their base TimedSpawner has pure virtual Spawn()
    // and RemoveCurrent(), so it can't be instantiated, and neither it nor TimedPickUp carries
    // SS_COMPONENT.
    r.Add<SpawnVehicleTimeLimit>();
    r.Add<SpawnMoneyTime>();
    r.Add<VehicleTimeLimit>();
    r.Add<MoneyTimeLimit>();
    r.Add<BeachSea>();
    r.Add<SandCastle>();
    r.Add<LoungeChair>();
    r.Add<BeachDesk>();
    r.Add<BeachBar>();
    r.Add<SwimRingStation>();
    r.Add<PhotoBooth>();
    r.Add<BeachDrinksTable>();
    r.Add<AttendedMachine>();
    r.Add<BeachDrinksCounterStation>();
}
