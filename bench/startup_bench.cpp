// Process start to the first drawn frame of the window build, under SDL's
// offscreen video driver: the run draws one frame, writes it and exits, so
// the figure is start-up + one frame + a small PNG.
#include <benchmark/benchmark.h>

#ifdef SS_STACKSERVE_PATH
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string out = "/tmp/stackserve_bench_first_frame_" + std::to_string(getpid()) + ".png";
    std::vector<std::string> args = {SS_STACKSERVE_PATH, "--screenshot", out, "--screenshot-at", "0"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return state.SkipWithError("cannot start the window build");
        int status = 0;
        waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("the window build failed (no offscreen driver?)");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::remove(out.c_str());
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
#endif
