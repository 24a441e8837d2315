/*
 * Measures the footprint an obstacle carves and ties its registration to the component being
 * enabled. Enabling hands the component to the navigation system, which then asks for WorldBox
 * when it first places the obstacle and again when the transform version changes. Disabling
 * withdraws it through the pointer kept since enabling.
 */
#include "engine/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/NavFootprint.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Colliders.h"

namespace engine {
namespace {

// The bounds of the object's solid colliders, in the object's floor frame;
// false when it has none.
bool ColliderBounds(const Object& o, NavBox& out) {
    // Kept between calls, one pair per thread ticking a world: a moving obstacle is measured every frame.
    thread_local std::vector<Collider*> colliders;
    thread_local std::vector<NavBox> boxes;
    // The lookup below adds to the list, so what the previous call left must go first.
    colliders.clear();
    boxes.clear();
    o.GetComponentsInChildren<Collider>(colliders);
    for (const Collider* c : colliders)
        if (c->isActiveAndEnabled() && !c->isTrigger) navfloor::AppendFootprint(*c, boxes);
    if (boxes.empty()) return false;
    const Vector3 origin = o.transform.position();
    const float yaw = navfloor::YawOf(o.transform.rotation());
    const float a = yaw * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    // Starts inside out so the first corner sets both ends; the empty check above guarantees there
    // is one.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const NavBox& b : boxes) {
        const float ba = b.yaw * math::kDeg2Rad, bc = std::cos(ba), bs = std::sin(ba);
        for (int k = 0; k < 4; ++k) {
            const float lx = (k & 1 ? 1.0f : -1.0f) * b.halfSize.x,
                        lz = (k & 2 ? 1.0f : -1.0f) * b.halfSize.y;
            const float wx = b.center.x + lx * bc + lz * bs - origin.x;
            const float wz = b.center.z - lx * bs + lz * bc - origin.z;
            // Undoes the object's yaw: at 90 degrees a corner 2 along world +x becomes (0, 2),
            // which is 2 along the object's own z.
            const Vector2 local(wx * c - wz * s, wx * s + wz * c);
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
        }
    }
    const Vector2 mid = (lo + hi) * 0.5f;
    // Turns the middle back into world axes; the height stays that of the object's origin.
    out.center = origin + Vector3(mid.x * c + mid.y * s, 0, -mid.x * s + mid.y * c);
    out.halfSize = (hi - lo) * 0.5f;
    out.yaw = yaw;
    return true;
}

}  // namespace

NavBox NavObstacle::WorldBox() const {
    NavBox box;
    if (useColliders && ColliderBounds(*gameObject(), box)) return box;
    return navfloor::BoxIn(transform(), center, size);
}

void NavObstacle::OnEnable() {
    system_ = NavSystem::Of(*this);
    if (system_) system_->AddObstacle(this);
}

void NavObstacle::OnDisable() {
    if (system_) system_->RemoveObstacle(this);
    system_ = nullptr;
}

}  // namespace engine
