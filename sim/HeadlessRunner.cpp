#include "sim/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "bots/CustomerSpawner.h"
#include "data/StringFormats.h"
#include "engine/core/Clock.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "sim/Autopilot.h"
#include "sim/BalanceReport.h"
#include "sim/GameSession.h"
#include "sim/StateDump.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

int CurrentMap(const engine::World& world) {
    return world.store().GetInt(StoreKey::MapCurrent, 0);
}

// Resident memory in MiB, for soak runs; 0 where the system does not say.
double ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

int CustomersServed(const engine::World& world) {
    const CustomerSpawner* game = world.context().Get<CustomerSpawner>();
    return game ? game->customersServed : 0;
}

ProgressSample Sample(const engine::World& world, long long frame) {
    const auto& store = world.store();
    ProgressSample s;
    s.seconds = frame / 60;
    s.map = CurrentMap(world);
    const Wallet* wallet = world.context().Get<Wallet>();
    s.money = wallet ? wallet->GetMoney() : store.GetInt(StoreKey::SavedMoney, 0);
    s.fundingLevel = store.GetInt(StoreKey::CurrentFundingLevelMap(s.map), 0);
    s.fundingAmount = store.GetInt(StoreKey::CurrentFundingAmount(s.map), 0);
    s.customersServed = CustomersServed(world);
    s.memoryMiB = ResidentMiB();
    return s;
}

void PrintProgress(const ProgressSample& s) {
    std::printf("[%3lld:%02lld] map %d  money %s  funding level %d  customers served %d  memory %.1f MiB\n",
                s.seconds / 60, s.seconds % 60, s.map, StringFormats::ShortNumberText(s.money).c_str(),
                s.fundingLevel, s.customersServed, s.memoryMiB);
    std::fflush(stdout);
}

bool WriteJson(const std::string& path, const engine::Json& json) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << json.dump(2) << "\n";
    return static_cast<bool>(f);
}
}  // namespace

int RunHeadless(const CommandLine& options, const std::string& executableDir) {
    SessionOptions so;
    so.assetRoot = GameSession::FindAssetRoot(options.assets, executableDir);
    if (so.assetRoot.empty()) {
        std::fprintf(
            stderr, "stackserve: no assets folder found%s\n",
            options.assets.empty() ? " (give one with --assets DIR)" : (" at " + options.assets).c_str());
        return 2;
    }
    so.dataDir = options.dataDir;
    so.seed = options.seed;
    so.scene = options.scene;
    so.instantAdverts = true;

    // Headless time is the frame count: the wall clock moves a second every 60 frames.
    auto clock = std::make_shared<engine::ManualClock>(engine::SystemClock().Now());

    int code = 0;
    {
        GameSession session(so);
        session.world().SetClock(clock);
        std::string error;
        if (!session.Start(error)) {
            std::fprintf(stderr, "stackserve: %s\n", error.c_str());
            return 2;
        }
        if (!session.saveNotice().empty()) std::printf("%s\n", session.saveNotice().c_str());

        const long long frames = std::llround(options.seconds * 60);
        std::unique_ptr<Autopilot> pilot;
        if (options.autoplay) pilot = std::make_unique<Autopilot>(session.world());
        std::vector<ProgressSample> samples;  // one per simulated minute, a few KiB for a day
        double carried = 0;
        for (long long f = 1; f <= frames; ++f) {
            if (pilot) pilot->Update(kFrame);
            session.world().Tick(kFrame);
            if (session.world().halted()) {
                std::fprintf(stderr, "stackserve: %s\n", session.world().haltReason().c_str());
                return 3;
            }
            carried += kFrame;
            if (carried >= 1.0) {
                clock->Advance(static_cast<int64_t>(carried));
                carried -= std::floor(carried);
            }
            if (f % 3600 == 0) {
                samples.push_back(Sample(session.world(), f));
                PrintProgress(samples.back());
            }
        }
        if (frames % 3600 != 0) {
            samples.push_back(Sample(session.world(), frames));
            PrintProgress(samples.back());
        }
        // The run ends as the application would quit: what is left scheduled is what a quit leaves.
        session.world().application().Quit();
        if (!options.dumpState.empty() || !options.report.empty()) {
            const engine::Json state = DumpWorldState(session.world(), options.seconds);
            if (!options.dumpState.empty() && !WriteJson(options.dumpState, state)) {
                std::fprintf(stderr, "stackserve: cannot write %s\n", options.dumpState.c_str());
                code = 1;
            }
            if (!options.report.empty() && !WriteBalanceReport(options.report, samples, state)) {
                std::fprintf(stderr, "stackserve: cannot write %s\n", options.report.c_str());
                code = 1;
            }
        }
    }
    return code;
}
