/*
 * Turns the surface's local center and size into a world floor rectangle and copies it with the
 * agent settings into a build input, leaving the obstacles to the caller.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavFootprint.h"

namespace engine {

NavRect NavMeshSurface::WorldRect() const {
    const NavBox b = navfloor::BoxIn(transform(), center, size);
    return {b.center, b.halfSize, b.yaw};
}

void NavMeshSurface::FillInput(NavBuildInput& out) const {
    out.floors.clear();
    out.floors.push_back(WorldRect());
    out.agentRadius = agentRadius;
    out.agentHeight = agentHeight;
    out.agentClimb = agentClimb;
    out.cellSize = cellSize;
}

}  // namespace engine
