/*
 * Turns map unlocks and funding level-ups into attribution events and passes advert revenue on.
 * Start subscribes to the map and popup signals; their handlers pick a token from the configured
 * lists and send it through LogEvent. Revenue arrives by direct calls instead: RevenueRewardAds
 * sends the amount with its details, while OnRevenuePaid sends only a token.
 */
#include "services/AttributionTracking.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"

void AttributionTracking::Fields(engine::FieldVisitor& v) {
    v("levelUpEvents", levelUpEvents);
    v("unlockMapEvents", unlockMapEvents);
    v("rewardedRevenueEvent", rewardedRevenueEvent);
    v("revenueSource", revenueSource);
}

void AttributionTracking::Awake() {
    context()->Provide(this);
}

void AttributionTracking::OnDestroy() {
    // The handlers hold a bare pointer to this component, so both connections must end before it
    // goes.
    unlocked_.Reset();
    requested_.Reset();
    context()->Withdraw(this);
}

void AttributionTracking::Start() {
    AttributionTracking* self = this;
    if (MapManager* maps = Find<MapManager>())
        unlocked_.Connect(*context(), *maps, maps->mapUnlocked, [self](int map) { self->LogUnlockMap(map); });
    // The level-up celebration opens on every funding level-up; the milestones count the first map's.
    if (UiRequests* requests = Find<UiRequests>())
        requested_.Connect(*context(), *requests, requests->popupRequested, [self](const PopupRequest& r) {
            const MapManager* maps = self->Find<MapManager>();
            // Level-ups on other maps send nothing and leave the stored marks alone.
            if (r.id == PopupId::LevelUpBonus && maps && maps->IdMapCurrent() == 0)
                self->LogFundingLevelUp(r.value);
        });
}

void AttributionTracking::LogEvent(std::string_view eventName) {
    if (eventName.empty()) return;
    world()->services().attribution().TrackEvent(eventName);
}

void AttributionTracking::LogFundingLevelUp(int level) {
    // Levels count from 1 and the list from 0: with 15 tokens, level 15 reads index 14 and level
    // 16 returns before anything is stored.
    if (level < 1 || level > static_cast<int>(levelUpEvents.size())) return;
    engine::PreferenceStore& store = world()->store();
    const std::string key = StoreKey::AttributionEventLogLevelUp(level);
    if (store.GetInt(key, 0) != 0) return;
    // The mark is stored before the send, so a level whose token is empty is marked as well.
    store.SetInt(key, 1);
    LogEvent(levelUpEvents[static_cast<size_t>(level - 1)]);
}

void AttributionTracking::LogUnlockMap(int mapId) {
    // With two tokens, maps 1 and 2 read indexes 0 and 1; map 0 has none. No mark is stored here,
    // so each unlock signal sends its event.
    if (mapId < 1 || mapId > static_cast<int>(unlockMapEvents.size())) return;
    LogEvent(unlockMapEvents[static_cast<size_t>(mapId - 1)]);
}

void AttributionTracking::RevenueRewardAds(const engine::AdRevenue& revenue) {
    TrackAdRevenue(revenue);
}

void AttributionTracking::OnRevenuePaid(const engine::AdRevenue& revenue) {
    engine::Log::Debug("advert revenue ", revenue.value, " USD from ", revenue.network);
    LogEvent(rewardedRevenueEvent);
}

void AttributionTracking::TrackAdRevenue(const engine::AdRevenue& revenue) {
    engine::AttributionRevenue r;
    r.amount = revenue.value;
    r.currency = "USD";
    r.source = revenueSource;
    r.network = revenue.network;
    r.unit = revenue.unit;
    r.placement = revenue.placement;
    world()->services().attribution().TrackEvent("ad_revenue", r);
}
