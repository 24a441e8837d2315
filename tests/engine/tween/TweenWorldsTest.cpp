// A tween runs in the world of what it moves (a value tween in the world it
// names): two worlds ticked in turn each run their own, on their own time.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {
constexpr float kFrame = 1 / 60.f;

struct Session {
    World world;
    TweenSystem& tweens = TweenSystem::Install(world);
    Object* coin = world.CreateObject("Coin");
    float value = 0;

    void Start() {
        Tween::Move(coin->transform, {10, 0, 0}, 0.5f).SetEase(EaseType::Linear);
        Tween::FloatTo(world, 0, 1, 0.5f, [this](float v) { value = v; }).SetEase(EaseType::Linear);
    }
};

void TickBoth(Session& a, Session& b, int frames) {
    for (int i = 0; i < frames; ++i) {
        a.world.Tick(kFrame);
        b.world.Tick(kFrame);
    }
}
}  // namespace

TEST(TweensInTwoWorlds, APausedWorldDoesNotStopTheOthersTweens) {
    Session paused, running;
    paused.world.time().timeScale = 0;  // an advert on screen in one session only
    paused.Start();
    running.Start();
    EXPECT_EQ(paused.tweens.ActiveCount(), 2u) << "each tween went to its own world's system";
    EXPECT_EQ(running.tweens.ActiveCount(), 2u);

    TickBoth(paused, running, 40);
    EXPECT_EQ(paused.coin->transform.position().x, 0);
    EXPECT_EQ(paused.value, 0);
    EXPECT_EQ(paused.tweens.ActiveCount(), 2u);
    EXPECT_EQ(running.coin->transform.position().x, 10);
    EXPECT_EQ(running.value, 1);
    EXPECT_EQ(running.tweens.ActiveCount(), 0u);
}

TEST(TweensInTwoWorlds, KillingInOneWorldLeavesTheOthersTweens) {
    Session a, b;
    a.Start();
    b.Start();
    EXPECT_EQ(Tween::KillTweensOf(&a.coin->transform), 1);
    EXPECT_FALSE(Tween::IsTweening(&a.coin->transform));
    EXPECT_TRUE(Tween::IsTweening(&b.coin->transform));
    EXPECT_EQ(Tween::KillAll(a.world), 1) << "only the value tween was left in a";
    EXPECT_EQ(b.tweens.ActiveCount(), 2u);

    TickBoth(a, b, 40);
    EXPECT_EQ(a.coin->transform.position().x, 0);
    EXPECT_EQ(b.coin->transform.position().x, 10);
    EXPECT_EQ(b.value, 1);
}
