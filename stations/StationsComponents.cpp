/*
 * Adds the station layer's component types, from items and money piles to the stations and their
 * registry, to the engine's global component registry. It has to run before a scene that uses
 * these types is loaded, and a new component needs both its include and its own Add line here.
 */
#include "stations/StationsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "stations/AutoProductionMachine.h"
#include "stations/BoxItem.h"
#include "stations/CarPickUpStation.h"
#include "stations/CashierStation.h"
#include "stations/DiningTableStation.h"
#include "stations/ExpandZoneBubble.h"
#include "stations/GridObstacleCustom.h"
#include "stations/InputLocation.h"
#include "stations/Item.h"
#include "stations/ItemMoney.h"
#include "stations/LimitedSource.h"
#include "stations/LitterBin.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/NotifyItemPool.h"
#include "stations/PrefabRegistry.h"
#include "stations/ProductionMachine.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"
#include "stations/StoreRoom.h"
#include "stations/SwimRingItem.h"
#include "stations/UnitModel.h"
#include "stations/UnlockOnlyStation.h"
#include "stations/UpgradeLocationSlot.h"

void RegisterStationsComponents() {
    // Bound by reference, so the additions land in the shared registry and not in a local copy.
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<Item>();
    r.Add<BoxItem>();
    r.Add<BoxPizza>();
    r.Add<SwimRingItem>();
    r.Add<ItemMoney>();
    r.Add<PrefabRegistry>();
    r.Add<NotifyItemPool>();
    r.Add<ItemOrderCustomer3D>();
    r.Add<InputLocation>();
    // The base is registered beside its derived kinds because none of its own virtual operations
    // is pure: a plain Station can be placed in a scene as it is.
    r.Add<Station>();
    r.Add<UnitModel>();
    r.Add<StoreRoom>();
    r.Add<LimitedSource>();
    r.Add<ProductionMachine>();
    r.Add<AutoProductionMachine>();
    r.Add<CashierStation>();
    r.Add<CashierServingSpot>();
    r.Add<DiningTableStation>();
    r.Add<LitterBin>();
    r.Add<CarPickUpStation>();
    r.Add<StationRegistry>();
    r.Add<MoneyPile>();
    r.Add<LocationUpgradeControl>();
    r.Add<UpgradeLocationSlot>();
    r.Add<UnlockOnlyStation>();
    r.Add<StaffRoomStation>();
    r.Add<ExpandZoneBubble>();
    r.Add<GridObstacleCustom>();
}
