/*
 * Adds six component types to the global registry; a new component of this folder needs its own
 * Add line here before scene files can use it.
 */
#include "services/ServicesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionTracking.h"
#include "services/GameTuning.h"
#include "services/NotificationController.h"
#include "services/ShopController.h"

void RegisterServicesComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<GameTuning>();
    r.Add<AnalyticsManager>();
    r.Add<AttributionTracking>();
    r.Add<AdsManager>();
    r.Add<NotificationController>();
    r.Add<ShopController>();
}
