#include "stations/StationsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "stations/AutoCheBien.h"
#include "stations/BanAnLocation.h"
#include "stations/BoxItem.h"
#include "stations/ExpandZoneBuble.h"
#include "stations/GameFXController.h"
#include "stations/GridObstacleCustom.h"
#include "stations/CashierLocation.h"
#include "stations/FryingMachine.h"
#include "stations/InputLocation.h"
#include "stations/Item.h"
#include "stations/KhoDoLocation.h"
#include "stations/LimitSourceKho.h"
#include "stations/ItemMoney.h"
#include "stations/Location.h"
#include "stations/LocationManager.h"
#include "stations/LocationMoney.h"
#include "stations/LocationUnlockOnly.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/NotifyItemPool.h"
#include "stations/PhaoItem.h"
#include "stations/PickUpLocation.h"
#include "stations/ThungRacLocation.h"
#include "stations/UpgradeLocationSlot.h"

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
    r.Add<KhoDoLocation>();
    r.Add<LimitSourceKho>();
    r.Add<FryingMachine>();
    r.Add<AutoCheBien>();
    r.Add<CashierLocation>();
    r.Add<CashierServingSpot>();
    r.Add<BanAnLocation>();
    r.Add<ThungRacLocation>();
    r.Add<PickUpLocation>();
    r.Add<LocationManager>();
    r.Add<LocationMoney>();
    r.Add<LocationUpgradeControl>();
    r.Add<UpgradeLocationSlot>();
    r.Add<LocationUnlockOnly>();
    r.Add<LocationUpgradeBot>();
    r.Add<ExpandZoneBuble>();
    r.Add<GridObstacleCustom>();
    r.Add<GameFXController>();
}
