/*
 * Creates a world's Services at the first request and swaps all eight slots in one go, to the
 * desktop set or to the null one. A slot given nullptr makes a new null service, so its counts
 * start again from zero.
 */
#include "engine/platform/Services.h"

#include "engine/core/World.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopAttribution.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopRemoteConfig.h"

namespace engine {

// Declared by World; defined here so that core links no platform service.
Services& World::services() const {
    if (!services_) services_ = std::make_shared<Services>(*this);
    return *services_;
}

void Services::InstallDesktop(const DesktopServicesOptions& o) {
    SetAds(std::make_shared<DesktopAds>(o.ads));
    SetAnalytics(std::make_shared<DesktopAnalytics>(o.dataDir, world_));
    // Holds no values until Fetch is called; reads give their defaults before that.
    SetRemoteConfig(std::make_shared<DesktopRemoteConfig>(o.dataDir));
    SetAttribution(std::make_shared<DesktopAttribution>(o.dataDir, world_));
    // The constructor reads the saved schedule at once.
    SetNotifications(std::make_shared<DesktopNotifications>(o.dataDir));
    SetBrowser(std::make_shared<DesktopBrowser>(o.browserOpener));
    SetHaptics(nullptr);
    SetReviewPrompt(nullptr);
}

void Services::InstallNull() {
    SetAds(nullptr);
    SetAnalytics(nullptr);
    SetRemoteConfig(nullptr);
    SetAttribution(nullptr);
    SetNotifications(nullptr);
    SetBrowser(nullptr);
    SetHaptics(nullptr);
    SetReviewPrompt(nullptr);
}

}  // namespace engine
