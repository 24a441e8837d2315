/*
 * Collects thrown items in one pool and unspawns them from the front, at most one per update.
 * AddItem queues an item at the back; Update waits until the front one has stopped moving, so an
 * item still in flight also holds back those behind it.
 */
#include "stations/LitterBin.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/UiRequests.h"

void LitterBin::AddItem(Item* item) {
    if (!item) return;
    item->transform().SetParent(&transform(), true);
    if (itemPool.empty()) itemPool.emplace_back();
    itemPool[0].inputItem.push_back(item);
    if (auto* requests = Find<UiRequests>()) {
        requests->ShowHintAt({Hint::ThrowTrash, false});
        requests->FocusOn(nullptr);
    }
}

engine::Vector3 LitterBin::GetInputItemLocation(Item*) {
    engine::Transform* anchor = itemPool.empty() ? nullptr : itemPool[0].placeInput;
    return anchor ? anchor->position() : transform().position();
}

void LitterBin::Update() {
    if (itemPool.empty() || itemPool[0].inputItem.empty()) return;
    std::vector<Item*>& items = itemPool[0].inputItem;
    Item* oldest = items.front();
    if (oldest && oldest->isMoving) return;
    // Taken off the list before it is unspawned; a null entry is just dropped.
    items.erase(items.begin());
    if (oldest) ObjectPoolManager::Unspawn(oldest->gameObject());
}
