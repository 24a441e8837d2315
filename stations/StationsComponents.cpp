#include "stations/StationsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "stations/BoxItem.h"
#include "stations/InputLocation.h"
#include "stations/Item.h"
#include "stations/ItemMoney.h"
#include "stations/Location.h"
#include "stations/LocationManager.h"
#include "stations/LocationMoney.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/NotifyItemPool.h"
#include "stations/PhaoItem.h"

void RegisterStationsComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<Item>();
    r.Add<BoxItem>();
    r.Add<BoxPizza>();
    r.Add<PhaoItem>();
    r.Add<ItemMoney>();
    r.Add<NotifyItemPool>();
    r.Add<ItemOrderCustomer3D>();
    r.Add<InputLocation>();
    r.Add<Location>();
    r.Add<LocationManager>();
    r.Add<LocationMoney>();
    r.Add<LocationUpgradeControl>();
}
