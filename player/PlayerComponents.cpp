/*
 * Fills the global component registry with the player's classes and limits which physics layers
 * the kGetMoney layer can touch.
 */
#include "player/PlayerComponents.h"

#include "data/PhysicsLayers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "player/CameraFollow.h"
#include "player/CustomCanvas.h"
#include "player/CustomJoyStick.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinManager.h"
#include "player/PlayerStatManager.h"
#include "player/VehicleModel.h"

void RegisterPlayerComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<PlayerController>();
    r.Add<PlayerStatManager>();
    r.Add<CameraFollow>();
    r.Add<PlayerSkinManager>();
    r.Add<CustomJoyStick>();
    r.Add<CustomCanvas>();
    r.Add<VehicleModel>();
}

void ConfigurePlayerLayers() {
    namespace L = PhysicsLayers;
    // The kMoney pair is skipped rather than switched on, so it keeps the setting it had before.
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        if (layer != L::kMoney) engine::Physics::IgnoreLayerCollision(L::kGetMoney, layer);
}
