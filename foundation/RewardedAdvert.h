#pragma once
// The one rewarded advert the game shows (a build slot's free offer, the variant
// popup's special choice, the idle earnings' doubling), all on one placement.
// Whoever shows one raises its own `rewardedAdWatched` when it pays out, for the
// advert log to listen to.
#include <utility>

#include "engine/core/Function.h"
#include "engine/platform/Ads.h"

// `watched` runs only when the advert was watched to the end; `failed` when none could be shown.
inline void ShowRewardedAdvert(engine::Ads& ads, engine::Action watched, engine::Action failed) {
    ads.Show("rewarded", std::move(watched), engine::Action{}, std::move(failed));
}
