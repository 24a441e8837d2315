/*
 * Keeps one pooled marker per input kind and shows it only where goods are both missing and
 * obtainable. Update starts a Round on the station, which calls Refresh for one kind per frame;
 * Refresh gets its marker from At, which spawns it on first need.
 */
#include "stations/WantedGoodsMarkers.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Wallet.h"
#include "stations/NotifyItemPool.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"

void WantedGoodsMarkers::Update(Station& station) {
    // running_ prevents overlapping rounds. A station with three kinds spends three frames on a
    // round, after which a later Update may start the next.
    if (!station.Unlocked || running_) return;
    running_ = true;
    station.StartSequence(Round(station));
}

void WantedGoodsMarkers::Release() {
    for (NotifyItemPool* marker : markers)
        if (marker) ObjectPoolManager::Unspawn(marker->gameObject());
    // Emptied after the return to the pool, so At spawns new markers instead of reusing pointers
    // to pooled objects.
    markers.clear();
}

engine::Sequence WantedGoodsMarkers::Round(Station& station) {
    for (size_t i = 0; i < station.itemInput.size(); ++i) {
        Refresh(station, i);
        co_await engine::NextFrame();
    }
    running_ = false;
}

NotifyItemPool* WantedGoodsMarkers::At(Station& station, size_t i) {
    while (markers.size() <= i) markers.push_back(nullptr);
    // The list is padded with nulls up to i, so an index means the same kind here as in itemInput.
    if (markers[i]) return markers[i];
    Wallet* resources = station.Find<Wallet>();
    if (!resources || resources->notifyItemPoolTemplate.empty()) return nullptr;
    engine::Object* o = ObjectPoolManager::Spawn(*station.world(), resources->notifyItemPoolTemplate);
    NotifyItemPool* marker = o ? o->GetComponent<NotifyItemPool>() : nullptr;
    if (!marker) {
        // An object without the marker component goes straight back; the entry stays null, so the
        // next round tries again.
        if (o) ObjectPoolManager::Unspawn(o);
        return nullptr;
    }
    engine::Transform* root =
        station.parentOfVisualObj ? &station.parentOfVisualObj->transform : &station.transform();
    o->transform.SetParent(root, true);
    o->transform.SetLocalScale(engine::Vector3(1));
    markers[i] = marker;
    return marker;
}

void WantedGoodsMarkers::Refresh(Station& station, size_t i) {
    if (i >= station.itemInput.size()) return;
    NotifyItemPool* marker = At(station, i);
    if (!marker) return;
    // A kind without a tray counts as not empty, which also keeps the itemPool access further down
    // within range.
    const bool empty = i < station.itemPool.size() && station.itemPool[i].inputItem.empty();
    StationRegistry* area = station.AreaRegistry();
    if (!empty || !area || !area->HasKitchenFor(station.itemInput[i])) {
        marker->gameObject()->SetActive(false);
        return;
    }
    engine::Transform* anchor = station.itemPool[i].placeInput;
    marker->transform().SetPosition(anchor ? anchor->position() : station.transform().position());
    marker->SetInfo(station.itemInput[i], static_cast<int>(i));
    marker->gameObject()->SetActive(true);
}
