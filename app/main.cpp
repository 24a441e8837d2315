// stackserve: the game in a window, or headless with --headless.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "sim/CommandLine.h"
#include "sim/HeadlessRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "stackserve: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);
    std::string exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    if (options.headless) return RunHeadless(options, exeDir);
    return app::RunGame(app::AppOptions::From(options), exeDir);
}
