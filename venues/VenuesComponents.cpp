#include "venues/VenuesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "venues/CleanBot.h"
#include "venues/CleanReward.h"
#include "venues/CleanableFloor.h"
#include "venues/Cleaner.h"
#include "venues/MessSpot.h"

void RegisterVenuesComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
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
}
