#pragma once
// The desktop stand-in for an advert network. Loading takes loadSeconds; a
// shown "advert" stays on screen for advertSeconds of unscaled time (the game
// draws the overlay from IsShowing/RemainingSeconds). Watched to the end, it
// grants the reward and closes itself; closed early, it grants nothing.
#include <string>

#include "engine/platform/Ads.h"

namespace engine {

struct DesktopAdsOptions {
    float advertSeconds = 5;
    float loadSeconds = 1;
    double revenuePerImpression = 0.01;  // US dollars, so the revenue path can be seen working
    std::string network = "desktop";
};

class DesktopAds final : public Ads {
  public:
    explicit DesktopAds(DesktopAdsOptions options = {}) : options_(std::move(options)) {}

    void Initialize(const AdsConfig& config, Action onInitialized) override;
    void Load(LoadCallback onDone) override;
    bool IsReady() const override { return ready_; }
    void Show(std::string_view placement, Action onReward, Action onClosed, Action onFailed) override;
    bool IsShowing() const override { return showing_; }
    float RemainingSeconds() const override { return showing_ ? remaining_ : 0; }
    void Close() override;
    void Tick(float unscaledDt) override;

  private:
    void FinishLoad();
    void WatchedToTheEnd();

    DesktopAdsOptions options_;
    std::string unit_;
    bool initialized_ = false;
    bool loading_ = false;
    bool ready_ = false;
    bool showing_ = false;
    float loadLeft_ = 0;
    float remaining_ = 0;
    LoadCallback onLoaded_;
    Action onReward_, onClosed_;
};

}  // namespace engine
