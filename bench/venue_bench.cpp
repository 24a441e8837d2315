// The real venue under load: map 0 with every upgrade bought, the customer
// cap raised to 40 and the autopilot playing. One frame tick (every Update
// plus the physics steps due), heap allocations per frame in steady play, and
// the time to load the map scene. Then the same frame with the crowd at 40,
// 100, 200 and 400 customers (cap and counter queues raised to match).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "bots/CustomerSpawner.h"
#include "bots/StaffController.h"
#include "bots/TaskGroupController.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "sim/StateDump.h"
#include "stations/CashierStation.h"
#include "stations/StationRegistry.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCustomerCap = 40;

std::string AssetRoot() {
    return GameSession::FindAssetRoot("", SS_BENCH_SOURCE_DIR "/build");
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The scene name of map 0, as the game's map table gives it.
std::string MapZeroScene(const std::string& assets) {
    const engine::Json data = engine::Json::parse(ReadText(assets + "/data/MapData.json"), nullptr, false);
    if (data.is_discarded() || !data.contains("mapConfigs") || data["mapConfigs"].empty()) return {};
    return data["mapConfigs"][0].value("nameScreenMap", std::string());
}

// One session on map 0, fully built and busy; built once for all benchmarks.
struct BusyVenue {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Autopilot> pilot;
    std::string error;
    int staff = 0;  // staff robots at work (their number is fixed once hired)

    // A cap of `customers`; `warmMinutes` of play before measuring. A `crowd`
    // really holds that many: the counters let them all queue, and they
    // arrive fast, or filling the venue would take hours of play.
    explicit BusyVenue(int customers = kCustomerCap, int warmMinutes = 30, bool crowd = false) {
        SessionOptions so;
        so.assetRoot = AssetRoot();
        so.seed = 11;
        session = std::make_unique<GameSession>(so);
        if (!session->Start(error)) return;
        engine::World& w = session->world();
        if (!WaitFor([&w] { return w.context().Get<MapController>() != nullptr; })) {
            error = "map 0 never loaded";
            return;
        }
        // Every slot bought: the test panel's operation stores the finished groups and reloads.
        MapController* before = w.context().Get<MapController>();
        before->offers.UpgradeFull(false);
        WaitFor([&w, before] {
            const MapController* now = w.context().Get<MapController>();
            return now && now != before;
        });
        Frames(120);
        CustomerSpawner* game = w.context().Get<CustomerSpawner>();
        if (game) game->MaxCountCustomer = customers;
        if (game) game->customerCapByLevel.clear();
        if (crowd) RaiseQueues(w, customers);
        pilot = std::make_unique<Autopilot>(w);
        pilot->travels = false;  // the venue built here is the one measured
        // Half an hour of play: the venue fills up and every pool and scratch list
        // reaches its size (after three minutes a frame still allocates 0.3 times).
        const float interval = game ? game->MaxTimeSpawnCustomer : 0;
        if (game && crowd) game->MaxTimeSpawnCustomer = 0.1f;
        for (int f = 0; f < warmMinutes * 60 * 60; ++f) Frame();
        if (game) game->MaxTimeSpawnCustomer = interval;
        staff = CountStaff();
    }
    static void RaiseQueues(engine::World& w, int customers) {
        const TaskGroupController* groups = w.context().Get<TaskGroupController>();
        if (!groups) return;
        for (const StationRegistry* area : groups->locationManagerLists)
            if (area)
                for (Station* s : area->ListCashier)
                    if (auto* counter = dynamic_cast<CashierStation*>(s))
                        counter->maxCustomersQueued = customers;
    }
    int Customers() const {
        const CustomerSpawner* game = session->world().context().Get<CustomerSpawner>();
        return game ? static_cast<int>(game->ListCustomer.size()) : 0;
    }
    int CountStaff() const {
        std::vector<StaffController*> found;
        CollectStaff(session->world(), found);
        return static_cast<int>(found.size());
    }
    template <class F>
    bool WaitFor(F ready) {
        for (int f = 0; f < 60 * 30 && !ready(); ++f) session->world().Tick(kFrame);
        return ready();
    }
    void Frames(int n) {
        for (int f = 0; f < n; ++f) session->world().Tick(kFrame);
    }
    void Frame() {
        if (pilot) pilot->Update(kFrame);
        session->world().Tick(kFrame);
    }
    int Robots() const {
        const CustomerSpawner* game = session->world().context().Get<CustomerSpawner>();
        return (game ? static_cast<int>(game->ListCustomer.size()) : 0) + staff;
    }
};

BusyVenue& SharedVenue() {
    static BusyVenue venue;
    return venue;
}

void BM_VenueFrameTick(benchmark::State& state) {
    BusyVenue& v = SharedVenue();
    if (!v.error.empty() || !v.pilot)
        return state.SkipWithError(v.error.empty() ? "no venue" : v.error.c_str());
    double robots = 0;
    for (auto _ : state) {
        v.Frame();
        robots += v.Robots();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["robots"] = robots / frames;
    // Per robot: the frame's time divided among the robots walking in it.
    state.counters["per_robot"] = benchmark::Counter(
        robots / frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VenueFrameTick)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_VenueFrameAllocations(benchmark::State& state) {
    BusyVenue& v = SharedVenue();
    if (!v.error.empty() || !v.pilot)
        return state.SkipWithError(v.error.empty() ? "no venue" : v.error.c_str());
    constexpr int kFrames = 600;
    uint64_t allocations = 0, bytes = 0, frames = 0;
    for (auto _ : state) {
        benchalloc::Scope scope;
        for (int f = 0; f < kFrames; ++f) v.Frame();
        allocations += scope.count();
        bytes += scope.bytesAllocated();
        frames += kFrames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
BENCHMARK(BM_VenueFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(5);

// The frame with the crowd at its cap; one venue at a time lives.
void BM_VenueCrowdFrameTick(benchmark::State& state) {
    static std::unique_ptr<BusyVenue> venue;
    static int built = 0;
    const int customers = static_cast<int>(state.range(0));
    if (!venue || built != customers) {
        venue.reset();
        venue = std::make_unique<BusyVenue>(customers, 10, true);
        built = customers;
    }
    BusyVenue& v = *venue;
    if (!v.error.empty() || !v.pilot)
        return state.SkipWithError(v.error.empty() ? "no venue" : v.error.c_str());
    double crowd = 0;
    for (auto _ : state) {
        v.Frame();
        crowd += v.Customers();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["customers"] = crowd / frames;
    state.counters["per_customer"] = benchmark::Counter(
        crowd / frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VenueCrowdFrameTick)
    ->Arg(40)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// Reading and building map 0's scene (objects, physics bodies, navigation mesh).
void BM_MapSceneLoad(benchmark::State& state) {
    GameSession::RegisterAllComponents();
    const std::string assets = AssetRoot();
    const std::string scene = MapZeroScene(assets);
    const std::string text = ReadText(assets + "/maps/" + scene + ".json");
    if (scene.empty() || text.empty()) return state.SkipWithError("map 0 scene not found");
    for (auto _ : state) {
        state.PauseTiming();
        engine::WorldOptions o;
        o.assetRoot = assets;
        auto world = std::make_unique<engine::World>(o);
        world->AddSystem<engine::PhysicsSystem>(*world);
        world->AddSystem<engine::NavSystem>();
        engine::TweenSystem::Install(*world);
        state.ResumeTiming();
        std::string error;
        if (!world->LoadSceneFromJson(scene, text, &error)) return state.SkipWithError(error.c_str());
        world->Tick(kFrame);  // the first frame wakes the scene and builds its navigation mesh
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
