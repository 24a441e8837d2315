// The autopilot at the beach's orders, as a person runs them: drinks and grilled
// chicken carried to the chairs and tables whose bubbles ask for them, the drinks
// counter filled by hand and the grill turned while an order waits on them, the raw
// chicken fetched for the grill, and film carried from the kiosk to a booth running
// out. What nobody wants any more goes into the bin rather than filling the hands.
#include <algorithm>
#include <cmath>

#include "player/PlayerController.h"
#include "sim/Autopilot.h"
#include "sim/AutopilotSupport.h"
#include "stations/Item.h"
#include "venues/BeachKitchens.h"
#include "venues/BeachStations.h"
#include "venues/PhotoBooth.h"

namespace {

constexpr float kKeepUnwanted = 20;        // seconds goods no order wants are carried before they are binned
constexpr float kPatienceForOrder = 1.0f;  // seconds to wait at a pick-up zone for the next one

}  // namespace

bool Autopilot::SeatsServe(EItemId id) const {
    for (StationType seats : {StationType::BeachLounger, StationType::BeachDrinksTable})
        for (const Station* s : all_[static_cast<size_t>(seats)])
            if (std::find(s->itemInput.begin(), s->itemInput.end(), id) != s->itemInput.end()) return true;
    return false;
}

int Autopilot::OrdersWant(EItemId id) const {
    int n = 0;
    for (StationType seats : {StationType::BeachLounger, StationType::BeachDrinksTable})
        for (Station* s : all_[static_cast<size_t>(seats)])
            if (auto* chair = dynamic_cast<LoungeChair*>(s); chair && autopilot::IsOpen(chair))
                n += chair->Wanted(id);
    return n;
}

bool Autopilot::StillWanted(Chore chore) const {
    if (chore == Chore::FetchFilm) {
        for (Station* s : all_[static_cast<size_t>(StationType::PhotoBooth)])
            if (auto* booth = dynamic_cast<PhotoBooth*>(s);
                booth && autopilot::IsOpen(booth) && booth->Fillable && !booth->itemPool.empty() &&
                Carried(EItemId::Film) + static_cast<int>(booth->itemPool[0].inputItem.size()) <
                    booth->capacityItemInput)
                return true;
        return false;
    }
    for (const Item* i : player_->itemList)
        if (i && OrdersWant(i->itemId) > Carried(i->itemId)) return true;
    return false;
}

bool Autopilot::BeachServiceGoal(Goal& out) {
    engine::Vector3 at;
    // At a pick-up zone for an order or a booth: stay while goods keep coming and more are wanted.
    const bool fetching =
        goal_.valid && (goal_.chore == Chore::FetchOrder || goal_.chore == Chore::FetchFilm);
    if (fetching && HasRoom() && sinceLastItem_ < kPatienceForOrder) {
        const engine::Vector3 me = player_->transform().position();
        const float dx = me.x - goal_.where.x, dz = me.z - goal_.where.z;
        if (std::sqrt(dx * dx + dz * dz) < 1 && StillWanted(goal_.chore)) {
            out = goal_;
            return true;
        }
    }
    // Goods in hand: to the seat that ordered them, film to its booth.
    bool unwanted = false;
    for (const Item* i : player_->itemList) {
        if (!i) continue;
        if (i->itemId == EItemId::Film) {
            for (Station* s : Stations(StationType::PhotoBooth))
                if (autopilot::IsOpen(s) && s->IsRefillable(EItemId::Film) && Zone(s, layerPutDown_, at)) {
                    out = Goal{Chore::DeliverFilm, at, true};
                    return true;
                }
            unwanted = true;
            continue;
        }
        if (i->type != ItemType::Cooked) continue;
        for (StationType seats : {StationType::BeachLounger, StationType::BeachDrinksTable})
            for (Station* s : Stations(seats))
                if (auto* chair = dynamic_cast<LoungeChair*>(s); chair && autopilot::IsOpen(chair) &&
                                                                 chair->Wanted(i->itemId) > 0 &&
                                                                 Zone(chair, layerPutDown_, at)) {
                    out = Goal{Chore::ServeOrder, at, true};
                    return true;
                }
        // Only what the beach's seats order: the fast-food loop knows where its own goods go.
        unwanted = unwanted || (SeatsServe(i->itemId) && OrdersWant(i->itemId) == 0);
    }
    if (unwanted && sinceLastItem_ > kKeepUnwanted) {
        if (BinZone(at)) {
            out = Goal{Chore::BinLitter, at, true};
            return true;
        }
    }

    // What the open orders still lack, made somewhere: fetch it, or get it made.
    for (Station* s : Stations(StationType::BeachDrinksCounter)) {
        if (!autopilot::IsOpen(s)) continue;
        if (BeachKitchenGoal(*s, out)) return true;
    }
    for (Station* s : Stations(StationType::Kitchen)) {
        if (!autopilot::IsOpen(s) || !dynamic_cast<AttendedMachine*>(s)) continue;
        if (BeachKitchenGoal(*s, out)) return true;
    }

    // A film booth about to run out, and the hands free to carry rolls.
    if (CarriedCount() == 0 || CarriesOnly(EItemId::Film)) {
        for (Station* s : Stations(StationType::PhotoBooth)) {
            auto* booth = dynamic_cast<PhotoBooth*>(s);
            if (!booth || !autopilot::IsOpen(booth) || !booth->Fillable || booth->itemPool.empty()) continue;
            if (!booth->itemPool[0].inputItem.empty() || booth->currentPicLeft > 1) continue;
            const int need = booth->capacityItemInput - Carried(EItemId::Film);
            if (need <= 0 || !HasRoom()) continue;
            if (Station* store = StoreOf(EItemId::Film); store && Zone(store, layerPickUp_, at)) {
                out = Goal{Chore::FetchFilm, at, true};
                return true;
            }
        }
    }
    return false;
}

bool Autopilot::BeachKitchenGoal(Station& kitchen, Goal& out) {
    engine::Vector3 at;
    const EItemId made = kitchen.itemOutput;
    const int lacking = OrdersWant(made) - Carried(made);
    if (lacking <= 0) return false;
    if (!kitchen.currentOutput.empty()) {
        if (!HasRoom() || (CarriedCount() > 0 && !CarriesOnly(made))) return false;
        if (!Zone(&kitchen, layerPickUp_, at)) return false;
        out = Goal{Chore::FetchOrder, at, true};
        return true;
    }
    if (CarriedCount() > 0) return false;
    auto* machine = dynamic_cast<ProductionMachine*>(&kitchen);
    if (!machine) return false;
    bool fed = !machine->itemPool.empty();
    for (const LocationItemPool& p : machine->itemPool) fed = fed && !p.inputItem.empty();
    // Filled by hand: the work zone fills it. Attended: the work zone cooks.
    const bool byHand = machine->autoInitRaw && machine->IsHaveTaskInitRaw;
    auto* grill = dynamic_cast<AttendedMachine*>(machine);
    if (byHand || (grill && (fed || grill->isProcessingFood))) {
        if (!Zone(machine, layerWorking_, at)) return false;
        out = Goal{Chore::WorkMachine, at, true};
        return true;
    }
    // The grill's raw goods from their store, fed by the fast-food loop's own rule.
    if (grill && !fed) {
        for (EItemId raw : machine->itemInput)
            if (Station* store = StoreOf(raw); store && Zone(store, layerPickUp_, at)) {
                out = Goal{Chore::FetchRaw, at, true};
                return true;
            }
    }
    return false;
}
