// The player, steered only by the joystick values, fetches raw goods from a
// store room, feeds a fryer and carries its dishes away.
#include <cmath>

#include "ProductionTestEnv.h"
#include "data/PhysicsLayers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/InputState.h"
#include "player/PlayerController.h"
#include "stations/ProductionMachine.h"

namespace {

using engine::Vector3;

class PlayerSupply : public productiontest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        engine::Physics::ResetCollisionMatrix();
        world->AddSystem<engine::PhysicsSystem>(*world);
        LoadMap("ProductionPlayer");
        player = Find<PlayerController>("Player");
        fryer = Find<ProductionMachine>("Fryer");
        ASSERT_TRUE(player && fryer);
        player->moveSpeed = 5;  // no stat manager in this map
    }
    void TearDown() override { Env::TearDown(); }
    // Pushes the stick towards `to` each frame until `done` holds (or time runs out); then lets go.
    template <class Done>
    bool WalkUntil(const Vector3& to, Done done, float maxSeconds = 12) {
        engine::InputState& in = world->input();
        for (int f = 0; f < maxSeconds * 60; ++f) {
            const Vector3 p = player->transform().position();
            const float dx = to.x - p.x, dz = to.z - p.z, d = std::sqrt(dx * dx + dz * dz);
            in.horizontal = d < 0.15f ? 0 : dx / d;
            in.vertical = d < 0.15f ? 0 : dz / d;
            Tick();
            if (done()) break;
        }
        in.horizontal = in.vertical = 0;
        return done();
    }
    int Carried(EItemId id) const {
        int n = 0;
        for (const Item* i : player->itemList) n += i && i->itemId == id ? 1 : 0;
        return n;
    }
    PlayerController* player = nullptr;
    ProductionMachine* fryer = nullptr;
};

TEST_F(PlayerSupply, FetchFeedAndCollectByJoystickAlone) {
    const Vector3 store = world->Find("Store/Zones/PickUp")->transform.position();
    const Vector3 putDown = world->Find("Fryer/Zones/PutDown")->transform.position();
    const Vector3 pickUp = world->Find("Fryer/Zones/PickUp")->transform.position();

    ASSERT_TRUE(WalkUntil(store, [&] { return Carried(EItemId::RawChicken) == 4 && !player->isPickUp; }))
        << "carried " << player->itemList.size();
    ASSERT_TRUE(WalkUntil(putDown, [&] { return player->itemList.empty(); }));
    // Consumed one per cycle: the first as soon as it landed.
    ASSERT_TRUE(WalkUntil(
        putDown, [&] { return fryer->currentOutput.size() == 3; }, 8));
    TickSeconds(1.5f);
    EXPECT_EQ(fryer->currentOutput.size(), 3u);
    EXPECT_EQ(fryer->itemPool[0].inputItem.size(), 1u) << "full output: the last raw item waits";
    EXPECT_FALSE(fryer->isProcessingFood);

    ASSERT_TRUE(WalkUntil(pickUp, [&] { return Carried(EItemId::FriedChicken) == 3 && !player->isPickUp; }));
    // Room again: the last raw item becomes the fourth dish.
    ASSERT_TRUE(WalkUntil(
        pickUp, [&] { return Carried(EItemId::FriedChicken) == 4; }, 4));
    EXPECT_TRUE(fryer->itemPool[0].inputItem.empty());
}

}  // namespace
