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
    std::string language;   // a language code to play in; empty keeps the stored one
    bool autoplay = false;  // the autopilot plays; a touch of the stick takes over
#if defined(SS_GLES)
    bool gles = true;  // a phone build has nothing else
#else
    bool gles = false;  // --gles: an OpenGL ES 3.0 context, as on a phone
#endif

    bool screenshot() const {
        return !screenshotPath.empty();
    }
    static AppOptions From(const CommandLine& c);
};

// The save folder on a Linux desktop, by the XDG base directory rules: under
// $XDG_DATA_HOME when that is an absolute path, else under $HOME/.local/share;
// empty when neither is usable. The StackServe/StackServe part is where
// earlier builds kept their saves, so they carry over.
std::string DesktopSaveFolder(const char* xdgDataHome, const char* home);

}  // namespace app
