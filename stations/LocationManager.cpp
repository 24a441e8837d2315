/*
 * Numbers the stations of an area and answers which one a bot or customer should use. Most queries
 * filter a station list into listLocationCanMove and then pick from it, so a query overwrites the
 * candidates of the one before. Queries by type first call GetListLocation, which leaves the
 * chosen list in ListLocationGet. What counts as usable differs between queries: some demand
 * Unlocked, others also accept GhostStore through IsOpen.
 */
#include "stations/LocationManager.h"

#include "bots/BotController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/GlobalStat.h"
#include "bots/BotStatController.h"
#include "progression/MapController.h"
#include "foundation/StoreKey.h"
#include "stations/LocationMoney.h"

namespace {

float Distance(const Location* l, const engine::Vector3& from) {
    return glm::distance(l->transform().position(), from);
}

bool ActiveInHierarchy(const Location* l) {
    return l->gameObject()->activeInHierarchy();
}

}  // namespace

void LocationManager::Fields(engine::FieldVisitor& v) {
    v("ListKhoDo", ListKhoDo);
    v("ListBep", ListBep);
    v("ListThungRac", ListThungRac);
    v("ListCashier", ListCashier);
    v("ListBanAn", ListBanAn);
    v("ListCuaRaVao", ListCuaRaVao);
    v("hrRoom", hrRoom);
    v("ListLocation", ListLocation);
    v("idArea", idArea);
    v("RandomRate", RandomRate);
    v("myPhaoStations", myPhaoStations);
}

void LocationManager::Awake() {
    // The scratch list only grows to the longest station list and keeps that capacity.
    size_t most = 0;
    for (const auto* l : {&ListKhoDo, &ListBep, &ListThungRac, &ListCashier, &ListBanAn, &ListCuaRaVao,
                          &ListLocation, &myPhaoStations})
        most = std::max(most, l->size());
    listLocationCanMove.reserve(most);
    distances_.reserve(most);
}

// --- start-up

void LocationManager::InitLocatioin(Location* location) {
    // A station that does not open by itself has its visuals hidden, while its Unlocked flag stays
    // as it was.
    if (!location) return;
    if (!location->AutoUnlock) {
        if (location->parentOfVisualObj) location->parentOfVisualObj->SetActive(false);
    } else {
        location->Unlocked = true;
    }
}

// Bins, doors and the myPhaoStations list are left out, so their visuals and flags stay as the
// scene set them.
void LocationManager::DisAbleAllOBject() {
    for (const auto* list : {&ListKhoDo, &ListBep, &ListCashier, &ListBanAn, &ListLocation})
        for (Location* l : *list) InitLocatioin(l);
}

// Gives each station its area and number, and each money pile its storage key. Position 3 in area
// 2 becomes 2 * 100 + 3 = 203. Positions restart with each list, so stations in two lists can
// share a number; the pile key also takes the running counter, which does not restart.
void LocationManager::assignID() {
    const int map = MapController::Instance ? MapController::Instance->currentMap : 0;
    int counter = 0;
    for (const auto* list : {&ListKhoDo, &ListBep, &ListThungRac, &ListCashier, &ListBanAn, &ListCuaRaVao,
                             &ListLocation, &myPhaoStations}) {
        const bool skipMoney = list == &ListThungRac || list == &ListCuaRaVao;
        // The counter advances over null and skipped entries too, so a gap does not shift the keys
        // after it. Reordering the lists, or adding an entry before others, does change them.
        for (size_t i = 0; i < list->size(); ++i, ++counter) {
            Location* l = (*list)[i];
            if (!l) continue;
            const int pos = static_cast<int>(i);
            l->idArea = idArea;
            l->locationId = pos + idArea * 100;
            if (skipMoney || !l->locationMoney) continue;
            // The pile gets its id before SpawnSaveMoney is called on it.
            l->locationMoney->SetLocationId(StoreKey::MoneyPileId(map, idArea, pos, counter));
            if (l->AutoUnlock) l->locationMoney->SpawnSaveMoney();
        }
    }
    if (hrRoom) {
        // The id is set first, so PrePareBot runs with the area already known.
        hrRoom->id = idArea;
        if (hrRoom->gameObject()->activeInHierarchy()) hrRoom->PrePareBot();
    }
}

// --- queries

void LocationManager::GetListLocation(TypeLocation type) {
    // Three types share ListBanAn and unlisted types fall back to ListLocation, so a list may hold
    // several types and callers still compare typeLocation themselves.
    switch (type) {
        case TypeLocation::BanAn:
        case TypeLocation::GheNghiBaiBien:
        case TypeLocation::BanNuocBaiBien:
            ListLocationGet = &ListBanAn;
            break;
        case TypeLocation::Bep:
            ListLocationGet = &ListBep;
            break;
        case TypeLocation::KhoDo:
            ListLocationGet = &ListKhoDo;
            break;
        case TypeLocation::Cashier:
            ListLocationGet = &ListCashier;
            break;
        case TypeLocation::CuaRaVao:
            ListLocationGet = &ListCuaRaVao;
            break;
        case TypeLocation::ThungRac:
            ListLocationGet = &ListThungRac;
            break;
        default:
            ListLocationGet = &ListLocation;
            break;
    }
}

Location* LocationManager::RandomCandidate() {
    if (listLocationCanMove.empty()) return nullptr;
    const int n = static_cast<int>(listLocationCanMove.size());
    return listLocationCanMove[static_cast<size_t>(engine::Random::Global().Range(0, n))];
}

// Considers stations that are active and Unlocked; GhostStore alone is not enough here. The first
// match is taken whatever its distance, and a tie keeps the earlier list entry.
Location* LocationManager::GetLocationNearest(TypeLocation type, const engine::Transform* unit) {
    if (!unit) return nullptr;
    GetListLocation(type);
    const engine::Vector3 from = unit->position();
    Location* best = nullptr;
    float bestDistance = 0;
    for (Location* l : *ListLocationGet) {
        if (!l || !ActiveInHierarchy(l) || !l->Unlocked || l->typeLocation != type) continue;
        const float d = Distance(l, from);
        if (!best || d < bestDistance) {
            best = l;
            bestDistance = d;
        }
    }
    return best;
}

// Filters the stations this bot may go to, sorts them by distance and looks at the nearest few.
// Among those, the closest one for which IsHaveBot is true for the bot's unit type wins; otherwise
// one of them is picked at random. With five candidates and a cap of three, the two farthest are
// never chosen.
Location* LocationManager::GetLocationCanMove(TypeLocation type, BotController* bot) {
    if (!bot) return nullptr;
    GetListLocation(type);
    if (ListLocationGet->empty()) return nullptr;
    listLocationCanMove.clear();
    for (Location* l : *ListLocationGet)
        if (l && IsOpen(l) && l->typeLocation == type && l->CanMoveTo(bot)) listLocationCanMove.push_back(l);
    if (listLocationCanMove.empty()) return nullptr;

    // Exchange sort, nearest first: equal distances are never swapped with each other.
    const engine::Vector3 from = bot->transform().position();
    const size_t n = listLocationCanMove.size();
    // Entry i here belongs to candidate i, so the sort must swap both lists together.
    distances_.clear();
    for (Location* l : listLocationCanMove) distances_.push_back(Distance(l, from));
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (distances_[i] > distances_[j]) {
                std::swap(listLocationCanMove[i], listLocationCanMove[j]);
                std::swap(distances_[i], distances_[j]);
            }

    // The candidate list is not empty at this point, so with a positive cap k is at least 1 and
    // the random pick has something to choose from.
    const size_t k = std::min(n, static_cast<size_t>(GlobalStat::MaxCountGetLocationNearest));
    for (size_t i = 0; i < k; ++i)
        if (listLocationCanMove[i]->IsHaveBot(bot->unitType)) return listLocationCanMove[i];
    return listLocationCanMove[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(k)))];
}

// Picks at random without regard to distance; the test goes by unit type, so no particular bot is
// needed.
Location* LocationManager::GetLocation(TypeLocation type, UnitType unitType) {
    GetListLocation(type);
    listLocationCanMove.clear();
    for (Location* l : *ListLocationGet)
        if (l && IsOpen(l) && l->CanMoveTo(unitType) && l->typeLocation == type)
            listLocationCanMove.push_back(l);
    return RandomCandidate();
}

// Asks for Unlocked itself, so a till that is open through GhostStore alone is not offered here,
// though GetDeliverCashier does accept it.
Location* LocationManager::GetLocationCashier(UnitType unitType) {
    listLocationCanMove.clear();
    for (Location* l : ListCashier)
        if (l && l->Unlocked && l->CanMoveTo(unitType)) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

Location* LocationManager::GetLocationCuaRaVao() {
    listLocationCanMove.clear();
    for (Location* l : ListCuaRaVao)
        if (l && l->Unlocked) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

// A bin qualifies by being active in the scene; its Unlocked flag plays no part.
Location* LocationManager::GetLocationThungRac() {
    listLocationCanMove.clear();
    for (Location* l : ListThungRac)
        if (l && ActiveInHierarchy(l)) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

// Returns the first kitchen in list order that both names the item among its inputs and reports
// itself refillable with it. Neither Unlocked nor GhostStore is looked at.
Location* LocationManager::GetBep(EItemId itemId) {
    for (Location* l : ListBep) {
        if (!l) continue;
        bool accepts = false;
        for (EItemId id : l->itemInput) accepts = accepts || id == itemId;
        if (accepts && l->IsRefillable(itemId)) return l;
    }
    return nullptr;
}

// The first match in list order wins, so the answer stays the same while the stations do.
Location* LocationManager::GetKho(EItemId itemId) {
    for (Location* l : ListKhoDo)
        if (l && IsOpen(l) && l->itemOutput == itemId) return l;
    return nullptr;
}

Location* LocationManager::GetDeliverCashier(EItemId itemId) {
    listLocationCanMove.clear();
    for (Location* l : ListCashier)
        if (l && IsOpen(l) && l->IsRefillable(itemId)) listLocationCanMove.push_back(l);
    return RandomCandidate();
}

Location* LocationManager::GetLocationByItemOutput(TypeLocation type, EItemId itemOutput) {
    GetListLocation(type);
    listLocationCanMove.clear();
    for (Location* l : *ListLocationGet)
        if (l && IsOpen(l) && l->typeLocation == type && l->itemOutput == itemOutput)
            listLocationCanMove.push_back(l);
    return RandomCandidate();
}

// Looks at what a kitchen makes, not at what it takes as GetBep does, and a kitchen open through
// GhostStore alone does not count.
bool LocationManager::IsHaveBep(EItemId itemId) {
    for (Location* l : ListBep)
        if (l && l->Unlocked && l->itemOutput == itemId) return true;
    return false;
}

// Stock comes first: the first open station with something in its first pool is returned.
// Otherwise the longest queue at the first customer spot decides.
Location* LocationManager::GetPhaoStation() {
    for (Location* l : myPhaoStations)
        if (l && IsOpen(l) && !l->itemPool.empty() && !l->itemPool[0].inputItem.empty()) return l;
    if (myPhaoStations.empty()) return nullptr;

    auto waiting = [](Location* l) {
        if (!l || l->inputLocationsCustomer.empty() || !l->inputLocationsCustomer[0]) return 0;
        return static_cast<int>(l->inputLocationsCustomer[0]->listBot.size());
    };
    Location* candidate = myPhaoStations[0];
    int n = waiting(candidate);
    for (size_t i = 1; i < myPhaoStations.size(); ++i) {
        Location* l = myPhaoStations[i];
        // The strict comparison keeps the earlier station on a tie: open stations with queues of
        // 2, 4 and 4 give the second.
        if (l && IsOpen(l) && waiting(l) > n) {
            candidate = l;
            n = waiting(l);
        }
    }
    return candidate;
}
