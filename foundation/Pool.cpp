/*
 * Keeps the two instance lists of one prefab: it fills them, searches them linearly and drops
 * entries, while moving an object from one list to the other is left to the caller.
 */
#include "foundation/Pool.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {
bool Contains(const std::vector<engine::Object*>& list, const engine::Object* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}
// Removes every occurrence and keeps the order of the rest; an absent object changes nothing.
void EraseAll(std::vector<engine::Object*>& list, const engine::Object* o) {
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
}
}  // namespace

engine::Object* Pool::CreateInstance(engine::World& world, engine::Transform* parent) const {
    return world.Instantiate(prefab, parent);
}

// Example: with count 2 and one instance held, one is made; with three held, none is made and none
// removed.
void Pool::MatchObjectCount(int count, engine::Transform& holder) {
    if (cap < count) return;
    const int held = static_cast<int>(inactiveList.size() + activeList.size());
    for (int i = held; i < count; ++i) {
        engine::Object* o = CreateInstance(*holder.gameObject()->world(), &holder);
        if (!o) return;  // a broken template was reported once; do not retry now
        o->SetActive(false);
        inactiveList.push_back(o);
    }
}

bool Pool::IsActive(const engine::Object* o) const {
    return Contains(activeList, o);
}
bool Pool::IsInactive(const engine::Object* o) const {
    return Contains(inactiveList, o);
}

void Pool::Forget(const engine::Object* o) {
    EraseAll(inactiveList, o);
    EraseAll(activeList, o);
}
