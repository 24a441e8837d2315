#pragma once
// Stand-in: the services subsystem owns rewarded adverts and their analytics;
// here only the one entry the build slots and the variant popup use. The owner
// replaces this header with the real manager (same names).
#include <array>

#include "data/GameEnums.h"
#include "engine/core/Function.h"
#include "engine/platform/Ads.h"

class AdsManager {
  public:
    // Rewarded adverts the player asked for, by feature (what the analytics would log).
    static inline std::array<int, 12> rewardAdsLogged{};

    // `action` runs only when the advert was watched to the end; `actionFail` when none could be shown.
    static void ShowRewardedVideo(engine::Ads& ads, engine::Action action, engine::Action actionFail) {
        ads.Show("rewarded", std::move(action), engine::Action{}, std::move(actionFail));
    }
    static void LogRewardAds(RewardAdFeature feature) {
        const auto i = static_cast<size_t>(feature);
        if (i < rewardAdsLogged.size()) ++rewardAdsLogged[i];
    }
};
