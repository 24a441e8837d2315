// The autopilot at the drive-thru: it sees the window with the area's other
// stations, brings it cooked food while the window runs short and the counter
// does not, and collects its pile like any other. Buying it needs nothing here:
// its lane and its levels are build slots like the rest.
#include <algorithm>

#include "engine/core/Object.h"
#include "player/PlayerController.h"
#include "sim/Autopilot.h"
#include "sim/AutopilotSupport.h"
#include "stations/StationRegistry.h"

namespace drivethrupilot {

constexpr int kDriveThruLow = 2;  // stock the window below this many of a food
constexpr int kCounterLow = 4;    // the counter comes first below this many

int PoolSize(Station* l, EItemId id) {
    LocationItemPool* pool = l->PoolOf(id);
    return pool ? static_cast<int>(pool->inputItem.size()) : -1;
}

}  // namespace drivethrupilot

using drivethrupilot::kDriveThruLow;

void Autopilot::AddDriveThrus(const StationRegistry& area) {
    auto& list = Stations(StationType::DriveThru);
    for (Station* l : area.ListLocation) {
        if (!l || l->typeLocation != StationType::DriveThru) continue;
        list.push_back(l);
        if (l->locationMoney) piles_.push_back(l->locationMoney);
    }
}

Station* Autopilot::DriveThruFor(EItemId cooked) const {
    for (Station* l : all_[static_cast<size_t>(StationType::DriveThru)]) {
        const int have = ::autopilot::IsOpen(l) ? drivethrupilot::PoolSize(l, cooked) : -1;
        if (have >= 0 && have < kDriveThruLow && l->IsRefillable(cooked)) return l;
    }
    return nullptr;
}

bool Autopilot::StockDriveThru(Goal& goal) {
    for (const Item* i : player_->itemList) {
        if (!i || i->type != ItemType::Cooked) continue;
        Station* window = DriveThruFor(i->itemId);
        if (!window) continue;
        bool counterShort = false;
        for (Station* c : all_[static_cast<size_t>(StationType::Cashier)]) {
            const int have = ::autopilot::IsOpen(c) ? drivethrupilot::PoolSize(c, i->itemId) : -1;
            counterShort = counterShort || (have >= 0 && have < drivethrupilot::kCounterLow);
        }
        if (counterShort) continue;
        engine::Vector3 at;
        if (!Zone(window, layerPutDown_, at)) continue;
        goal = Goal{Chore::StockDriveThru, at, true};
        return true;
    }
    return false;
}
