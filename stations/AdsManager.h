#pragma once
// Stand-in: the services subsystem owns rewarded adverts and their analytics;
// here only the one entry the build slots and the variant popup use. The owner
// replaces this header with the real manager (same names).
#include "data/GameEnums.h"
#include "engine/core/Function.h"
#include "engine/platform/Ads.h"

class AdsManager {
  public:
    // `action` runs only when the advert was watched to the end; `actionFail` when none could be shown.
    static void ShowRewardedVideo(engine::Action action, engine::Action actionFail) {
        engine::Ads::Current().Show("rewarded", std::move(action), engine::Action{}, std::move(actionFail));
    }
    // The rewarded advert watched for `feature`: the services owner logs it; nothing records it until then.
    static void LogRewardAds(RewardAdFeature) {}
};
