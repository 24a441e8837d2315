// What a map's navmesh is built from: its floor surface and every static,
// solid collider of its scene.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavFootprint.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool CarvesStatically(const Collider& c, const NavMeshSurface& surface, unsigned layerMask) {
    if (!c.isActiveAndEnabled() || c.isTrigger) return false;  // robots walk into trigger zones
    const Object* o = c.gameObject();
    if (o == surface.gameObject()) return false;
    if (o->layer < 0 || o->layer >= 32 || !(layerMask & (1u << o->layer))) return false;
    if (const Rigidbody* body = c.attachedRigidbody(); body && body->effectiveType() != RigidbodyType::Static)
        return false;  // it moves
    // A station with an obstacle comes and goes; the obstacle carves it, not the build.
    return o->GetComponentInParent<NavObstacle>() == nullptr;
}

}  // namespace

void NavSystem::GatherInput(const NavMeshSurface& surface, NavBuildInput& out) {
    surface.FillInput(out);
    out.obstacles.clear();
    const Scene* scene = surface.gameObject()->scene();
    if (!scene) return;
    const unsigned mask = static_cast<unsigned>(surface.layerMask);
    std::vector<Collider*> colliders;
    for (Transform* root : scene->roots()) root->gameObject()->GetComponentsInChildren<Collider>(colliders);
    for (const Collider* c : colliders)
        if (CarvesStatically(*c, surface, mask)) navfloor::AppendFootprint(*c, out.obstacles);
}

}  // namespace engine
