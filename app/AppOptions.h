#pragma once
// What the window build takes from the game's command line (sim/CommandLine).
#include <string>

#include "sim/CommandLine.h"

namespace app {

struct AppOptions {
    int windowWidth = 540;  // window points; portrait like a phone
    int windowHeight = 960;
    std::string scene;    // empty: the game's own start (the stored map behind the loading screen)
    std::string assets;   // empty: found next to the sources or the working folder
    std::string dataDir;  // empty: the user's data folder (in-memory for screenshots)
    std::string screenshotPath;
    float screenshotAt = 0;  // seconds of game time
    float seconds = 0;       // quit after this much game time; 0 runs until closed
    bool fixedStep = false;  // 1/60 s frames whatever the clock says
    bool vsync = true;
    bool verbose = false;   // debug messages in the log
    bool autoplay = false;  // the autopilot plays; a touch of the stick takes over

    bool screenshot() const { return !screenshotPath.empty(); }
    static AppOptions From(const CommandLine& c);
};

}  // namespace app
