/*
 * Passes the frame's unscaled delta time to the world's advert service.
 */
#include "engine/platform/Ads.h"

#include "engine/core/World.h"
#include "engine/platform/Services.h"

namespace engine {

void AdsSystem::Update() {
    world().services().ads().Tick(world().time().unscaledDeltaTime);
}

}  // namespace engine
