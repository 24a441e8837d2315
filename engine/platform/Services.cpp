#include "engine/platform/Services.h"

#include <memory>

#include "engine/platform/Browser.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopAttribution.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/Device.h"

namespace engine {

void Services::InstallDesktop(const DesktopServicesOptions& o) {
    Ads::SetCurrent(std::make_shared<DesktopAds>(o.ads));
    Analytics::SetCurrent(std::make_shared<DesktopAnalytics>(o.dataDir));
    RemoteConfig::SetCurrent(std::make_shared<DesktopRemoteConfig>(o.dataDir));
    Attribution::SetCurrent(std::make_shared<DesktopAttribution>(o.dataDir));
    Notifications::SetCurrent(std::make_shared<DesktopNotifications>(o.dataDir));
    Browser::SetCurrent(std::make_shared<DesktopBrowser>(o.browserOpener));
    Haptics::SetCurrent(nullptr);
    ReviewPrompt::SetCurrent(nullptr);
}

void Services::InstallNull() {
    Ads::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    RemoteConfig::SetCurrent(nullptr);
    Attribution::SetCurrent(nullptr);
    Notifications::SetCurrent(nullptr);
    Browser::SetCurrent(nullptr);
    Haptics::SetCurrent(nullptr);
    ReviewPrompt::SetCurrent(nullptr);
}

}  // namespace engine
