#pragma once
// Steering the player in tests the way a thumb would: stick values towards a
// point on the floor under the heading of the world's main camera, released on
// arrival.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/InputState.h"
#include "player/PlayerController.h"

namespace steer {

// True (and the stick let go) when `from` is within reach of `to`.
inline bool Towards(engine::World& world, const engine::Vector3& from, const engine::Vector3& to) {
    engine::InputState& in = world.input();
    const engine::Vector3 d(to.x - from.x, 0, to.z - from.z);
    if (std::sqrt(d.x * d.x + d.z * d.z) < 0.15f) {
        in.horizontal = in.vertical = 0;
        return true;
    }
    const engine::Vector2 stick = PlayerController::StickFor(world, d);
    in.horizontal = stick.x;
    in.vertical = stick.y;
    return false;
}

inline void Release(engine::InputState& in) {
    in.horizontal = 0;
    in.vertical = 0;
}

}  // namespace steer
