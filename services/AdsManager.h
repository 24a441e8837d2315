#pragma once
// The rewarded advert: keeps one loaded (a failed load is retried after
// 2^min(6, failures) s), shows it when a feature asks, with the game paused
// (time scale 0) while it is on screen, grants the feature's reward only when
// the network confirms it, and reports the revenue to analytics and
// attribution.
//
// It stands in front of the world's advert service (world.services().ads()), so
// every feature that asks through ShowRewardedAdvert (foundation/RewardedAdvert.h)
// gets this behaviour; the window's overlay reads the same service. Each request
// is a claim: granted at most once, and not at all once forfeited (its offer
// went away, or the map it belongs to is being left).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/platform/Ads.h"
#include "foundation/ContextConnection.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/SceneController.h"

class AdsManager : public engine::Component {
    SS_COMPONENT(AdsManager)
  public:
    // Settings the advert network issues.
    std::string sdkKey;
    std::string adRewardUnitId;
    std::string mediationPlatform = "desktop";  // "ad_platform" of the revenue event

    int retryAttemptReward = 0;  // loads failed in a row
    bool adShowing = false;

    void Fields(engine::FieldVisitor& v) override;

    // The one entry for rewarded adverts: `action` runs only when the reward is
    // confirmed; `actionFail` when no advert could be shown.
    RewardClaim ShowRewardedVideo(engine::Action action, engine::Action actionFail);
    void Forfeit(RewardClaim claim);
    bool IsPending(RewardClaim claim) const;
    bool IsReady() const;
    // Seconds until the next load after `failures` failed loads in a row.
    static float RetryDelay(int failures);
    // Seconds until the pending retry (0 when none waits).
    float retryIn() const { return retryIn_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    class Front;
    struct Claim {
        RewardClaim id = 0;
        bool pending = false;
        engine::Action reward, closed, failed;
    };

    RewardClaim Request(std::string_view placement, engine::Action reward, engine::Action closed,
                        engine::Action failed);
    void OnInitialized();
    void LoadNext();
    void OnLoaded(bool loaded);
    void OnReward();
    void OnHidden();
    void OnDisplayFailed();
    void OnRevenue(const engine::AdRevenue& revenue);
    void Resume();

    std::shared_ptr<engine::Ads> inner_;
    std::shared_ptr<Front> front_;
    Claim claim_;
    RewardClaim lastClaim_ = 0;
    float retryIn_ = 0;
    float scaleBefore_ = 1;
    bool initialized_ = false;
    bool hasRevenue_ = false;
    engine::AdRevenue lastRevenue_;
    ContextConnection<SceneController> switching_;
};
