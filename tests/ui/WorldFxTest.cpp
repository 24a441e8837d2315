// World effects: the burst comes from the object pool where it is asked for,
// plays for its time and goes back, so the next one reuses it; its sparks rise
// and come back down without drifting.
#include "UiTestEnv.h"
#include "engine/core/Object.h"
#include "foundation/ObjectPoolManager.h"
#include "ui/WorldFx.h"

namespace {

class WorldFx : public uitest::Env {
  protected:
    void SetUp() override {
        uitest::Env::SetUp();
        NewWorld(uitest::Assets());
        ObjectPoolManager::Of(*world);
        fx = world->CreateObject("Fx")->AddComponent<GameFXController>();
        fx->templateFx = "fx/buildBurst";
        Tick();
    }
    GameFXController* fx = nullptr;
};

TEST_F(WorldFx, ABurstPlaysWhereItIsAskedForAndGoesBackToThePool) {
    engine::Object* first = fx->GetFX({3, 0, 4});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform.position(), engine::Vector3(3, 0, 4));
    auto* life = first->GetComponent<FXAutoDisable>();
    ASSERT_NE(life, nullptr);
    for (int f = 0; f < static_cast<int>(life->timeExist * 60) + 5; ++f) Tick();
    EXPECT_FALSE(first->activeSelf()) << "it played its time";
    engine::Object* second = fx->GetFX({-2, 0, 1});
    EXPECT_EQ(second, first) << "the pooled one is used again";
    EXPECT_EQ(second->transform.position(), engine::Vector3(-2, 0, 1));
}

TEST_F(WorldFx, AMoverGoesToItsEndAndBackWithoutDrifting) {
    engine::Object* o = world->CreateObject("Mover");
    o->transform.SetLocalPosition({1, 0, 0});
    auto* m = o->AddComponent<MovingObject>();
    m->moveDistance = {0, 1, 0};
    m->speed = 2;
    Tick();
    float highest = 0;
    for (int f = 0; f < 60; ++f) {
        Tick();
        highest = std::max(highest, o->transform.localPosition().y);
    }
    EXPECT_NEAR(highest, 1, 1e-4f);
    EXPECT_NEAR(o->transform.localPosition().x, 1, 1e-5f);
    EXPECT_NEAR(o->transform.localPosition().y, 0, 0.05f) << "a second at 2 units a second: there and back";
}

}  // namespace
