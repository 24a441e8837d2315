/*
 * Keeps one navmesh in step with the loaded scene and the registered obstacles. Loading a scene
 * with an enabled surface gathers input and builds; each Update then compares the obstacles with
 * what was last carved and passes the differences to the mesh before updating it. Entries outlive
 * the mesh, so obstacles may register before a build and are carved once one succeeds.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacle.h"

namespace engine {

NavSystem* NavSystem::Of(const Component& c) {
    World* w = c.gameObject() ? c.gameObject()->world() : nullptr;
    return w ? w->GetSystem<NavSystem>() : nullptr;
}

bool NavSystem::Build(const NavBuildInput& input, std::string* error) {
    meshScene_ = nullptr;
    // The ids belong to the mesh being replaced; forgetting them makes SyncObstacles add every
    // obstacle anew instead of removing stale ids.
    for (Entry& e : obstacles_) {
        e.id = 0;
        e.placed = false;
    }
    if (!mesh_.Build(input, error)) return false;
    // Obstacles already standing go in now, so nobody plans on a mesh without them.
    SyncObstacles();
    mesh_.Update();
    return true;
}

void NavSystem::OnSceneLoaded(Scene& scene) {
    NavMeshSurface* surface = nullptr;
    for (Transform* root : scene.roots()) {
        surface = root->gameObject()->GetComponentInChildren<NavMeshSurface>();
        if (surface && surface->enabled()) break;
        surface = nullptr;
    }
    if (!surface) return;
    NavBuildInput input;
    GatherInput(*surface, input);
    std::string error;
    if (!Build(input, &error)) {
        Log::Error("scene '", scene.name(), "', object '", surface->transform().Path(), "': ", error);
        return;
    }
    // Set only after Build, which resets it to null.
    meshScene_ = &scene;
}

void NavSystem::OnSceneUnloading(Scene& scene) {
    if (&scene != meshScene_) return;
    mesh_.Clear();
    meshScene_ = nullptr;
    for (Entry& e : obstacles_) {
        e.id = 0;
        e.placed = false;
    }
}

void NavSystem::Update() {
    if (!mesh_.IsBuilt()) return;
    SyncObstacles();
    mesh_.Update();
}

void NavSystem::SyncObstacles() {
    for (Entry& e : obstacles_) {
        const unsigned v = e.obstacle->transform().version();
        // The version check spares measuring colliders for an obstacle that stands still; the box
        // comparison below spares a recarve when the transform changed but the footprint did not.
        if (e.placed && v == e.transformVersion) continue;
        e.transformVersion = v;
        const NavBox box = e.obstacle->WorldBox();
        if (e.placed && box == e.box) continue;
        if (e.id) mesh_.RemoveObstacle(e.id);
        e.box = box;
        e.id = mesh_.AddObstacle(box);
        // Set even when the id is 0, so such an obstacle is not tried again until its transform
        // changes its box.
        e.placed = true;
    }
}

void NavSystem::AddObstacle(NavObstacle* obstacle) {
    for (const Entry& e : obstacles_)
        if (e.obstacle == obstacle) return;
    Entry e;
    e.obstacle = obstacle;
    obstacles_.push_back(e);
}

void NavSystem::RemoveObstacle(NavObstacle* obstacle) {
    auto it = std::find_if(obstacles_.begin(), obstacles_.end(),
                           [obstacle](auto& e) { return e.obstacle == obstacle; });
    if (it == obstacles_.end()) return;
    if (it->id) mesh_.RemoveObstacle(it->id);
    obstacles_.erase(it);
}

}  // namespace engine
