#pragma once
// The game's command line, shared by the window build and the headless runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    double seconds = 60;  // headless: how long to play
    bool autoplay = false;
    std::optional<uint64_t> seed;
    // --seeds A-B: one run per seed, side by side, overlaid in the report (empty: a single run).
    std::optional<uint64_t> seedsFirst, seedsLast;
    std::string dataDir;    // empty: the user's preference folder (window) or a throwaway store
    std::string dumpState;  // write the world as JSON at exit
    std::string report;     // write a balance report as HTML at exit
    std::string screenshot;
    double screenshotAt = 3;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string scene;          // start in this scene instead of the stored map
    std::string assets;         // empty: found next to the executable or the working folder
    std::string language;       // a language code to play in (stored); empty keeps the stored one
    bool secondsGiven = false;  // a window run then quits after `seconds` of game time
    bool fixedStep = false;     // 1/60 s frames whatever the clock says (always for screenshots)
    bool vsync = true;
    bool verbose = false;  // debug messages in the log
    bool help = false;

    // False with a message naming the bad argument.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
};
