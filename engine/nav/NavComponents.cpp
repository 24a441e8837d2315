/*
 * Fills the global component registry with the surface, obstacle and agent types, one plain Add
 * call for each.
 */
#include "engine/nav/NavComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacle.h"

namespace engine {

void RegisterNavComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    r.Add<NavMeshSurface>();
    r.Add<NavObstacle>();
    r.Add<NavAgent>();
}

}  // namespace engine
