// What the map's machinery below the player asks of the player and its camera
// through the context: where the map starts it, and a look at a slot that opens.
#include "PlayerTestEnv.h"
#include "bots/CustomerSpawner.h"
#include "engine/core/Object.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/UpgradeLocationSlot.h"

namespace {

using engine::Vector3;

class MapRequests : public playertest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        cam = AddPlayerWithCamera(player);
        Tick();
    }
    PlayerController* player = nullptr;
    CameraFollow* cam = nullptr;
};

TEST_F(MapRequests, TheMapsStartStandsThePlayerOnItsSpawnPoint) {
    engine::Transform& spawn = world->CreateObject("Spawn")->transform;
    spawn.SetPosition(Vector3(5, 0, 7));
    engine::Object* map = world->CreateObject("Map");
    map->SetActive(false);
    map->AddComponent<CustomerSpawner>()->playerSpawn = &spawn;
    map->SetActive(true);
    Tick();
    EXPECT_EQ(player->transform().position(), Vector3(5, 0, 7));
}

TEST_F(MapRequests, AControlShowingItsSlotQueuesACameraFlightThere) {
    engine::Object* station = world->CreateObject("Station");
    auto* control = station->AddComponent<LocationUpgradeControl>();
    control->upgradeSection =
        world->CreateObject("Slot", &station->transform)->AddComponent<UpgradeLocationSlot>();
    const size_t queued = cam->actionQueue.size();
    control->MoveCamera();
    EXPECT_EQ(cam->actionQueue.size(), queued + 1);

    control->upgradeSection->gameObject()->SetActive(false);  // a hidden slot is not shown
    control->MoveCamera();
    EXPECT_EQ(cam->actionQueue.size(), queued + 1);
}

}  // namespace
