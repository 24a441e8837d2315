// Scene files: any text either loads as a scene or is refused with a message,
// and a refused load leaves no object behind. Every game component is
// registered and prefabs come from the game's own assets, so instances and
// overrides are reached too.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Ads.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "player/PlayerComponents.h"
#include "sim/GameSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool registered = [] {
        GameSession::RegisterAllComponents();
        ConfigurePlayerLayers();
        return true;
    }();
    (void)registered;
    {
        // The engine systems a game run has, so components find what they expect.
        engine::World world(engine::WorldOptions{SS_SOURCE_ASSETS});
        engine::TweenSystem::Install(world);
        world.AddSystem<engine::PhysicsSystem>(world);
        world.AddSystem<engine::NavSystem>();
        engine::UiSystem::Of(world);
        world.AddSystem<engine::AdsSystem>();
        const size_t before = world.ObjectCount();
        std::string error;
        const bool loaded = world.LoadSceneFromJson("Fuzz", std::string(fuzz::Text(data, size)), &error);
        if (loaded) {
            fuzz::Check(error.empty(), "a loaded scene came with an error:", error);
        } else {
            fuzz::Check(!error.empty(), "a refused scene gave no reason");
            fuzz::Check(world.ObjectCount() == before, "a refused scene left objects behind");
        }
    }
    return 0;
}
