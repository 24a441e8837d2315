#include "player/PlayerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "player/PlayerSkinManager.h"
#include "player/CameraFollow.h"
#include "player/CleanBot.h"
#include "player/CustomCanvas.h"
#include "player/CustomJoyStick.h"
#include "player/PlayerController.h"
#include "player/PlayerStatManager.h"
#include "player/PopUpSkillTree.h"
#include "player/ShipperStation.h"
#include "player/SoundManager.h"
#include "player/TutorialController.h"
#include "player/VehicleModel.h"

void RegisterPlayerComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<PlayerController>();
    r.Add<PlayerStatManager>();
    r.Add<CameraFollow>();
    r.Add<PlayerSkinManager>();  // stand-in
    r.Add<CustomJoyStick>();
    r.Add<CustomCanvas>();
    r.Add<VehicleModel>();
    // Stand-ins for classes later subsystems own.
    r.Add<SkillTreeItem>();
    r.Add<PopUpSkillTree>();
    r.Add<CleanBot>();
    r.Add<CleanBotRechargeDock>();
    r.Add<TutorialController>();
    r.Add<SoundManager>();
    r.Add<ShipperStation>();
}

void ConfigurePlayerLayers() {
    namespace L = engine::PhysicsLayers;
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        if (layer != L::kMoney) engine::Physics::IgnoreLayerCollision(L::kGetMoney, layer);
}
