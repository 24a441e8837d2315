#pragma once
// The one rewarded advert the game shows (a build slot's free offer, the variant
// popup's special choice, the idle earnings' doubling), all on one placement.
// Whoever shows one logs its feature with the analytics manager when it pays
// out (and may raise its own `rewardedAdWatched` for whoever else listens).
//
// Every request is a claim on one reward. The advert manager (services/) sits in
// front of the world's advert service and pauses the game, keeps the next advert
// loading and grants a claim only while it is still pending: a reward that comes
// after its offer went away another way (its popup closed by Back, its map
// unloaded) pays nothing. An offer that can go away while its advert plays keeps
// the claim and forfeits it when it goes.
#include <cstdint>
#include <utility>

#include "engine/core/Function.h"
#include "engine/platform/Ads.h"

// 0 is no claim (nothing was shown, or no manager keeps claims).
using RewardClaim = uint32_t;

// What the advert manager offers behind the world's advert service.
class RewardedAdvertFront {
  public:
    virtual RewardClaim ShowClaimed(engine::Action watched, engine::Action failed) = 0;
    // The reward of `claim`, if it has not come yet, will pay nothing.
    virtual void Forfeit(RewardClaim claim) = 0;
    virtual bool IsPending(RewardClaim claim) const = 0;

  protected:
    ~RewardedAdvertFront() = default;
};

// `watched` runs only when the advert was watched to the end; `failed` when none could be shown.
inline RewardClaim ShowRewardedAdvert(engine::Ads& ads, engine::Action watched, engine::Action failed) {
    if (auto* front = dynamic_cast<RewardedAdvertFront*>(&ads))
        return front->ShowClaimed(std::move(watched), std::move(failed));
    ads.Show("rewarded", std::move(watched), engine::Action{}, std::move(failed));
    return 0;
}

// The offer behind `claim` went away; clears `claim`.
inline void ForfeitRewardedAdvert(engine::Ads& ads, RewardClaim& claim) {
    if (claim == 0) return;
    if (auto* front = dynamic_cast<RewardedAdvertFront*>(&ads)) front->Forfeit(claim);
    claim = 0;
}
