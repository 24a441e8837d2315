// stackserve: the game in a window, or headless with --headless.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "sim/CommandLine.h"
#include "sim/HeadlessRunner.h"

int main(int argc, char** argv) {
    // Skips argv[0], so the list holds just the arguments that follow the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    // The window's own flag: which kind of OpenGL context it asks for.
    const auto gles = std::remove(args.begin(), args.end(), std::string("--gles"));
    // std::remove has only moved the other arguments forward, so this must be tested before the
    // erase below makes the iterator invalid.
    const bool wantsGles = gles != args.end();
    // The flag is gone before CommandLine::Parse reads the list; a repeated --gles is taken out as
    // well.
    args.erase(gles, args.end());
    const std::string usage =
        CommandLine::Usage() + "         --gles (an OpenGL ES 3.0 context, as on a phone)\n";
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "stackserve: %s\n%s", error.c_str(), usage.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (options.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);
    std::string exeDir;
    // SDL hands over a string that the caller must free. On null, exeDir stays empty.
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    // Headless runs return here, so --gles changes nothing for them.
    if (options.headless) return RunHeadless(options, exeDir);
    app::AppOptions appOptions = app::AppOptions::From(options);
    if (wantsGles) appOptions.gles = true;
    return app::RunGame(appOptions, exeDir);
}
