// What a frame costs before the GPU: a scene of 500 objects (single shapes and
// four-part composites) and 60 characters, half of them walking, ticked and
// gathered into a RenderList. The window build's own benchmark
// (stackserve_frame_bench) adds the OpenGL drawing.
#include <benchmark/benchmark.h>

#include "bench/BusyScene.h"

namespace {

using benchscene::BusyScene;

void BM_FrameBeforeGpu(benchmark::State& state) {
    BusyScene scene(500, 60);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.list.InstanceCount());
    }
    state.counters["instances"] = static_cast<double>(scene.list.InstanceCount());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameBeforeGpu)->Unit(benchmark::kMicrosecond);

void BM_RenderListBuild(benchmark::State& state) {
    BusyScene scene(500, 60);
    for (auto _ : state) {
        scene.list.Build(scene.world, {540, 960}, scene.library);
        benchmark::DoNotOptimize(scene.list.InstanceCount());
    }
    state.counters["instances"] = static_cast<double>(scene.list.InstanceCount());
}
BENCHMARK(BM_RenderListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
