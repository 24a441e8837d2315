#pragma once
// The game's one door to analytics: every event and user property goes through
// here, so what is sent and when lives in one place. Plain events wait for the
// service to be ready (earlier ones are dropped, as a phone does before its SDK
// answers); events with parameters go at once. At start it also fetches the
// remote tuning values and applies them to the session's GameTuning.
#include <initializer_list>
#include <span>
#include <string_view>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/platform/Analytics.h"

class AnalyticsManager : public engine::Component {
    SS_COMPONENT(AnalyticsManager)
  public:
    bool initialized = false;
    bool remoteApplied = false;  // the remote values of this start have been applied

    void OnEvent(std::string_view nameEvent);
    void OnEvent(std::string_view nameEvent, std::string_view parameterName, double value);
    void OnEvent(std::string_view nameEvent, std::string_view parameterName, int value);
    void OnEvent(std::string_view nameEvent, std::string_view parameterName, std::string_view value);
    void OnEvent(std::string_view nameEvent, std::span<const engine::AnalyticsParam> parameters);
    void OnEvent(std::string_view nameEvent, std::initializer_list<engine::AnalyticsParam> parameters) {
        OnEvent(nameEvent, std::span<const engine::AnalyticsParam>(parameters.begin(), parameters.size()));
    }
    void OnUserProperty(std::string_view nameEvent, std::string_view parameterValue);
    // "RewardAds_" + the feature's name, as the dashboards know it.
    void LogRewardAds(RewardAdFeature featureType);
    void Login();

    // The event text of a feature ("Level_Up_Bonus" ...).
    static const char* FeatureName(RewardAdFeature feature);

    // Fetches the remote values and applies those that are sound (also at Start).
    void FetchRemoteConfig();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Analytics& Service() const;
    void OnFetched(bool success);
};
