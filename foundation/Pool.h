#pragma once
// Ready and handed-out instances of one template (a prefab name).
#include <string>
#include <vector>

namespace engine {
class Object;
class Transform;
class World;
}  // namespace engine

class Pool {
  public:
    std::string resourceName;                   // empty for pools made from a template reference
    std::string prefab;                         // the template; pools are found by it
    std::vector<engine::Object*> inactiveList;  // a stack: last returned, first reused
    std::vector<engine::Object*> activeList;
    int cap = 1000;

    // Tops the pool up to `count` instances (inactive plus active) with inactive
    // children of `holder`; nothing when `cap` is below `count`.
    void MatchObjectCount(int count, engine::Transform& holder);
    bool IsActive(const engine::Object* o) const;
    bool IsInactive(const engine::Object* o) const;
    // Drops every entry of an object that is going away.
    void Forget(const engine::Object* o);
    // An instance of the template, or null (logged) when it cannot be made.
    engine::Object* CreateInstance(engine::World& world, engine::Transform* parent) const;
};
