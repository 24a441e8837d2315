#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionTracking.h"

// What the world's features and the window see as the advert service. Until its
// manager goes it routes every show through the manager; afterwards it passes
// straight through. The platform service's callbacks hold it weakly (it holds
// the service, so a strong hold would keep both alive for ever); a late one
// after the front has gone does nothing.
class AdsManager::Front final : public engine::Ads, public RewardedAdvertFront {
  public:
    Front(AdsManager& manager, std::shared_ptr<engine::Ads> inner)
        : manager_(&manager), inner_(std::move(inner)) {}

    void Detach() { manager_ = nullptr; }
    engine::Ads& inner() const { return *inner_; }

    void Initialize(const engine::AdsConfig& config, engine::Action onInitialized) override {
        inner_->Initialize(config, std::move(onInitialized));
    }
    void Load(LoadCallback onDone) override { inner_->Load(std::move(onDone)); }
    bool IsReady() const override { return inner_->IsReady(); }
    void Show(std::string_view placement, engine::Action onReward, engine::Action onClosed,
              engine::Action onFailed) override {
        if (manager_)
            manager_->Request(placement, std::move(onReward), std::move(onClosed), std::move(onFailed));
        else
            inner_->Show(placement, std::move(onReward), std::move(onClosed), std::move(onFailed));
    }
    bool IsShowing() const override { return inner_->IsShowing(); }
    float RemainingSeconds() const override { return inner_->RemainingSeconds(); }
    void Close() override { inner_->Close(); }
    void Tick(float unscaledDt) override { inner_->Tick(unscaledDt); }

    RewardClaim ShowClaimed(engine::Action watched, engine::Action failed) override {
        if (!manager_) {
            inner_->Show("rewarded", std::move(watched), engine::Action{}, std::move(failed));
            return 0;
        }
        return manager_->Request("rewarded", std::move(watched), engine::Action{}, std::move(failed));
    }
    void Forfeit(RewardClaim claim) override {
        if (manager_) manager_->Forfeit(claim);
    }
    bool IsPending(RewardClaim claim) const override { return manager_ && manager_->IsPending(claim); }

    // The platform service's news, passed on while the manager is there.
    void Loaded(bool ok) {
        if (manager_) manager_->OnLoaded(ok);
    }
    void Rewarded() {
        if (manager_) manager_->OnReward();
    }
    void Hidden() {
        if (manager_) manager_->OnHidden();
    }
    void DisplayFailed() {
        if (manager_) manager_->OnDisplayFailed();
    }
    void Revenue(const engine::AdRevenue& r) {
        if (manager_) manager_->OnRevenue(r);
        ReportRevenue(r);
    }
    void Initialized() {
        if (manager_) manager_->OnInitialized();
    }

  private:
    AdsManager* manager_;
    std::shared_ptr<engine::Ads> inner_;
};

void AdsManager::Fields(engine::FieldVisitor& v) {
    v("sdkKey", sdkKey);
    v("adRewardUnitId", adRewardUnitId);
    v("mediationPlatform", mediationPlatform);
}

float AdsManager::RetryDelay(int failures) {
    return std::exp2(static_cast<float>(std::clamp(failures, 0, 6)));
}

void AdsManager::Awake() {
    context()->Provide(this);
    engine::Services& services = world()->services();
    inner_ = services.adsService();
    front_ = std::make_shared<Front>(*this, inner_);
    services.SetAds(front_);
    SceneController* scenes = Find<SceneController>();
    AdsManager* self = this;
    // The map's offers go with it: a reward still in flight must not reach them.
    if (scenes)
        switching_.Connect(*context(), *scenes, scenes->mapSwitching,
                           [self] { self->Forfeit(self->claim_.id); });
}

void AdsManager::OnDestroy() {
    switching_.Reset();
    if (adShowing) Resume();
    if (front_) {
        front_->Detach();
        engine::Services& services = world()->services();
        if (services.adsService() == front_) services.SetAds(inner_);
    }
    front_.reset();
    context()->Withdraw(this);
}

void AdsManager::Start() {
    std::weak_ptr<Front> front = front_;
    inner_->SetRevenueCallback([front](const engine::AdRevenue& r) {
        if (auto f = front.lock()) f->Revenue(r);
    });
    inner_->Initialize({sdkKey, adRewardUnitId}, [front] {
        if (auto f = front.lock()) f->Initialized();
    });
}

void AdsManager::OnInitialized() {
    if (initialized_) return;
    initialized_ = true;
    LoadNext();
}

void AdsManager::LoadNext() {
    retryIn_ = 0;
    std::weak_ptr<Front> front = front_;
    inner_->Load([front](bool ok) {
        if (auto f = front.lock()) f->Loaded(ok);
    });
}

void AdsManager::OnLoaded(bool loaded) {
    if (loaded) {
        retryAttemptReward = 0;
        return;
    }
    // A load refused while an advert is on screen is asked again when it closes.
    if (adShowing) return;
    ++retryAttemptReward;
    retryIn_ = RetryDelay(retryAttemptReward);
}

void AdsManager::Update() {
    if (retryIn_ <= 0) return;
    // Real time: a paused game must not stop the next advert from loading.
    retryIn_ -= world()->time().unscaledDeltaTime;
    if (retryIn_ <= 0) LoadNext();
}

bool AdsManager::IsReady() const {
    return inner_ && inner_->IsReady();
}

RewardClaim AdsManager::ShowRewardedVideo(engine::Action action, engine::Action actionFail) {
    return Request("rewarded", std::move(action), engine::Action{}, std::move(actionFail));
}

RewardClaim AdsManager::Request(std::string_view placement, engine::Action reward, engine::Action closed,
                                engine::Action failed) {
    // One advert at a time; the one on screen keeps its claim.
    if (adShowing || !IsReady()) {
        if (failed) failed();
        return 0;
    }
    claim_ = Claim{++lastClaim_, true, std::move(reward), std::move(closed), std::move(failed)};
    const RewardClaim id = claim_.id;
    engine::Time& time = world()->time();
    scaleBefore_ = time.timeScale > 0 ? time.timeScale : 1.0f;
    time.timeScale = 0;
    adShowing = true;
    std::weak_ptr<Front> front = front_;
    inner_->Show(
        placement,
        [front] {
            if (auto f = front.lock()) f->Rewarded();
        },
        [front] {
            if (auto f = front.lock()) f->Hidden();
        },
        [front] {
            if (auto f = front.lock()) f->DisplayFailed();
        });
    return id;
}

void AdsManager::Forfeit(RewardClaim claim) {
    if (claim == 0 || claim != claim_.id) return;
    // Whoever made the claim may be going: none of its callbacks may run now.
    claim_ = Claim{claim_.id, false, {}, {}, {}};
}

bool AdsManager::IsPending(RewardClaim claim) const {
    return claim != 0 && claim == claim_.id && claim_.pending;
}

void AdsManager::OnReward() {
    // Paid once: a second report of the same view finds the claim spent.
    engine::Action reward = std::move(claim_.reward);
    claim_.reward = nullptr;
    const bool pay = claim_.pending && reward;
    claim_.pending = false;
    if (pay) reward();
    if (auto* analytics = Find<AnalyticsManager>()) analytics->OnEvent("Show_RewardAds");
    if (auto* attribution = Find<AttributionTracking>(); attribution && hasRevenue_)
        attribution->RevenueRewardAds(lastRevenue_);
}

void AdsManager::Resume() {
    world()->time().timeScale = scaleBefore_;
    adShowing = false;
}

void AdsManager::OnHidden() {
    Resume();
    LoadNext();
    engine::Action closed = std::move(claim_.closed);
    claim_.closed = nullptr;
    claim_.failed = nullptr;
    if (closed) closed();
}

void AdsManager::OnDisplayFailed() {
    Resume();
    LoadNext();
    // Nothing was shown: nothing is granted, and the feature hears that it failed.
    engine::Action failed = std::move(claim_.failed);
    claim_ = Claim{claim_.id, false, {}, {}, {}};
    if (failed) failed();
}

void AdsManager::OnRevenue(const engine::AdRevenue& revenue) {
    lastRevenue_ = revenue;
    hasRevenue_ = true;
    if (auto* analytics = Find<AnalyticsManager>())
        analytics->OnEvent("ad_impression", {{"ad_platform", mediationPlatform},
                                             {"ad_source", revenue.network},
                                             {"ad_unit_name", revenue.unit},
                                             {"ad_format", revenue.format},
                                             {"value", revenue.value},
                                             {"currency", "USD"}});
    if (auto* attribution = Find<AttributionTracking>()) attribution->OnRevenuePaid(revenue);
}
