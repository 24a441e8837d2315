#pragma once
// Registers the navigation components for scene files: NavMeshSurface,
// NavObstacle, NavAgent. Call once at start-up.
namespace engine {
void RegisterNavComponents();
}
