/*
 * Copies parsed command-line values into the window build's options and builds the Linux save
 * folder path from two environment values.
 */
#include "app/AppOptions.h"

namespace app {

AppOptions AppOptions::From(const CommandLine& c) {
    AppOptions o;
    o.windowWidth = c.windowWidth;
    o.windowHeight = c.windowHeight;
    o.scene = c.scene;
    o.assets = c.assets;
    o.dataDir = c.dataDir;
    o.screenshotPath = c.screenshot;
    // A time given without a screenshot path is dropped.
    o.screenshotAt = c.screenshot.empty() ? 0.0f : static_cast<float>(c.screenshotAt);
    o.seconds = c.secondsGiven ? static_cast<float>(c.seconds) : 0.0f;
    o.fixedStep = c.fixedStep;
    o.vsync = c.vsync;
    o.verbose = c.verbose;
    o.language = c.language;
    o.autoplay = c.autoplay;
    return o;
}

std::string DesktopSaveFolder(const char* xdgDataHome, const char* home) {
    std::string base;
    // Null, empty and relative values all fail this test and fall through to home.
    if (xdgDataHome && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/share";
    else
        return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Trailing slashes are gone by now, so "/data//" gives "/data/StackServe/StackServe/".
    return base + "/StackServe/StackServe/";
}

}  // namespace app
