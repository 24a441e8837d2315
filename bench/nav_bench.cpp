// Navigation: building a venue's navmesh at map load, a long path query, the
// tile-cache rebuild when stations appear, and a frame of robots walking.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"

namespace {

using engine::NavBox;
using engine::NavBuildInput;
using engine::NavMesh;
using engine::Vector3;

// A 40 x 40 m venue with 30 counters, shelves and tables in rows, some turned.
NavBuildInput Venue(float cellSize = 0.1f) {
    NavBuildInput in;
    in.floors.push_back(engine::NavRect::FromMinMax(0, 0, 40, 40));
    in.cellSize = cellSize;
    for (int i = 0; i < 30; ++i) {
        const float x = 4 + static_cast<float>(i % 6) * 6.4f, z = 4 + static_cast<float>(i / 6) * 7.8f;
        in.obstacles.push_back({{x, 0, z}, {1.2f, 0.6f}, static_cast<float>((i * 37) % 90)});
    }
    return in;
}

void BM_NavBuildVenue(benchmark::State& state) {
    const NavBuildInput in = Venue(static_cast<float>(state.range(0)) / 100.0f);
    NavMesh mesh;
    for (auto _ : state) {
        if (!mesh.Build(in)) state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_NavBuildVenue)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// Corner to corner across every row of the venue.
void BM_NavFarPath(benchmark::State& state) {
    NavMesh mesh;
    if (!mesh.Build(Venue())) return state.SkipWithError("build failed");
    engine::NavPath path;
    path.corners.reserve(NavMesh::kMaxCorners);
    for (auto _ : state) {
        mesh.FindPath({1, 0, 1}, {39, 0, 39}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavFarPath)->Unit(benchmark::kMicrosecond);

// Six stations appear at once: the tile-cache rebuild the frame pays for.
void BM_NavAddSixObstacles(benchmark::State& state) {
    NavMesh mesh;
    if (!mesh.Build(Venue())) return state.SkipWithError("build failed");
    std::vector<NavMesh::ObstacleId> ids;
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i)
            ids.push_back(mesh.AddObstacle({{7 + static_cast<float>(i) * 6.4f, 0, 35}, {0.8f, 0.8f}, 0}));
        mesh.Update();
        state.PauseTiming();
        for (NavMesh::ObstacleId id : ids) mesh.RemoveObstacle(id);
        ids.clear();
        mesh.Update();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavAddSixObstacles)->Unit(benchmark::kMicrosecond);

// One frame of `n` customers walking across the venue (they turn back when
// they arrive, so the count holds).
void BM_NavAgentsWalkFrame(benchmark::State& state) {
    engine::World world;
    auto& nav = world.AddSystem<engine::NavSystem>();
    if (!nav.Build(Venue())) return state.SkipWithError("build failed");
    std::vector<engine::NavAgent*> agents;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.CreateObject("Customer");
        o->transform.SetPosition({1, 0, 1 + static_cast<float>(i % 38)});
        agents.push_back(o->AddComponent<engine::NavAgent>());
        agents.back()->SetDestination({39, 0, 39 - static_cast<float>(i % 38)});
    }
    for (auto _ : state) {
        world.Tick(1 / 60.f);
        for (engine::NavAgent* a : agents)
            if (a->reachedDestination()) {
                const Vector3 d = a->destination();
                a->SetDestination({40 - d.x, 0, 40 - d.z});
            }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NavAgentsWalkFrame)->Arg(50);

}  // namespace
