#pragma once
// Marks a map's floor as walkable for robots. The navigation system builds the
// map's navmesh from it when the map scene loads: the rectangle `center` +/-
// `size` / 2 (x and z, in the object's frame, scale applied) is the floor, and
// every static solid collider of the scene on `layerMask` is carved out of it.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSurface : public Component {
    SS_COMPONENT(NavMeshSurface)
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};  // x and z (y unused); left empty, the build reports an error
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.3f;
    float cellSize = 0.1f;
    int layerMask = -1;  // layers whose colliders block the floor

    void Fields(FieldVisitor& v) override {
        v("center", center);
        v("size", size);
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentClimb", agentClimb);
        v("cellSize", cellSize);
        v("layerMask", layerMask);
    }

    // The floor rectangle in world space.
    NavRect WorldRect() const;
    // The floor and the agent settings, without obstacles.
    void FillInput(NavBuildInput& out) const;
};

}  // namespace engine
