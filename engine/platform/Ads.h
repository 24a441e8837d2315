#pragma once
// Rewarded adverts: one advert is loaded at a time and shown only when the
// player asks. The reward callback runs only when the advert was watched to
// the end; onClosed runs whenever a shown advert goes away (after the reward,
// too); onFailed runs when there was nothing to show.
//
// The game pauses itself (world.time().timeScale = 0) while an advert is on screen;
// advert time therefore runs on unscaled time. Add an AdsSystem to the world
// (it ticks the world's adverts), or call Tick(unscaledDt) yourself, to let it
// pass.
//
// Callbacks may call back into the service (load the next advert, show again).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Function.h"
#include "engine/core/World.h"

namespace engine {

struct AdsConfig {
    std::string sdkKey;
    std::string rewardedUnitId;
};

// One advert's paid impression, in US dollars.
struct AdRevenue {
    double value = 0;
    std::string network;
    std::string unit;
    std::string format;  // "REWARDED"
    std::string placement;
};

class Ads {
  public:
    using LoadCallback = Function<void(bool loaded)>;
    using RevenueCallback = Function<void(const AdRevenue&)>;

    virtual ~Ads() = default;

    virtual void Initialize(const AdsConfig& config, Action onInitialized) = 0;
    // Loads the next rewarded advert; onDone(false) when none could be had.
    virtual void Load(LoadCallback onDone) = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(std::string_view placement, Action onReward, Action onClosed, Action onFailed) = 0;

    // The advert on screen, for a stand-in's overlay: "Advert — n s", and a close button.
    virtual bool IsShowing() const { return false; }
    virtual float RemainingSeconds() const { return 0; }
    // The player closes the advert; before its end this forfeits the reward.
    virtual void Close() {}
    virtual void Tick(float /*unscaledDt*/) {}

    // Every paid impression, for analytics and attribution.
    void SetRevenueCallback(RevenueCallback callback) { revenue_ = std::move(callback); }

  protected:
    void ReportRevenue(const AdRevenue& r) const {
        if (revenue_) revenue_(r);
    }

  private:
    RevenueCallback revenue_;
};

// No advert network: initialises, never has an advert (every show fails).
class NullAds final : public Ads {
  public:
    void Initialize(const AdsConfig&, Action onInitialized) override {
        if (onInitialized) onInitialized();
    }
    void Load(LoadCallback onDone) override {
        if (onDone) onDone(false);
    }
    bool IsReady() const override { return false; }
    void Show(std::string_view, Action, Action, Action onFailed) override {
        if (onFailed) onFailed();
    }
};

// Lets advert time pass with the frame, on unscaled time.
class AdsSystem final : public System {
  public:
    void Update() override;
};

}  // namespace engine
