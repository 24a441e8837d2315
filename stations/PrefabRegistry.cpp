/*
 * Turns item kinds, box numbers and template names into objects spawned from the object pool, and
 * answers look-ups for icons, colours and item types. Awake provides the registry and its price
 * list in the context, where stations find them. Requests by item kind go through InfoOf, which
 * learns a template's kind from its prefab data and remembers it, and then through Take, which
 * spawns and resets the scale. Customers and cars take one more step, WithBody, which swaps the
 * body hanging under the spawned owner.
 */
#include "stations/PrefabRegistry.h"

#include "stations/SwimRingItem.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/BoxItem.h"
#include "stations/Item.h"

void PrefabRegistry::Fields(engine::FieldVisitor& v) {
    v("CustomerModel", CustomerModel);
    v("swimRingMaterials", swimRingMaterials);
    v("carBodies", carBodies);
    v("carColors", carColors);
    v("thisMapPrice", thisMapPriceAsset);
    v("allBox", allBox);
    v("effectMoneyCleanReward", effectMoneyCleanReward);
    v("itemTemplate", itemTemplate);
    v("ItemOrderCustomer3DTemplate", ItemOrderCustomer3DTemplate);
    v("CustomerTemplate", CustomerTemplate);
    v("carTemplate", carTemplate);
    v("ListSprite", ListSprite);
    v("ListSpriteBox", ListSpriteBox);
    v("TemplateMoney", TemplateMoney);
}

// The first registry to wake is the one provided, together with its price list. A later one still
// loads its own prices but does not replace it.
void PrefabRegistry::Awake() {
    if (!context()->Get<PrefabRegistry>()) {
        context()->Provide(this);
        // The wallet prices what is sold from the loaded map's list.
        context()->Provide(&thisMapPrice);
    }
    // Without an asset name the price list stays as it was constructed.
    if (thisMapPriceAsset.empty()) return;
    const engine::World* world = gameObject()->world();
    std::string error;
    if (!data::LoadNamedDataAsset(world->options().assetRoot, thisMapPriceAsset, thisMapPrice, error))
        engine::Log::Error(error);
}

void PrefabRegistry::OnDestroy() {
    context()->Withdraw(this);
    context()->Withdraw(&thisMapPrice);
}

engine::Object* PrefabRegistry::Take(const std::string& prefab) {
    engine::Object* o = ObjectPoolManager::Spawn(*world(), prefab);
    // Pooled objects come back with the scale they left with. A used ingredient, for example, is
    // shrunk to zero before it is unspawned and would reappear invisible without this reset.
    if (o) o->transform.SetLocalScale(engine::Vector3(1));
    return o;
}

// The answer is cached by template index, so a prefab is parsed on the first request alone. The
// cache starts over when the number of templates changes; swapping one name for another at the
// same count keeps the old entry.
const PrefabRegistry::TemplateInfo& PrefabRegistry::InfoOf(size_t index) {
    // What an item template is, read once from its prefab's Item fields.
    if (itemInfo_.size() != itemTemplate.size()) {
        itemInfo_.assign(itemTemplate.size(), {});
        itemInfoRead_.assign(itemTemplate.size(), false);
    }
    if (!itemInfoRead_[index]) {
        // Marked before reading, so a prefab that cannot be read is logged once and not retried.
        // Its entry keeps EItemId::None and the default type.
        itemInfoRead_[index] = true;
        std::string error;
        engine::World* world = gameObject()->world();
        const engine::Json* doc = world ? world->loader().Prefab(itemTemplate[index], error) : nullptr;
        // A swim ring is an item of its own class.
        const char* kind =
            doc && doc->contains("components") && (*doc)["components"].contains(SwimRingItem::kTypeName)
                ? SwimRingItem::kTypeName
                : Item::kTypeName;
        if (doc && doc->contains("components") && (*doc)["components"].contains(kind)) {
            // A temporary Item reads the component's data through its own Fields, which yields the
            // kind and type without spawning anything.
            Item probe;
            engine::FieldContext ctx;
            engine::FieldVisitor v((*doc)["components"][kind], ctx, "");
            probe.Fields(v);
            itemInfo_[index] = {probe.itemId, probe.type};
        } else if (!error.empty()) {
            engine::Log::Error(error);
        }
    }
    return itemInfo_[index];
}

// The first template of the kind wins when several share it. Null means that no template has the
// kind, or that the spawn gave nothing.
engine::Object* PrefabRegistry::GetItem(EItemId idOfItem) {
    for (size_t i = 0; i < itemTemplate.size(); ++i)
        if (InfoOf(i).itemId == idOfItem) return Take(itemTemplate[i]);
    return nullptr;
}

engine::Object* PrefabRegistry::GetSwimRing(int idOfSwimRingStation) {
    engine::Object* o = GetItem(EItemId::SwimRing);
    if (auto* ring = o ? o->GetComponent<SwimRingItem>() : nullptr) {
        // The number goes in before ChangeTexture, so the ring already knows its station when its
        // look is applied. An item without a SwimRingItem component is returned unchanged.
        ring->swimRingStationId = idOfSwimRingStation;
        ring->ChangeTexture();
    }
    return o;
}

ItemType PrefabRegistry::GetItemType(EItemId id) {
    for (size_t i = 0; i < itemTemplate.size(); ++i)
        if (InfoOf(i).itemId == id) return InfoOf(i).itemType;
    return ItemType::Default;
}

engine::Object* PrefabRegistry::GetBox(int id) {
    // Only through the pool: a box put aside (hidden in a car, not yet given back) is not free.
    if (id < 0 || id >= static_cast<int>(allBox.size())) return nullptr;
    engine::Object* box = Take(allBox[static_cast<size_t>(id)]);
    if (!box) return nullptr;
    // A pooled box may have served under another number, so it is stamped again on each request.
    if (BoxItem* item = box->GetComponent<BoxItem>()) item->idOfBox = id;
    // The pool can hand out the same box again, so it is listed only if it is not there yet.
    if (std::find(listBox.begin(), listBox.end(), box) == listBox.end()) listBox.push_back(box);
    return box;
}

// Returns the owner in every case, null included, so the spawn can be passed straight in. With no
// bodies to choose from, the owner keeps what it has.
engine::Object* PrefabRegistry::WithBody(engine::Object* owner, const std::vector<std::string>& bodies) {
    if (!owner || bodies.empty()) return owner;
    // A body it still carries goes back first: the pool knows it as an instance of a body template.
    if (ObjectPoolManager* pm = Find<ObjectPoolManager>()) {
        // The list keeps its room between customers (taken, so a nested call gets its own).
        std::vector<engine::Object*> old = std::move(oldBodies_);
        old.clear();
        // Old bodies are collected first and unspawned afterwards, because unspawning could change
        // the child list being walked. Children that are not active instances of a listed template
        // stay.
        for (engine::Transform* child : owner->transform.children())
            for (const std::string& b : bodies)
                if (Pool* p = pm->FindPool(b); p && p->IsActive(child->gameObject()))
                    old.push_back(child->gameObject());
        for (engine::Object* o : old) ObjectPoolManager::Unspawn(o);
        oldBodies_ = std::move(old);
    }
    // The pick is used directly as an index: with three bodies it is 0, 1 or 2.
    const int pick = world()->random().Range(0, static_cast<int>(bodies.size()));
    if (engine::Object* body = Take(bodies[static_cast<size_t>(pick)])) {
        body->transform.SetParent(&owner->transform, false);
        body->transform.SetLocalPosition(engine::Vector3(0));
    }
    return owner;
}

engine::Object* PrefabRegistry::GetCustomer() {
    return WithBody(Take(CustomerTemplate), CustomerModel);
}

engine::Object* PrefabRegistry::GetCar() {
    return WithBody(Take(carTemplate), carBodies);
}

engine::Color PrefabRegistry::GetCarColor() const {
    // Without listed colours the caller gets a default-constructed colour.
    if (carColors.empty()) return {};
    return carColors[static_cast<size_t>(world()->random().Range(0, static_cast<int>(carColors.size())))];
}

engine::Object* PrefabRegistry::GetItemOrderCustomer3D() {
    return Take(ItemOrderCustomer3DTemplate);
}

engine::Object* PrefabRegistry::GetMoneyTemplate(bool) {
    // The bundle's collider is switched by the money pile once physics colliders exist.
    return Take(TemplateMoney);
}

// The first entry for the kind wins; a kind without an entry gives an empty name.
std::string PrefabRegistry::GetSpriteItem(EItemId itemId) const {
    for (const SpriteOfItem& s : ListSprite)
        if (s.itemId == itemId) return s.icon;
    return {};
}

std::string PrefabRegistry::GetSpriteBox(int id) const {
    if (id < 0 || id >= static_cast<int>(ListSpriteBox.size())) return {};
    return ListSpriteBox[static_cast<size_t>(id)];
}
