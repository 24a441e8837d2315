/*
 * Plays out an advert as a small state machine driven by Tick: Load starts a countdown, FinishLoad
 * makes the advert ready, Show uses it up and starts a second countdown, and Close or
 * WatchedToTheEnd ends it. Initialize must come first, or Load answers false. Stored callbacks are
 * moved into locals and the state is settled before they run, so they may call Load or Show again.
 */
#include "engine/platform/DesktopAds.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void DesktopAds::Initialize(const AdsConfig& config, Action onInitialized) {
    unit_ = config.rewardedUnitId.empty() ? "desktop-rewarded" : config.rewardedUnitId;
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void DesktopAds::Load(LoadCallback onDone) {
    if (!initialized_ || showing_) {
        if (onDone) onDone(false);
        return;
    }
    if (ready_) {
        if (onDone) onDone(true);
        return;
    }
    onLoaded_ = std::move(onDone);  // a second Load while loading replaces the callback
    if (!loading_) {
        loading_ = true;
        loadLeft_ = options_.loadSeconds;
    }
    // With loadSeconds at zero or below, onDone runs before Load returns.
    if (loadLeft_ <= 0) FinishLoad();
}

void DesktopAds::FinishLoad() {
    loading_ = false;
    ready_ = true;
    LoadCallback done = std::move(onLoaded_);
    onLoaded_ = nullptr;
    if (done) done(true);
}

void DesktopAds::Show(std::string_view placement, Action onReward, Action onClosed, Action onFailed) {
    if (!ready_ || showing_) {
        if (onFailed) onFailed();
        return;
    }
    // One load pays for one show; the next advert needs a new Load.
    ready_ = false;
    showing_ = true;
    remaining_ = std::max(0.0f, options_.advertSeconds);
    onReward_ = std::move(onReward);
    onClosed_ = std::move(onClosed);
    Log::Info("advert on screen for ", remaining_, " s (", placement, ")");
    ReportRevenue(
        {options_.revenuePerImpression, options_.network, unit_, "REWARDED", std::string(placement)});
    // showing_ is tested again because a Close during the revenue report has already ended the
    // advert.
    if (showing_ && remaining_ <= 0) WatchedToTheEnd();
}

void DesktopAds::Close() {
    if (!showing_) return;
    showing_ = false;
    remaining_ = 0;
    onReward_ = nullptr;
    Action closed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (closed) closed();
}

void DesktopAds::WatchedToTheEnd() {
    showing_ = false;
    remaining_ = 0;
    Action reward = std::move(onReward_);
    Action closed = std::move(onClosed_);
    onReward_ = nullptr;
    onClosed_ = nullptr;
    // The reward comes before the close, and both are locals, so a reward that starts another Show
    // cannot mix up the two adverts' callbacks.
    if (reward) reward();
    if (closed) closed();
}

void DesktopAds::Tick(float unscaledDt) {
    const float dt = std::max(0.0f, unscaledDt);
    // A load or show started from a callback during this tick starts counting next tick.
    const bool wasLoading = loading_;
    if (showing_) {
        remaining_ -= dt;
        if (remaining_ <= 0) WatchedToTheEnd();
    }
    if (wasLoading && loading_) {
        // With loadSeconds 1 and ticks of 0.4, loadLeft_ goes 0.6, 0.2, -0.2, and the third tick
        // finishes the load.
        loadLeft_ -= dt;
        if (loadLeft_ <= 0) FinishLoad();
    }
}

}  // namespace engine
