#pragma once
// The platform services of one world (`world.services()`): adverts, analytics,
// attribution, the browser, haptics, notifications, remote configuration and
// the review prompt. Each is its null stand-in until something is set, one by
// one (SetAds ...) or as a whole set (InstallDesktop, InstallNull). Two worlds
// never share a service, so what one logs or shows the other does not see.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/Device.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

class World;

struct DesktopServicesOptions {
    std::filesystem::path dataDir;  // analytics.jsonl, remote_config.json ... live here
    DesktopAdsOptions ads;
    // The program that opens web pages, "xdg-open" in the window build; empty only records.
    std::string browserOpener;
};

class Services {
  public:
    // The desktop services stamp what they write with `world`'s clock.
    explicit Services(const World& world) : world_(world) {}

    Ads& ads() const { return ads_.Get(); }
    // The installed advert service itself, for one that stands in front of it.
    const std::shared_ptr<Ads>& adsService() const { return ads_.Shared(); }
    Analytics& analytics() const { return analytics_.Get(); }
    Attribution& attribution() const { return attribution_.Get(); }
    Browser& browser() const { return browser_.Get(); }
    Haptics& haptics() const { return haptics_.Get(); }
    Notifications& notifications() const { return notifications_.Get(); }
    RemoteConfig& remoteConfig() const { return remoteConfig_.Get(); }
    ReviewPrompt& reviewPrompt() const { return reviewPrompt_.Get(); }

    // Each nullptr restores that service's null stand-in.
    void SetAds(std::shared_ptr<Ads> ads) { ads_.Set(std::move(ads)); }
    void SetAnalytics(std::shared_ptr<Analytics> analytics) { analytics_.Set(std::move(analytics)); }
    void SetAttribution(std::shared_ptr<Attribution> attribution) {
        attribution_.Set(std::move(attribution));
    }
    void SetBrowser(std::shared_ptr<Browser> browser) { browser_.Set(std::move(browser)); }
    void SetHaptics(std::shared_ptr<Haptics> haptics) { haptics_.Set(std::move(haptics)); }
    void SetNotifications(std::shared_ptr<Notifications> n) { notifications_.Set(std::move(n)); }
    void SetRemoteConfig(std::shared_ptr<RemoteConfig> config) { remoteConfig_.Set(std::move(config)); }
    void SetReviewPrompt(std::shared_ptr<ReviewPrompt> prompt) { reviewPrompt_.Set(std::move(prompt)); }

    // The desktop stand-ins: files in the data folder, a timed advert.
    void InstallDesktop(const DesktopServicesOptions& options);
    // Every service back to its null stand-in.
    void InstallNull();

  private:
    const World& world_;
    ServiceSlot<Ads, NullAds> ads_;
    ServiceSlot<Analytics, NullAnalytics> analytics_;
    ServiceSlot<Attribution, NullAttribution> attribution_;
    ServiceSlot<Browser, NullBrowser> browser_;
    ServiceSlot<Haptics, NullHaptics> haptics_;
    ServiceSlot<Notifications, NullNotifications> notifications_;
    ServiceSlot<RemoteConfig, NullRemoteConfig> remoteConfig_;
    ServiceSlot<ReviewPrompt, NullReviewPrompt> reviewPrompt_;
};

}  // namespace engine
