#pragma once
// Runs the game without a window on a fixed 1/60 s frame: tests, soak runs
// and balance reports. The device clock advances with the simulated time, so
// a simulated day passes a day for daily resets and idle earnings.
#include <string>

#include "sim/CommandLine.h"

// The process exit code: 0 after the run, 2 for a game that cannot start.
int RunHeadless(const CommandLine& options, const std::string& executableDir);
