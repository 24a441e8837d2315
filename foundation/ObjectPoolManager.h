#pragma once
// Recycles everything a map creates and removes while it runs. One Pool per
// template; inactive instances wait as children of the manager's object and
// are never destroyed in play.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/Pool.h"

class ObjectPoolManager : public engine::Component {
    SS_COMPONENT(ObjectPoolManager)
  public:
    std::vector<std::unique_ptr<Pool>> poolList;  // searched in order
    // Timed and delayed returns; nothing in the game fills them.
    std::vector<engine::Object*> autoUnSpawnObjects;
    std::vector<int> autoUnspawnIndexes;
    std::vector<engine::Object*> listUnspawning;

    static constexpr int kInitialFill = 2;

    // The world's manager; made (an object named "ObjectPoolManager") when there is none.
    static ObjectPoolManager* Of(engine::World& world);
    // At the origin, unrotated, without a parent.
    static engine::Object* Spawn(engine::World& world, const std::string& prefab);
    // With a parent the position and rotation are local, otherwise world.
    static engine::Object* Spawn(engine::World& world, const std::string& prefab,
                                 const engine::Vector3& position, const engine::Quaternion& rotation,
                                 engine::Transform* parent);
    // Back to the pool of the object's own world.
    static void Unspawn(engine::Object* instance);

    Pool* FindPool(const std::string& prefab) const;
    // Called when any object is freed: its entries must not dangle.
    void ForgetObject(const engine::Object& o);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Object* SpawnFromPool(const std::string& prefab, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, engine::Transform* parent);
    void UnspawnInto(engine::Object* o);
    Pool& CreatePool(const std::string& prefab);

    std::set<const engine::Object*> members_;  // every object some pool lists, for a quick reject
};
