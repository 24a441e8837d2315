/*
 * Serves goods on demand: each call gets an item of the requested kind from the template manager
 * and parents it one unit above the station, or returns null when none comes back.
 */
#include "stations/KhoDoLocation.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/TemplateManager.h"

Item* KhoDoLocation::GetItemOutput(UnitType, EItemId idOfItem) {
    TemplateManager* templates = TemplateManager::Instance();
    engine::Object* o = templates ? templates->GetItem(idOfItem) : nullptr;
    Item* item = o ? o->GetComponent<Item>() : nullptr;
    if (!item) return nullptr;
    o->transform.SetParent(&transform(), false);
    o->transform.SetPosition(transform().position() + engine::Vector3(0, 1, 0));
    return item;
}
