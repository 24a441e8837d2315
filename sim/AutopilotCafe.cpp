// The autopilot at the café's stations: a regrowing source sits in its area's general
// list and is fetched from only while a spot holds something; a machine filled by hand
// work is worked by standing in its working zone while it asks for a preparation and
// its dish runs short at the counter. With three dishes, hands full of one nobody has
// room for while another runs out would stall the venue: a person bins them.
#include <algorithm>

#include "sim/Autopilot.h"
#include "stations/Item.h"
#include "stations/LimitedSource.h"
#include "stations/ProductionMachine.h"
#include "stations/StationRegistry.h"

void Autopilot::AddCafeStations(const StationRegistry& area) {
    for (Station* l : area.ListLocation) {
        if (!dynamic_cast<LimitedSource*>(l)) continue;
        all_[static_cast<size_t>(l->typeLocation)].push_back(l);
        if (l->locationMoney) piles_.push_back(l->locationMoney);
    }
}

bool Autopilot::HasGoodsToTake(const Station* store) const {
    if (!dynamic_cast<const LimitedSource*>(store)) return true;  // a store room never runs out
    for (const Item* spot : store->currentOutput)
        if (spot && !spot->isMoving) return true;
    return false;
}

bool Autopilot::PrepareGoal(Goal& out) {
    for (Station* m : Stations(StationType::Kitchen)) {
        auto* machine = dynamic_cast<ProductionMachine*>(m);
        if (!machine || !machine->autoInitRaw || !machine->IsHaveTaskInitRaw) continue;
        if (!machine->Unlocked || !machine->gameObject()->activeInHierarchy()) continue;
        if (!CounterWants(machine->itemOutput)) continue;
        engine::Vector3 at;
        if (!Zone(machine, layerWorking_, at)) continue;
        out = Goal{Chore::Prepare, at, true};
        return true;
    }
    return false;
}

bool Autopilot::DiscardGoal(Goal& out) {
    constexpr float kStuckFor = 4;  // seconds holding goods with nowhere to put them
    if (CarriedCount() == 0 || Carried(EItemId::Garbage) > 0 || sinceLastItem_ < kStuckFor) return false;
    auto placed = [&](const Item* i) {
        if (!i) return true;
        if (i->type == ItemType::Raw) {
            for (Station* m : Stations(StationType::Kitchen))
                if (m->Unlocked && m->PoolOf(i->itemId) && m->IsRefillable(i->itemId)) return true;
            return false;
        }
        return CounterFor(i->itemId) || DriveThruFor(i->itemId);
    };
    if (std::any_of(player_->itemList.begin(), player_->itemList.end(), placed)) return false;
    // Only worth it when the counter runs short of something these hands could fetch instead.
    bool shortElsewhere = false;
    for (Station* c : Stations(StationType::Cashier))
        for (EItemId dish : c->itemInput)
            shortElsewhere = shortElsewhere || (Carried(dish) == 0 && CounterWants(dish));
    if (!shortElsewhere) return false;
    engine::Vector3 at;
    if (!BinZone(at)) return false;
    out = Goal{Chore::Discard, at, true};
    return true;
}
