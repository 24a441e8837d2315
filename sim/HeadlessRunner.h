#pragma once
// Runs the game without a window on a fixed 1/60 s frame: tests, soak runs
// and balance reports. The device clock advances with the simulated time, so
// a simulated day passes a day for daily resets and idle earnings.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "sim/CommandLine.h"
#include "sim/GameSession.h"
#include "sim/ReportRecorder.h"

// The process exit code: 0 after the run, 2 for a game that cannot start.
int RunHeadless(const CommandLine& options, const std::string& executableDir);

// One game of a side-by-side balance run.
struct SeedRun {
    uint64_t seed = 0;
    std::string dataDir;  // empty: a fresh throwaway save
};

// Plays every run for `seconds` from `start` on the device clock, each game
// session on its own thread (sessions share nothing; they start one after the
// other, as registering the component types is process-wide). The records come
// in the order of `runs`. False with a message when a game cannot start or stops.
bool PlaySeeds(const SessionOptions& common, const std::vector<SeedRun>& runs, double seconds, bool autoplay,
               engine::DateTime start, std::vector<RunRecord>& records, std::string& error);
