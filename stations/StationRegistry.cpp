/*
 * Sorts out one area's stations: numbers them at start-up, then answers queries by filtering a
 * list and picking from what is left. A query by type first calls GetListLocation, which points
 * ListLocationGet at the list to scan. Queries that gather candidates clear and fill
 * listLocationCanMove, then hand it to RandomCandidate or, in GetLocationCanMove, sort it by
 * distance. Others return the first match in list order. Null entries are tolerated in the lists,
 * and a null result has to be handled by the caller.
 */
#include "stations/StationRegistry.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/GlobalStat.h"
#include "foundation/StoreKey.h"
#include "stations/AreaStaffRoom.h"
#include "stations/Carrier.h"
#include "stations/MapEconomy.h"
#include "stations/MoneyPile.h"

namespace {

float Distance(const Station* l, const engine::Vector3& from) {
    return glm::distance(l->transform().position(), from);
}

bool ActiveInHierarchy(const Station* l) {
    return l->gameObject()->activeInHierarchy();
}

}  // namespace

// The scratch lists and ListLocationGet are left out, since queries set them up again before
// reading them.
void StationRegistry::Fields(engine::FieldVisitor& v) {
    v("listStoreRooms", listStoreRooms);
    v("listKitchens", listKitchens);
    v("listLitterBins", listLitterBins);
    v("ListCashier", ListCashier);
    v("listSeats", listSeats);
    v("listDoors", listDoors);
    v("staffRoom", staffRoom);
    v("ListLocation", ListLocation);
    v("idArea", idArea);
    v("RandomRate", RandomRate);
    v("swimRingStations", swimRingStations);
}

void StationRegistry::Awake() {
    // The scratch list only grows to the longest station list and keeps that capacity.
    size_t most = 0;
    for (const auto* l : {&listStoreRooms, &listKitchens, &listLitterBins, &ListCashier, &listSeats,
                          &listDoors, &ListLocation, &swimRingStations})
        most = std::max(most, l->size());
    listLocationCanMove.reserve(most);
    distances_.reserve(most);
}

// The linear search keeps the first appearance of a station that stands in two lists. The returned
// reference is to listed_, so the next call overwrites what an earlier caller still holds.
const std::vector<Station*>& StationRegistry::ListedStations() const {
    listed_.clear();
    for (const std::vector<Station*>* list : {&listStoreRooms, &listKitchens, &ListCashier, &listSeats,
                                              &listLitterBins, &listDoors, &ListLocation})
        for (Station* l : *list)
            if (l && std::find(listed_.begin(), listed_.end(), l) == listed_.end()) listed_.push_back(l);
    return listed_;
}

// --- start-up

void StationRegistry::InitStation(Station* location) {
    // A station without AutoUnlock only has its visual object hidden; its own game object stays
    // active and Unlocked is left as it was. With AutoUnlock just the flag is set, and Unlock() is
    // not called.
    if (!location) return;
    if (!location->AutoUnlock) {
        if (location->parentOfVisualObj) location->parentOfVisualObj->SetActive(false);
    } else {
        location->Unlocked = true;
    }
}

void StationRegistry::DisableAllObjects() {
    for (const auto* list :
         {&listStoreRooms, &listKitchens, &ListCashier, &listSeats, &ListLocation, &swimRingStations})
        for (Station* l : *list) InitStation(l);
}

void StationRegistry::AssignIds() {
    const int map = LoadedMapIndex(*context());
    // Counts slots across all the lists, null ones included, and goes into the money pile's key.
    // Reordering the lists or inserting a slot therefore shifts the keys of the piles that follow.
    int counter = 0;
    for (const auto* list : {&listStoreRooms, &listKitchens, &listLitterBins, &ListCashier, &listSeats,
                             &listDoors, &ListLocation, &swimRingStations}) {
        const bool skipMoney = list == &listLitterBins || list == &listDoors;
        for (size_t i = 0; i < list->size(); ++i, ++counter) {
            Station* l = (*list)[i];
            if (!l) continue;
            const int pos = static_cast<int>(i);
            l->idArea = idArea;
            // The position is within the station's own list, so the fourth entry of area 2 gets
            // 203 whether it is a kitchen or a seat. A station in two lists keeps the numbers of
            // the later one.
            l->locationId = pos + idArea * 100;
            if (skipMoney || !l->locationMoney) continue;
            // The pile needs its key before SpawnSaveMoney runs. Stations without AutoUnlock get
            // the key here but no money yet.
            l->locationMoney->SetLocationId(StoreKey::MoneyPileId(map, idArea, pos, counter));
            if (l->AutoUnlock) l->locationMoney->SpawnSaveMoney();
        }
    }
    if (staffRoom) staffRoom->AreaNumbered(idArea);
}

// --- queries

void StationRegistry::GetListLocation(StationType type) {
    switch (type) {
        case StationType::DiningTable:
        case StationType::BeachLounger:
        case StationType::BeachDrinksTable:
            // Three types share this list, and the default branch lumps together the remaining
            // ones, so callers still compare typeLocation on each entry.
            ListLocationGet = &listSeats;
            break;
        case StationType::Kitchen:
            ListLocationGet = &listKitchens;
            break;
        case StationType::StoreRoom:
            ListLocationGet = &listStoreRooms;
            break;
        case StationType::Cashier:
            ListLocationGet = &ListCashier;
            break;
        case StationType::Door:
            ListLocationGet = &listDoors;
            break;
        case StationType::LitterBin:
            ListLocationGet = &listLitterBins;
            break;
        default:
            ListLocationGet = &ListLocation;
            break;
    }
}

Station* StationRegistry::RandomCandidate() {
    if (listLocationCanMove.empty()) return nullptr;
    const int n = static_cast<int>(listLocationCanMove.size());
    // Range must exclude its upper bound here, or the index could reach n.
    return listLocationCanMove[static_cast<size_t>(world()->random().Range(0, n))];
}

// Accepts only unlocked, active stations; openWhileLocked does not count here. The strict
// comparison keeps the earlier station when two are equally far away.
Station* StationRegistry::GetLocationNearest(StationType type, const engine::Transform* unit) {
    if (!unit) return nullptr;
    GetListLocation(type);
    const engine::Vector3 from = unit->position();
    Station* best = nullptr;
    float bestDistance = 0;
    for (Station* l : *ListLocationGet) {
        if (!l || !ActiveInHierarchy(l) || !l->Unlocked || l->typeLocation != type) continue;
        const float d = Distance(l, from);
        if (!best || d < bestDistance) {
            best = l;
            bestDistance = d;
        }
    }
    return best;
}

// Picks among the few nearest stations that admit this particular bot, so bots starting from the
// same place can spread out instead of all heading for the closest one.
Station* StationRegistry::GetLocationCanMove(StationType type, Carrier* bot) {
    if (!bot) return nullptr;
    GetListLocation(type);
    if (ListLocationGet->empty()) return nullptr;
    listLocationCanMove.clear();
    for (Station* l : *ListLocationGet)
        if (l && IsOpen(l) && l->typeLocation == type && l->CanMoveTo(bot)) listLocationCanMove.push_back(l);
    if (listLocationCanMove.empty()) return nullptr;

    // Exchange sort, nearest first: equal distances are never swapped with each other.
    const engine::Vector3 from = bot->CarrierTransform().position();
    // Distances are measured once and kept parallel to the candidates, so each swap must move both
    // arrays together. Equal distances can still change order through a third entry: 5a, 5b, 3
    // becomes 3, 5b, 5a.
    const size_t n = listLocationCanMove.size();
    distances_.clear();
    for (Station* l : listLocationCanMove) distances_.push_back(Distance(l, from));
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (distances_[i] > distances_[j]) {
                std::swap(listLocationCanMove[i], listLocationCanMove[j]);
                std::swap(distances_[i], distances_[j]);
            }

    // With 5 candidates and a limit of 3, k is 3; with 2 candidates it is 2. The limit must be at
    // least 1, since the random pick below needs a non-empty range.
    const size_t k = std::min(n, static_cast<size_t>(GlobalStat::MaxCountGetLocationNearest));
    // Within those k, the nearest station whose IsHaveBot answers true for the bot's kind wins
    // outright, and chance decides only when none does.
    for (size_t i = 0; i < k; ++i)
        if (listLocationCanMove[i]->IsHaveBot(bot->CarrierType())) return listLocationCanMove[i];
    return listLocationCanMove[static_cast<size_t>(world()->random().Range(0, static_cast<int>(k)))];
}

// Asks CanMoveTo by unit kind rather than for one carrier, and ignores distance.
Station* StationRegistry::GetLocation(StationType type, UnitType unitType) {
    GetListLocation(type);
    listLocationCanMove.clear();
    for (Station* l : *ListLocationGet)
        if (l && IsOpen(l) && l->CanMoveTo(unitType) && l->typeLocation == type)
            listLocationCanMove.push_back(l);
    return RandomCandidate();
}

// Tests Unlocked directly, so a counter that is merely openWhileLocked is not offered, unlike in
// GetDeliverCashier.
Station* StationRegistry::GetLocationCashier(UnitType unitType) {
    listLocationCanMove.clear();
    for (Station* l : ListCashier)
        if (l && l->Unlocked && l->CanMoveTo(unitType)) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

Station* StationRegistry::GetDoor() {
    listLocationCanMove.clear();
    for (Station* l : listDoors)
        if (l && l->Unlocked) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

// Bins are judged by being active in the scene; DisableAllObjects passes over them, so Unlocked is
// not consulted.
Station* StationRegistry::GetLitterBin() {
    listLocationCanMove.clear();
    for (Station* l : listLitterBins)
        if (l && ActiveInHierarchy(l)) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

// First match in list order. The kitchen must list the item among its inputs before IsRefillable
// is asked whether it can take more.
Station* StationRegistry::GetKitchenNeeding(EItemId itemId) {
    for (Station* l : listKitchens) {
        if (!l) continue;
        bool accepts = false;
        for (EItemId id : l->itemInput) accepts = accepts || id == itemId;
        if (accepts && l->IsRefillable(itemId)) return l;
    }
    return nullptr;
}

Station* StationRegistry::GetStoreRoom(EItemId itemId) {
    for (Station* l : listStoreRooms)
        if (l && IsOpen(l) && l->itemOutput == itemId) return l;
    return nullptr;
}

Station* StationRegistry::GetDeliverCashier(EItemId itemId) {
    listLocationCanMove.clear();
    for (Station* l : ListCashier)
        if (l && IsOpen(l) && l->IsRefillable(itemId)) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

Station* StationRegistry::GetLocationByItemOutput(StationType type, EItemId itemOutput) {
    GetListLocation(type);
    listLocationCanMove.clear();
    for (Station* l : *ListLocationGet)
        if (l && IsOpen(l) && l->typeLocation == type && l->itemOutput == itemOutput)
            listLocationCanMove.push_back(l);
    return RandomCandidate();
}

bool StationRegistry::HasKitchenFor(EItemId itemId) {
    for (Station* l : listKitchens)
        if (l && l->Unlocked && l->itemOutput == itemId) return true;
    return false;
}

// A station with stock in its first pool wins at once, in list order; queue lengths matter only
// when no open station has any.
Station* StationRegistry::GetSwimRingStation() {
    for (Station* l : swimRingStations)
        if (l && IsOpen(l) && !l->itemPool.empty() && !l->itemPool[0].inputItem.empty()) return l;
    if (swimRingStations.empty()) return nullptr;

    // A missing station, or one without a first customer point, counts as an empty queue.
    auto waiting = [](Station* l) {
        if (!l || l->inputLocationsCustomer.empty() || !l->inputLocationsCustomer[0]) return 0;
        return static_cast<int>(l->inputLocationsCustomer[0]->listBot.size());
    };
    Station* candidate = swimRingStations[0];
    int n = waiting(candidate);
    for (size_t i = 1; i < swimRingStations.size(); ++i) {
        Station* l = swimRingStations[i];
        // Ties keep the earlier candidate: queues of 2, 3 and 3 select the second station when it
        // is open.
        if (l && IsOpen(l) && waiting(l) > n) {
            candidate = l;
            n = waiting(l);
        }
    }
    return candidate;
}
