// Steady play must not allocate: this binary counts every heap allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenTestSupport.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Out of line, so an optimiser that inlines them does not see free() meet new.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;
using tweentest::TweenTest;

TEST_F(TweenTest, SteadyPlayRecyclesTweensWithoutAllocating) {
    std::vector<Object*> items;
    for (int k = 0; k < 8; ++k) items.push_back(Make("item", {static_cast<float>(k), 0, 0}));
    int landed = 0;
    float label = 0;
    // Every frame some flights start, a label counts and a popup punches; all
    // of them end within half a second, so the pool settles at its high-water mark.
    auto frame = [&](int f) {
        Object* item = items[static_cast<size_t>(f) % items.size()];
        Tween::Jump(item->transform, {static_cast<float>(f % 5), 0, 2}, 1, 1, 0.3f)
            .SetEase(EaseType::Linear)
            .OnComplete([&landed, item] {
                ++landed;
                Tween::PunchScale(item->transform, Vector3(0.2f), 0.15f);
            });
        if (f % 10 == 0) Tween::FloatTo(*world, 0, 100, 0.4f, [&label](float v) { label = v; }).SetUnscaled();
        if (f % 7 == 0) Tween::KillTweensOf(&items[0]->transform, f % 14 == 0);
        world->Tick(1 / 60.f);
    };
    for (int f = 0; f < 240; ++f) frame(f);
    const size_t pool = tweens->PoolSize();
    const long before = gAllocations.load();
    for (int f = 240; f < 840; ++f) frame(f);
    EXPECT_EQ(gAllocations.load() - before, 0) << "allocations in 600 frames of steady play";
    EXPECT_EQ(tweens->PoolSize(), pool);
    EXPECT_GT(landed, 500);
}
