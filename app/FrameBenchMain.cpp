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
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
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
        ok = window.Open(wc, error) && renderer.Init(error) &&
             target.Ensure(540, 960, samples ? std::atoi(samples) : 4, error);
    }
};

Gpu& TheGpu() {
    static Gpu gpu;
    return gpu;
}

struct BusyScene {
    engine::World world;
    engine::ModelLibrary library;
    std::vector<engine::Transform*> walkers;
    engine::RenderList list;
    float time = 0;

    BusyScene(int objects, int characters) {
        engine::Time::Reset();
        std::string error;
        library.LoadJson(R"({ "models": { "machine": { "parts": [
            { "shape": "roundedBox", "pos": [0, 0.5, 0], "scale": [1.2, 1, 1] },
            { "shape": "box", "pos": [0, 1.02, 0], "scale": [1.1, 0.04, 0.9], "color": "#8d949f" },
            { "shape": "cylinder", "pos": [0.3, 1.1, 0.3], "scale": 0.2, "color": "#2f323a" },
            { "shape": "sphere", "pos": [-0.3, 1.1, 0.3], "scale": 0.2, "color": "#ff6b5e" } ] } } })",
                         "bench", error);
        engine::Object* cam = world.CreateObject("Camera");
        cam->transform.SetPosition({-6, 30, -26});
        cam->transform.SetEulerAngles({50, 15, 0});
        cam->AddComponent<engine::Camera>();
        world.CreateObject("Sun")->AddComponent<engine::Light>();
        auto* floor = world.CreateObject("Floor")->AddComponent<engine::MeshRenderer>();
        floor->model = "plane";
        floor->scale = {60, 1, 60};
        const char* models[] = {"box", "roundedBox", "cylinder", "sphere", "capsule", "cone", "machine"};
        for (int i = 0; i < objects; ++i) {
            engine::Object* o = world.CreateObject("Prop" + std::to_string(i));
            o->transform.SetPosition(
                {static_cast<float>(i % 23) * 1.6f - 18, 0.5f, static_cast<float>(i / 23) * 1.6f - 18});
            auto* r = o->AddComponent<engine::MeshRenderer>();
            r->model = models[i % 7];
            r->color = engine::Color(0.3f + 0.1f * static_cast<float>(i % 7), 0.6f, 0.8f, 1);
            r->outline = i % 50 == 0;
        }
        const char* poses[] = {"Walk", "Carry", "Sit", "Eat", "Dance", "Idle"};
        for (int i = 0; i < characters; ++i) {
            engine::Object* o = world.CreateObject("Guy" + std::to_string(i));
            auto* c = o->AddComponent<engine::CharacterModel>();
            c->pose = i % 2 ? poses[i % 6] : "";
            o->transform.SetPosition(
                {static_cast<float>(i % 10) * 3 - 15, 0, static_cast<float>(i / 10) * 3 - 9});
            if (i % 2 == 0) walkers.push_back(&o->transform);
        }
        Tick();
    }
    void Tick() {
        time += 1 / 60.0f;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float a = time + static_cast<float>(i);
            walkers[i]->SetPosition({std::cos(a) * 4 + static_cast<float>(i) - 15, 0, std::sin(a) * 4});
        }
        world.Tick(1 / 60.0f);
        list.Build({540, 960}, library);
    }
};

void BM_FrameWithGpu(benchmark::State& state) {
    Gpu& gpu = TheGpu();
    if (!gpu.ok) {
        state.SkipWithError(("no GL context: " + gpu.error).c_str());
        return;
    }
    const auto env = [](const char* n, int d) { return std::getenv(n) ? std::atoi(std::getenv(n)) : d; };
    BusyScene scene(env("SS_OBJECTS", 500), env("SS_CHARACTERS", 60));
    for (int warm = 0; warm < 3; ++warm) {  // buffers grown, caches filled
        scene.Tick();
        gpu.target.Bind();
        gpu.renderer.Draw(scene.list, gpu.target.width(), gpu.target.height());
    }
    const long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        scene.Tick();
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
