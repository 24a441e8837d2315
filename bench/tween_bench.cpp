// Tween ticking and recycling: the per-frame cost of a busy restaurant's
// flights, labels and popups.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

// A frame with `n` running transform and value tweens (looping, so the count holds).
void BM_TweenTick(benchmark::State& state) {
    engine::World world;
    engine::TweenSystem::Install(world);
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::Object*> objects;
    float sink = 0;
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.CreateObject("o");
        objects.push_back(o);
        switch (i % 4) {
            case 0:
                engine::Tween::Jump(o->transform, {1, 0, 1}, 1, 1, 0.3f).SetLoops(-1);
                break;
            case 1:
                engine::Tween::Scale(o->transform, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 2:
                engine::Tween::Rotate(o->transform, {0, 360, 0}, 1, engine::RotateMode::FastBeyond360)
                    .SetLoops(-1);
                break;
            default:
                engine::Tween::FloatTo(world, 0, 1, 0.4f, [&sink](float v) { sink += v; }).SetLoops(-1);
                break;
        }
    }
    for (auto _ : state) world.Tick(1 / 60.f);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenTick)->Arg(100)->Arg(1000);

// Starting and finishing a flight with a completion callback, through the free list.
void BM_TweenStartAndComplete(benchmark::State& state) {
    engine::World world;
    engine::TweenSystem::Install(world);
    engine::Object* item = world.CreateObject("item");
    int landed = 0;
    for (auto _ : state) {
        engine::Tween::Jump(item->transform, {2, 0, 2}, 1, 1, 0.3f)
            .OnComplete([&landed] { ++landed; })
            .Complete();
    }
    benchmark::DoNotOptimize(landed);
}
BENCHMARK(BM_TweenStartAndComplete);

}  // namespace
