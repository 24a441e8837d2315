#pragma once
// What every game test world starts from: a fresh in-memory save (the test
// keeps it and sets it on each world it makes, so a restart finds the same
// save), the game's and the engine's scene components registered, and a world
// on a fixture folder with the frame's systems (tweens always; physics and
// navigation unless a test leaves them out).
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "sim/Boot.h"

namespace gameworld {

inline std::shared_ptr<engine::MemoryPreferenceStore> FreshStore() {
    return std::make_shared<engine::MemoryPreferenceStore>();
}

// Safe to call in every set-up.
inline void RegisterComponents() {
    engine::RegisterPhysicsComponents();
    engine::RegisterNavComponents();
    engine::RegisterAnimComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    RegisterGameComponents();
}

struct Systems {
    bool physics = true;
    bool nav = true;
};

inline std::unique_ptr<engine::World> Make(const std::string& assets, Systems systems = {}) {
    engine::WorldOptions o;
    o.assetRoot = assets;
    auto world = std::make_unique<engine::World>(o);
    if (systems.physics) world->AddSystem<engine::PhysicsSystem>(*world);
    if (systems.nav) world->AddSystem<engine::NavSystem>();
    engine::TweenSystem::Install(*world);
    return world;
}

}  // namespace gameworld
