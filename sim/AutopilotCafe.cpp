// The autopilot at the café's stations: a regrowing source sits in its area's general
// list and is fetched from only while a spot holds something; a machine filled by hand
// work is worked by standing in its working zone while it asks for a preparation and
// its dish runs short at the counter.
#include "sim/Autopilot.h"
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
