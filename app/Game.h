#pragma once
// The window build's frame loop: SDL events in, World::Tick, draw the scene
// and the UI, swap. With --screenshot it runs fixed 1/60 s frames, writes the
// frame at the given time to a PNG and returns.
#include <string>

#include "app/AppOptions.h"

namespace app {

// The process exit code: 0 after a clean quit or a written screenshot.
int RunGame(const AppOptions& options, const std::string& executableDir);

}  // namespace app
