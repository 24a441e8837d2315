#pragma once
// The navigation service: holds the current map's navmesh, builds it when a
// map scene with a NavMeshSurface loads (from the surface and the scene's
// static colliders), drops it when that scene unloads, and applies obstacle
// changes once per frame in Update, after the components' Update. Agents see
// the new mesh through NavMesh::version() and plan again on their next Update.
//
//   world.AddSystem<engine::NavSystem>();
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavObstacle;
class NavMeshSurface;

class NavSystem : public System {
  public:
    NavMesh& mesh() { return mesh_; }
    // The scene whose surface the mesh came from; null when built by hand or empty.
    Scene* meshScene() const { return meshScene_; }

    // Replaces the mesh with one built from `input`, then carves the enabled
    // obstacles into it at once. False (and no mesh) on bad input.
    bool Build(const NavBuildInput& input, std::string* error = nullptr);
    // The surface's floor plus the static solid colliders of its scene.
    static void GatherInput(const NavMeshSurface& surface, NavBuildInput& out);
    // The system of the world `c` lives in, if any.
    static NavSystem* Of(const Component& c);

    void Update() override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

    // NavObstacle's enable and disable.
    void AddObstacle(NavObstacle* obstacle);
    void RemoveObstacle(NavObstacle* obstacle);
    int obstacleCount() const { return static_cast<int>(obstacles_.size()); }

  private:
    struct Entry {
        NavObstacle* obstacle = nullptr;
        NavMesh::ObstacleId id = 0;
        NavBox box;
        unsigned transformVersion = 0;
        bool placed = false;
    };
    void SyncObstacles();

    NavMesh mesh_;
    Scene* meshScene_ = nullptr;
    std::vector<Entry> obstacles_;  // in the order they were enabled
};

}  // namespace engine
