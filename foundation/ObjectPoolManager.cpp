/*
 * Hands out instances from one pool per prefab and takes them back, so repeated spawning reuses
 * objects. The static Spawn finds or makes the world's manager, which takes the last returned
 * instance that is still alive or instantiates another when none waits. Unspawn hides the object,
 * hangs it under the manager and puts it back on its pool's stack. members_ mirrors what the pools
 * list, so the watcher, told of destroyed objects, can dismiss unpooled ones with a single set
 * lookup.
 */
#include "foundation/ObjectPoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

// Tells the pool when an object goes away by other means (a map unload, a stray Destroy).
class PoolObjectWatcher final : public engine::System {
  public:
    // Runs for pooled and unpooled objects alike. The manager is looked up on each call instead of
    // being kept, so no stale pointer is used after it has withdrawn.
    void OnObjectDestroyed(engine::Object& o) override {
        engine::World* world = o.world();
        if (auto* manager = world ? world->context().Get<ObjectPoolManager>() : nullptr)
            manager->ForgetObject(o);
    }
};

void Place(engine::Object& o, const engine::Vector3& position, const engine::Quaternion& rotation,
           engine::Transform* parent) {
    if (parent) {
        o.transform.SetLocalPosition(position);
        o.transform.SetLocalRotation(rotation);
    } else {
        o.transform.SetPositionAndRotation(position, rotation);
    }
}

}  // namespace

void ObjectPoolManager::Awake() {
    // The first manager to wake keeps the role; a later one does not replace it in the context.
    if (!context()->Get<ObjectPoolManager>()) context()->Provide(this);
    engine::World* world = gameObject()->world();
    // One watcher per world is enough, however many managers wake.
    if (world && !world->GetSystem<PoolObjectWatcher>()) world->AddSystem<PoolObjectWatcher>();
}

void ObjectPoolManager::OnDestroy() {
    StopAllSequences();
    for (engine::Object* o : listUnspawning)
        if (o && context()->Get<ObjectPoolManager>() == this) UnspawnInto(o);
    // Frees the Pool records only: their lists hold raw pointers, so the instances are not
    // destroyed here.
    poolList.clear();
    autoUnSpawnObjects.clear();
    autoUnspawnIndexes.clear();
    listUnspawning.clear();
    members_.clear();
    context()->Withdraw(this);
}

// Gives null when the world is tearing down and has no manager, so a late Spawn returns null
// instead of creating objects in a dying world.
ObjectPoolManager* ObjectPoolManager::Of(engine::World& world) {
    if (auto* m = world.context().Get<ObjectPoolManager>()) return m;
    if (world.isTearingDown()) return nullptr;
    ObjectPoolManager* m = world.CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
    world.context().Provide(m);
    return m;
}

// Exact name match, first hit wins. The pointer survives growth of poolList because each Pool sits
// behind its own unique_ptr.
Pool* ObjectPoolManager::FindPool(const std::string& prefab) const {
    for (const auto& p : poolList)
        if (p->prefab == prefab) return p.get();
    return nullptr;
}

// Does not look for an existing pool, so call it only after FindPool gave null: a second pool of
// the same name would never be found.
Pool& ObjectPoolManager::CreatePool(const std::string& prefab) {
    auto pool = std::make_unique<Pool>();
    pool->prefab = prefab;
    // Taken before the move empties the local pointer; the Pool itself stays at the same address.
    Pool& ref = *pool;
    poolList.push_back(std::move(pool));
    ref.MatchObjectCount(kInitialFill, transform());
    for (engine::Object* o : ref.inactiveList) members_.insert(o);
    return ref;
}

engine::Object* ObjectPoolManager::Spawn(engine::World& world, const std::string& prefab) {
    return Spawn(world, prefab, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), nullptr);
}

engine::Object* ObjectPoolManager::Spawn(engine::World& world, const std::string& prefab,
                                         const engine::Vector3& position, const engine::Quaternion& rotation,
                                         engine::Transform* parent) {
    if (prefab.empty()) {
        engine::Log::Error("NullReferenceException: obj unspecified");
        return nullptr;
    }
    ObjectPoolManager* manager = Of(world);
    return manager ? manager->SpawnFromPool(prefab, position, rotation, parent) : nullptr;
}

// Example: the first spawn of a prefab fills its pool with two, takes one and leaves one. A third
// spawn with none returned finds the stack empty and instantiates.
engine::Object* ObjectPoolManager::SpawnFromPool(const std::string& prefab, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation,
                                                 engine::Transform* parent) {
    Pool* pool = FindPool(prefab);
    if (!pool) pool = &CreatePool(prefab);

    // Null or destroyed entries on top are discarded first, so the one taken below is usable.
    auto& stack = pool->inactiveList;
    while (!stack.empty() && (!stack.back() || stack.back()->IsDestroyed())) stack.pop_back();

    engine::Object* o = nullptr;
    if (!stack.empty()) {
        o = stack.back();
        stack.pop_back();
        // Parent first, then place: the local position and rotation only make sense relative to
        // the parent set here.
        o->transform.SetParent(parent, true);
        Place(*o, position, rotation, parent);
    } else {
        // Every instance is out: grow without limit.
        o = pool->CreateInstance(*world(), parent);
        // Nothing has been listed yet, so a failed instantiation leaves the lists unchanged.
        if (!o) return nullptr;
        Place(*o, position, rotation, parent);
        members_.insert(o);
    }
    // Switched on after placing, so a reused instance does not show up at its old spot.
    o->SetActive(true);
    pool->activeList.push_back(o);
    return o;
}

void ObjectPoolManager::Unspawn(engine::Object* o) {
    engine::World* world = o ? o->world() : nullptr;
    if (ObjectPoolManager* manager = world ? world->context().Get<ObjectPoolManager>() : nullptr)
        manager->UnspawnInto(o);
}

// An active instance moves to the inactive stack. One that is already inactive gets no second
// entry, so returning it twice cannot hand it out to two users. An object no pool lists is
// destroyed.
void ObjectPoolManager::UnspawnInto(engine::Object* o) {
    listUnspawning.erase(std::remove(listUnspawning.begin(), listUnspawning.end(), o), listUnspawning.end());
    if (!o) return;  // nothing to give back counts as accepted
    for (const auto& pool : poolList) {
        const bool wasActive = pool->IsActive(o);
        if (!wasActive && !pool->IsInactive(o)) continue;
        o->transform.SetParent(&transform(), true);
        o->SetActive(false);
        if (wasActive) {
            auto& active = pool->activeList;
            active.erase(std::remove(active.begin(), active.end(), o), active.end());
            pool->inactiveList.push_back(o);
        }
        return;
    }
    // Not ours: it never came from a pool, so it goes.
    o->SetActive(false);
    if (engine::World* world = o->world()) world->Destroy(o);
}

void ObjectPoolManager::ForgetObject(const engine::Object& o) {
    auto it = members_.find(&o);
    if (it == members_.end()) return;
    members_.erase(it);
    // members_ does not record which pool holds the object, so each one is asked.
    for (const auto& pool : poolList) pool->Forget(&o);
    listUnspawning.erase(std::remove(listUnspawning.begin(), listUnspawning.end(), &o), listUnspawning.end());
}
