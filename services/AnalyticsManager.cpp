/*
 * Forwards events and user properties to the world's analytics service and, at start, brings the
 * remote values into the session's GameTuning. Awake puts the component in the context, where
 * others find it by type, and OnDestroy takes it out again. Start first opens the gate that the
 * plain OnEvent checks and then begins the fetch, whose answer finds its way back through the
 * context to OnFetched. LogRewardAds and Login use that plain OnEvent, so before Start they send
 * nothing either.
 */
#include "services/AnalyticsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/Services.h"
#include "services/GameTuning.h"

void AnalyticsManager::Awake() {
    context()->Provide(this);
}

void AnalyticsManager::OnDestroy() {
    context()->Withdraw(this);
}

void AnalyticsManager::Start() {
    // Our services need no dependency check: installed means available.
    initialized = true;
    FetchRemoteConfig();
}

engine::Analytics& AnalyticsManager::Service() const {
    return world()->services().analytics();
}

void AnalyticsManager::OnEvent(std::string_view nameEvent) {
    engine::Log::Debug("EventName:", nameEvent);
    // The text is logged before this check, so a dropped event still shows in the debug log.
    if (!initialized) return;
    Service().LogEvent(nameEvent);
}

// The type of the value picks the overload: 3 goes out as an int, 3.0 or a float as a double.
void AnalyticsManager::OnEvent(std::string_view nameEvent, std::string_view parameterName, double value) {
    Service().LogEvent(nameEvent, {{std::string(parameterName), value}});
}

void AnalyticsManager::OnEvent(std::string_view nameEvent, std::string_view parameterName, int value) {
    Service().LogEvent(nameEvent, {{std::string(parameterName), value}});
}

void AnalyticsManager::OnEvent(std::string_view nameEvent, std::string_view parameterName,
                               std::string_view value) {
    Service().LogEvent(nameEvent, {{std::string(parameterName), value}});
}

void AnalyticsManager::OnEvent(std::string_view nameEvent,
                               std::span<const engine::AnalyticsParam> parameters) {
    Service().LogEvent(nameEvent, parameters);
}

void AnalyticsManager::OnUserProperty(std::string_view nameEvent, std::string_view parameterValue) {
    engine::Log::Debug("UserProperty:", nameEvent, "=", parameterValue);
    Service().SetUserProperty(nameEvent, parameterValue);
}

// The texts become part of event names, so changing one starts a new event. A value outside the
// enumerators falls through the switch to "Unknown".
const char* AnalyticsManager::FeatureName(RewardAdFeature feature) {
    switch (feature) {
        case RewardAdFeature::Variant_Vip:
            return "Variant_Vip";
        case RewardAdFeature::Free_Upgrade:
            return "Free_Upgrade";
        case RewardAdFeature::Money_In_Shop:
            return "Money_In_Shop";
        case RewardAdFeature::Token_In_Shop:
            return "Token_In_Shop";
        case RewardAdFeature::Gem_In_Shop:
            return "Gem_In_Shop";
        case RewardAdFeature::Free_Vehicle:
            return "Free_Vehicle";
        case RewardAdFeature::Free_Money:
            return "Free_Money";
        case RewardAdFeature::Lucky_Wheel:
            return "Lucky_Wheel";
        case RewardAdFeature::Idle_Earning:
            return "Idle_Earning";
        case RewardAdFeature::Level_Up_Bonus:
            return "Level_Up_Bonus";
        case RewardAdFeature::Shipper:
            return "Shipper";
        case RewardAdFeature::CleanBot:
            return "CleanBot";
    }
    return "Unknown";
}

void AnalyticsManager::LogRewardAds(RewardAdFeature featureType) {
    OnEvent(std::string("RewardAds_") + FeatureName(featureType));
}

void AnalyticsManager::Login() {
    OnEvent("login");
}

void AnalyticsManager::FetchRemoteConfig() {
    engine::Log::Info("RemoteConfig configured and ready!");
    engine::Log::Info("Fetching data...");
    // The answer may come later than this component: look it up again then.
    engine::World* w = world();
    // The callback holds the world and not this component. If no AnalyticsManager is in the
    // context when the answer comes, the answer is dropped.
    w->services().remoteConfig().Fetch([w](bool success) {
        if (auto* self = w->context().Get<AnalyticsManager>()) self->OnFetched(success);
    });
}

void AnalyticsManager::OnFetched(bool success) {
    if (!success) {
        engine::Log::Info("Fetch encountered an error.");
        engine::Log::Info("Fetch failed for unknown reason");
        return;
    }
    engine::Log::Info("Fetch completed successfully!");
    GameTuning* tuning = Find<GameTuning>();
    // With no GameTuning there is nowhere to write, and remoteApplied stays false, as it does
    // after a failed fetch.
    if (!tuning) return;
    std::string rejected;
    ApplyRemoteTuning(world()->services().remoteConfig(), tuning->values, &rejected);
    // Set even when some values were rejected; those keep what the tuning held before.
    remoteApplied = true;
}
