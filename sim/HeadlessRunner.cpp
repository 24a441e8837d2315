/*
 * Turns the command line into a game played without a window and gives back the process exit code.
 * A single game is played on the calling thread, then quit, dumped and reported. A seed range
 * starts its games one by one, plays each on its own thread, and collects the records once the
 * threads have joined. Both ways use one wrapper that steps the autopilot, the world, a manual
 * clock and the recorder in a fixed order each frame. The wrapper has to be started before it is
 * played, and its record is read after play has ended.
 */
#include "sim/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "bots/CustomerSpawner.h"
#include "data/StringFormats.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "sim/Autopilot.h"
#include "sim/BalanceReport.h"
#include "sim/StateDump.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Resident memory in MiB, for soak runs; 0 where the system does not say.
double ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    // The second number is the resident count; the first is read only to get past it. Both are in
    // pages, taken here as 4096 bytes, so 25600 resident pages come out as 100 MiB.
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

void PrintProgress(const char* label, engine::World& world, long long frame) {
    const auto& store = world.store();
    // Simulated time, not real time: frame 36000 is second 600 and prints as minute 10, second 00.
    const long long seconds = frame / 60;
    const int map = store.GetInt(StoreKey::MapCurrent, 0);
    const Wallet* wallet = world.context().Get<Wallet>();
    // The live balance is preferred; the saved one stands in when the context holds no wallet.
    const int money = wallet ? wallet->GetMoney() : store.GetInt(StoreKey::SavedMoney, 0);
    const CustomerSpawner* game = world.context().Get<CustomerSpawner>();
    std::printf("%s[%3lld:%02lld] map %d  money %s  funding level %d  customers served %d  memory %.1f MiB\n",
                label, seconds / 60, seconds % 60, map, StringFormats::ShortNumberText(money).c_str(),
                store.GetInt(StoreKey::CurrentFundingLevelMap(map), 0), game ? game->customersServed : 0,
                ResidentMiB());
    // Output to a file or pipe is buffered in blocks, so without the flush a long run would show
    // no progress for a long while.
    std::fflush(stdout);
}

bool WriteJson(const std::string& path, const engine::Json& json) {
    // Replaces an existing file. A failed open needs no test of its own: it leaves the stream
    // failed, the write then does nothing and the result is false.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << json.dump(2) << "\n";
    return static_cast<bool>(f);
}

// One game played headless: its session, the device clock it reads, the
// autopilot and the report's recorder (members go in reverse order, the
// recorder's subscriptions before the world).
class HeadlessGame {
  public:
    HeadlessGame(SessionOptions options, engine::DateTime start, std::string label)
        : session_(std::move(options)),
          clock_(std::make_shared<engine::ManualClock>(start)),
          label_(std::move(label)) {
        // Set before Start, so a session that asks for the time while starting gets the given
        // start and not the machine's clock.
        session_.world().SetClock(clock_);
    }

    bool Start(std::string& error, bool autoplay, bool record) {
        // The autopilot and the recorder are built on a started session's world. When the start
        // fails both stay null, which Play and TakeRecord read as switched off.
        if (!session_.Start(error)) return false;
        if (autoplay) pilot_ = std::make_unique<Autopilot>(session_.world());
        if (record) recorder_ = std::make_unique<ReportRecorder>(session_.world(), label_);
        return true;
    }

    // Plays `frames` frames, printing progress every `printEvery` frames (0: never) and at the
    // end. False when the world halted.
    bool Play(long long frames, long long printEvery, const char* prefix) {
        engine::World& world = session_.world();
        // The float 1/60 lies a hair above the true value, so sixty of them summed in double reach
        // 1.0 on frame 60 and not on 61.
        double carried = 0;
        for (long long f = 1; f <= frames; ++f) {
            // The autopilot goes first, so what it does falls in the frame that the world then
            // ticks and the recorder then reads.
            if (pilot_) pilot_->Update(kFrame);
            world.Tick(kFrame);
            // A halt skips Finish, so the record stays incomplete; both callers return an error
            // without writing it to a report.
            if (world.halted()) return false;
            // Headless time is the frame count: the wall clock moves a second every 60 frames.
            carried += kFrame;
            if (carried >= 1.0) {
                clock_->Advance(static_cast<int64_t>(carried));
                carried -= std::floor(carried);
            }
            if (recorder_) recorder_->Frame();
            if (printEvery > 0 && f % printEvery == 0) PrintProgress(prefix, world, f);
        }
        // Avoids printing the last frame twice: with a line every 3600 frames, 4000 frames print
        // at 3600 and 4000, but 7200 frames print at 3600 and 7200 only.
        if (printEvery > 0 && frames % printEvery != 0) PrintProgress(prefix, world, frames);
        // Runs before the callers quit the application, so the stations are recorded as play left
        // them.
        if (recorder_) recorder_->Finish();
        return true;
    }

    GameSession& session() { return session_; }
    const std::string& label() const { return label_; }
    // Gives a copy, which can outlive the game; without a recorder it is an empty record.
    RunRecord TakeRecord() { return recorder_ ? recorder_->record() : RunRecord{}; }

  private:
    GameSession session_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::string label_;
    std::unique_ptr<Autopilot> pilot_;
    std::unique_ptr<ReportRecorder> recorder_;
};

std::string SeedLabel(uint64_t seed) {
    return "seed " + std::to_string(seed);
}

// What the run's options share, whatever the seed.
std::optional<SessionOptions> CommonOptions(const CommandLine& options, const std::string& executableDir) {
    SessionOptions so;
    so.assetRoot = GameSession::FindAssetRoot(options.assets, executableDir);
    if (so.assetRoot.empty()) {
        std::fprintf(
            stderr, "stackserve: no assets folder found%s\n",
            options.assets.empty() ? " (give one with --assets DIR)" : (" at " + options.assets).c_str());
        return std::nullopt;
    }
    // For a seed range, PlaySeeds replaces this folder and the seed below with each run's own.
    so.dataDir = options.dataDir;
    so.language = options.language;
    so.seed = options.seed;
    so.scene = options.scene;
    so.instantAdverts = true;
    return so;
}

int RunSeeds(const CommandLine& options, const SessionOptions& common) {
    // Both ends of the range must be set. A first seed above the last makes no runs, and a
    // requested report is then written with no records.
    std::vector<SeedRun> runs;
    for (uint64_t s = *options.seedsFirst; s <= *options.seedsLast; ++s) {
        SeedRun run;
        run.seed = s;
        // Games running side by side must not share a save: seed 3 under "out" uses "out/seed-3".
        // An empty folder stays empty for every seed.
        if (!options.dataDir.empty())
            run.dataDir = (std::filesystem::path(options.dataDir) / ("seed-" + std::to_string(s))).string();
        runs.push_back(run);
        if (s == *options.seedsLast) break;  // the last seed may be the largest there is
    }
    std::vector<RunRecord> records;
    std::string error;
    // The time is read once, so all seeds start from the same moment and differ by seed alone.
    if (!PlaySeeds(common, runs, options.seconds, options.autoplay, engine::SystemClock().Now(), records,
                   error)) {
        std::fprintf(stderr, "stackserve: %s\n", error.c_str());
        // Relies on the wording in PlaySeeds: a halt message begins with "halted", a failed start
        // with the seed's label. Changing either text changes the exit code.
        return error.rfind("halted", 0) == 0 ? 3 : 2;
    }
    if (!options.report.empty() && !WriteBalanceReport(options.report, records)) {
        std::fprintf(stderr, "stackserve: cannot write %s\n", options.report.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

bool PlaySeeds(const SessionOptions& common, const std::vector<SeedRun>& runs, double seconds, bool autoplay,
               engine::DateTime start, std::vector<RunRecord>& records, std::string& error) {
    // Held by pointer, so a game stays at one address while the vector grows.
    std::vector<std::unique_ptr<HeadlessGame>> games;
    for (const SeedRun& run : runs) {
        SessionOptions so = common;
        so.seed = run.seed;
        so.dataDir = run.dataDir;
        games.push_back(std::make_unique<HeadlessGame>(so, start, SeedLabel(run.seed)));
        if (!games.back()->Start(error, autoplay, true)) {
            error = SeedLabel(run.seed) + ": " + error;
            return false;
        }
    }
    const long long frames = std::llround(seconds * 60);
    const long long printEvery = 60LL * 60 * 10;  // every ten simulated minutes
    // One char per game, not vector<bool>: that packs its flags into shared words, and threads
    // writing neighbouring flags would race.
    std::vector<char> played(games.size(), 0);
    {
        // The jthreads join when this block ends, so the results below are read only after every
        // game has stopped.
        std::vector<std::jthread> threads;
        threads.reserve(games.size());
        for (size_t i = 0; i < games.size(); ++i)
            threads.emplace_back([&, i] {
                const std::string prefix = games[i]->label() + " ";
                played[i] = games[i]->Play(frames, printEvery, prefix.c_str());
            });
    }
    records.clear();
    for (size_t i = 0; i < games.size(); ++i) {
        // Checked in the order of the runs, so the first halted seed in the list is named, not the
        // first to halt in time. The records then hold just the games before it.
        if (!played[i]) {
            error = "halted: " + games[i]->label() + ": " + games[i]->session().world().haltReason();
            return false;
        }
        games[i]->session().world().application().Quit();
        records.push_back(games[i]->TakeRecord());
    }
    return true;
}

int RunHeadless(const CommandLine& options, const std::string& executableDir) {
    // Besides 0 and 2, the exit code is 1 when the dump or the report cannot be written and 3 when
    // the world halts.
    const std::optional<SessionOptions> common = CommonOptions(options, executableDir);
    if (!common) return 2;
    if (options.seedsFirst) return RunSeeds(options, *common);

    int code = 0;
    {
        HeadlessGame game(*common, engine::SystemClock().Now(), options.seed ? SeedLabel(*options.seed) : "");
        std::string error;
        if (!game.Start(error, options.autoplay, !options.report.empty())) {
            std::fprintf(stderr, "stackserve: %s\n", error.c_str());
            return 2;
        }
        if (!game.session().saveNotice().empty()) std::printf("%s\n", game.session().saveNotice().c_str());
        engine::World& world = game.session().world();
        // 3600 frames make a progress line each simulated minute.
        if (!game.Play(std::llround(options.seconds * 60), 3600, "")) {
            std::fprintf(stderr, "stackserve: %s\n", world.haltReason().c_str());
            return 3;
        }
        // The run ends as the application would quit: what is left scheduled is what a quit leaves.
        world.application().Quit();
        // A failed dump sets the code but does not return, so the report is still tried.
        if (!options.dumpState.empty() &&
            !WriteJson(options.dumpState, DumpWorldState(world, options.seconds))) {
            std::fprintf(stderr, "stackserve: cannot write %s\n", options.dumpState.c_str());
            code = 1;
        }
        if (!options.report.empty() && !WriteBalanceReport(options.report, {game.TakeRecord()})) {
            std::fprintf(stderr, "stackserve: cannot write %s\n", options.report.c_str());
            code = 1;
        }
    }
    return code;
}
