/*
 * Turns each request into a new item from the prefab registry, failing with null if the registry,
 * object or Item component is absent.
 */
#include "stations/StoreRoom.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "stations/PrefabRegistry.h"

Item* StoreRoom::GetItemOutput(UnitType, EItemId idOfItem) {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    engine::Object* o = templates ? templates->GetItem(idOfItem) : nullptr;
    Item* item = o ? o->GetComponent<Item>() : nullptr;
    if (!item) return nullptr;
    o->transform.SetParent(&transform(), false);
    // Placed after parenting, one unit above the station's own position.
    o->transform.SetPosition(transform().position() + engine::Vector3(0, 1, 0));
    return item;
}
