// Frame time of a busy scene through the real renderer: 500 objects (single
// shapes and four-part composites) and 60 characters, ticked, gathered and
// drawn into the multisampled frame target of a hidden window, waiting for
// the GPU each frame. Run under xvfb-run or with SDL_VIDEODRIVER=offscreen.
// SS_OBJECTS, SS_CHARACTERS and SS_SAMPLES change the scene and the
// multisampling; SS_BREAKDOWN=1 prints the instances per mesh. The program
// counts C++ heap allocations, so steady frames can be seen to make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/FrameTarget.h"
#include "app/Gl.h"
#include "app/Renderer.h"
#include "app/Window.h"
#include "bench/BusyScene.h"
#include "engine/render/RenderList.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// This program's own allocator: counts, then does what the default does.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Gpu {
    app::Window window;
    app::Renderer renderer;
    app::FrameTarget target;
    bool ok = false;
    std::string error;
    Gpu() {
        app::WindowConfig wc;
        wc.hidden = true;
        wc.vsync = false;
        const char* samples = std::getenv("SS_SAMPLES");
        ok = window.Open(wc, error) && renderer.Init(window.gles(), window.softwareRenderer(), error) &&
             target.Ensure(540, 960, samples ? std::atoi(samples) : 4, false, error);
    }
};

Gpu& TheGpu() {
    static Gpu gpu;
    return gpu;
}

using benchscene::BusyScene;

void BM_FrameWithGpu(benchmark::State& state) {
    Gpu& gpu = TheGpu();
    if (!gpu.ok) {
        state.SkipWithError(("no GL context: " + gpu.error).c_str());
        return;
    }
    const auto env = [](const char* n, int d) { return std::getenv(n) ? std::atoi(std::getenv(n)) : d; };
    BusyScene scene(env("SS_OBJECTS", 500), env("SS_CHARACTERS", 60));
    for (int warm = 0; warm < 3; ++warm) {  // buffers grown, caches filled
        scene.Frame();
        gpu.target.Bind();
        gpu.renderer.Draw(scene.list, gpu.target.width(), gpu.target.height());
    }
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        scene.Frame();
        gpu.target.Bind();
        gpu.renderer.Draw(scene.list, gpu.target.width(), gpu.target.height());
        gpu.target.Resolve();
        gl::Finish();  // count the GPU's share, not just the queueing
    }
    if (std::getenv("SS_BREAKDOWN"))
        for (int m = 0; m < engine::kMeshCount; ++m) {
            const auto mesh = engine::BuildPrimitiveMesh(engine::MeshShape(m), engine::MeshDetailOf(m));
            std::printf("%s/%d: %zu x %zu tris\n", engine::PrimitiveName(engine::MeshShape(m)),
                        m % engine::kMeshDetailCount, scene.list.opaque[static_cast<size_t>(m)].size(),
                        mesh.indices.size() / 3);
        }
    state.counters["allocsPerFrame"] = static_cast<double>(gAllocations.load() - allocationsBefore) /
                                       static_cast<double>(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = gpu.renderer.stats().instances;
    state.counters["drawCalls"] = gpu.renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(gpu.renderer.stats().triangles);
}
BENCHMARK(BM_FrameWithGpu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
