#pragma once
// Installs a whole set of services at once. Each service is reached through
// its own Current() (Ads::Current(), Analytics::Current() ...) and is the null
// stand-in until something is installed.
#include <filesystem>
#include <string>

#include "engine/platform/DesktopAds.h"

namespace engine {

struct DesktopServicesOptions {
    std::filesystem::path dataDir;  // analytics.jsonl, remote_config.json ... live here
    DesktopAdsOptions ads;
    // The program that opens web pages, "xdg-open" in the window build; empty only records.
    std::string browserOpener;
};

struct Services {
    // The desktop stand-ins: files in the data folder, a timed advert.
    static void InstallDesktop(const DesktopServicesOptions& options);
    // Every service back to its null stand-in (tests, headless runs).
    static void InstallNull();
};

}  // namespace engine
