// The autopilot's side of the shipper and the daily tasks: it carries what an
// open order still wants to the courier's stand, claims the completion popup,
// opens the daily tasks when their dot shows and claims every reached goal and
// the chest. As everywhere, only through the stick and button presses.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDriver.h"
#include "player/PlayerController.h"
#include "progression/DailyTaskController.h"
#include "progression/ShipperStation.h"
#include "sim/Autopilot.h"
#include "sim/AutopilotSupport.h"
#include "stations/ProductionMachine.h"
#include "ui/PopUpCompleteShipping.h"
#include "ui/PopUpDailyTask.h"
#include "ui/PopUpShipper.h"
#include "ui/UIController.h"

using autopilot::IsShown;
using autopilot::Shown;

bool Autopilot::ShipperGoal(Goal& out) {
    ShipperStation* shipper = world_.context().Get<ShipperStation>();
    if (!shipper || !shipper->OrderOpen()) return false;
    engine::Vector3 at;
    // Goods in hand that the courier still wants go to the stand first.
    for (const Item* i : player_->itemList)
        if (i && i->type == ItemType::Cooked && shipper->IsRefillable(i->itemId) &&
            Zone(shipper, layerPutDown_, at)) {
            out = Goal{Chore::Ship, at, true};
            return true;
        }
    if (!HasRoom()) return false;
    // Customers first: a dish the counter runs short of is not fetched for the courier.
    for (Station* m : Stations(StationType::Kitchen)) {
        if (!m || !m->Unlocked || !m->gameObject()->activeInHierarchy()) continue;
        if (!shipper->IsRefillable(m->itemOutput)) continue;
        if (CounterWants(m->itemOutput)) continue;
        if (CarriedCount() > 0 && !CarriesOnly(m->itemOutput)) continue;
        if (!m->currentOutput.empty()) {
            if (Zone(m, layerPickUp_, at)) {
                out = Goal{Chore::FetchCooked, at, true};
                return true;
            }
            continue;
        }
        // An idle machine whose dish the courier wants: bring its raw goods.
        if (CarriedCount() > 0) continue;
        if (auto* f = dynamic_cast<ProductionMachine*>(m); f && f->isProcessingFood) continue;
        bool fed = false;
        for (const LocationItemPool& p : m->itemPool) fed = fed || !p.inputItem.empty();
        if (fed) continue;
        for (EItemId raw : m->itemInput)
            if (Station* store = StoreOf(raw); store && Zone(store, layerPickUp_, at)) {
                out = Goal{Chore::FetchRaw, at, true};
                return true;
            }
    }
    return false;
}

engine::Object* Autopilot::ShipperDailyButtonFor(BLBasePopUp& popup) {
    if (auto* done = dynamic_cast<PopUpCompleteShipping*>(&popup))
        return IsShown(done->ButtonClaim) ? done->ButtonClaim : nullptr;  // wait for the reveal
    if (auto* daily = dynamic_cast<PopUpDailyTask*>(&popup)) {
        for (DailyTaskItem* row : daily->listItem)
            if (row && row->Claimable && row->btnClaim && IsShown(row->btnClaim->gameObject()))
                return row->btnClaim->gameObject();
        const DailyTaskController* tasks = world_.context().Get<DailyTaskController>();
        if (tasks && tasks->ChestReady() && daily->ButtonClaimDiamond &&
            IsShown(daily->ButtonClaimDiamond->gameObject()))
            return daily->ButtonClaimDiamond->gameObject();
        return popup.btnClose;
    }
    if (dynamic_cast<PopUpShipper*>(&popup)) return popup.btnClose;  // read, then back to delivering
    return nullptr;
}

bool Autopilot::OpenDailyTasksWhenDue(UIController* hud) {
    dailyIn_ -= 0.5f;
    if (!hud || dailyIn_ > 0) return false;
    const HudFeatureButtons& buttons = hud->featureButtons;
    if (!IsShown(buttons.noticeDaily) || !IsShown(buttons.buttonDailyTask)) return false;
    dailyIn_ = 10;
    if (!engine::UiDriver::Click(world_, buttons.buttonDailyTask)) return false;
    ++buttonsPressed_;
    return true;
}
