#include "sim/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "bots/TaskGroupController.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Services.h"
#include "engine/render/InputState.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriver.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "sim/AutopilotSupport.h"
#include "stations/ItemMoney.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/ProductionMachine.h"
#include "stations/StationRegistry.h"
#include "stations/UpgradeLocationSlot.h"
#include "ui/BLBasePopUp.h"
#include "ui/PopUpSkinSelector.h"
#include "ui/PopUpStaffUpgrade.h"
#include "ui/PopUpUpgradeLocation.h"
#include "ui/PopupCleanBot.h"
#include "ui/PopupGetItemTimeLimit.h"
#include "ui/PopupSetting.h"
#include "ui/UIController.h"

namespace {

using engine::Vector3;

constexpr float kDecideEvery = 0.2f;  // a person glances at the screen a few times a second
constexpr float kRepathEvery = 0.5f;
constexpr float kArrived = 0.25f;
constexpr int kCounterLow = 4;         // restock the counter below this many of a dish
constexpr float kPatience = 1.5f;      // seconds to wait for the next item at a pick-up zone
constexpr int kEmptyWaits = 50;        // glances (10 s) to wait empty-handed for the first one
constexpr float kSlotPatience = 2.5f;  // a slot that took nothing for this long is left...
constexpr float kSlotShun = 6.0f;      // ...for this long, doubling each time it happens again
constexpr float kOnSlot = 0.7f;        // standing this near a slot's centre is standing on it
constexpr float kReach = 0.6f;         // a slot whose floor the walk ends this near to is reachable

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Accepts(const Station* l, EItemId id) {
    return std::find(l->itemInput.begin(), l->itemInput.end(), id) != l->itemInput.end();
}

int PoolCount(Station* l, EItemId id) {
    LocationItemPool* pool = l->PoolOf(id);
    return pool ? static_cast<int>(pool->inputItem.size()) : 0;
}

}  // namespace

Autopilot::Autopilot(engine::World& world) : world_(world) {
    layerPickUp_ = engine::Layers::NameToLayer("InteractSpace");
    layerPutDown_ = engine::Layers::NameToLayer("InteractSpacePutDown");
    layerWorking_ = engine::Layers::NameToLayer("InteractSpaceWorking");
}

const char* Autopilot::ChoreName(Chore c) {
    switch (c) {
        case Chore::Idle:
            return "idle";
        case Chore::Popup:
            return "popup";
        case Chore::BinLitter:
            return "bin litter";
        case Chore::FeedMachine:
            return "feed machine";
        case Chore::StockCounter:
            return "stock counter";
        case Chore::ClearTable:
            return "clear table";
        case Chore::CollectMoney:
            return "collect money";
        case Chore::PayIntoSlot:
            return "pay into slot";
        case Chore::FetchCooked:
            return "fetch cooked";
        case Chore::FetchRaw:
            return "fetch raw";
        case Chore::Serve:
            return "serve";
        case Chore::StockDriveThru:
            return "stock drive-thru";
        case Chore::CleanFloor:
            return "clean floor";
        case Chore::SendRobot:
            return "send robot";
        case Chore::TakeBonus:
            return "take bonus";
        case Chore::Ship:
            return "ship";
        case Chore::TakePhoto:
            return "take photo";
        case Chore::Prepare:
            return "prepare";
        case Chore::Discard:
            return "discard";
        case Chore::ServeOrder:
            return "serve order";
        case Chore::FetchOrder:
            return "fetch order";
        case Chore::WorkMachine:
            return "work machine";
        case Chore::FetchFilm:
            return "fetch film";
        case Chore::DeliverFilm:
            return "deliver film";
    }
    return "?";
}

void Autopilot::Update(float dt) {
    player_ = world_.context().Get<PlayerController>();
    if (!player_) return;
    MapController* map = world_.context().Get<MapController>();
    // A new map (which may sit where the old one was): nothing remembered of the old one may be touched
    // again.
    if (map != mapSeen_ || (mapAlive_ && !*mapAlive_)) {
        mapSeen_ = map;
        mapAlive_ = map ? map->Alive() : nullptr;
        goal_ = Goal{};
        payingInto_ = shunned_ = nullptr;
        stillFor_ = shunFor_ = 0;
        shunStreak_ = 0;
        path_.corners.clear();
        pathTarget_ = Vector3(1e9f);
    }
    // An advert on screen is watched to its end, hands off the stick.
    if (world_.services().ads().IsShowing()) {
        Stop();
        return;
    }
    popupIn_ -= dt;
    playedFor_ += dt;
    if (popupIn_ <= 0) {
        popupIn_ = 0.5f;  // a person reads a popup before pressing
        if (PressPopupButton() || AnswerHireHint() || OpenSettingsOnce()) {
            chore_ = Chore::Popup;
            Stop();
            return;
        }
    }
    const int carried = CarriedCount();
    sinceLastItem_ = carried > lastCarried_ ? 0 : sinceLastItem_ + dt;
    lastCarried_ = carried;
    WatchSlot(dt);
    decideIn_ -= dt;
    if (decideIn_ <= 0 || !goal_.valid) {
        // Seen afresh each time: a map reload replaces every station.
        Refresh();
        goal_ = Choose();
        decideIn_ = kDecideEvery;
    }
    chore_ = goal_.valid ? goal_.chore : Chore::Idle;
    if (goal_.valid)
        Walk(goal_.where, dt);
    else
        Stop();
}

// --- seeing the venue

void Autopilot::Refresh() {
    for (auto& list : all_) list.clear();
    piles_.clear();
    slots_.clear();
    TaskGroupController* areas = world_.context().Get<TaskGroupController>();
    if (!areas) return;
    auto add = [&](const std::vector<Station*>& from) {
        for (Station* l : from) {
            if (!l) continue;
            const auto type = static_cast<size_t>(l->typeLocation);
            if (type < std::size(all_)) all_[type].push_back(l);
            if (l->locationMoney) piles_.push_back(l->locationMoney);
        }
    };
    for (StationRegistry* area : areas->locationManagerLists) {
        if (!area) continue;
        add(area->listStoreRooms);
        add(area->listKitchens);
        add(area->ListCashier);
        add(area->listSeats);
        add(area->listLitterBins);
        AddDriveThrus(*area);
        AddBeachStations(*area);
        AddCafeStations(*area);
    }
}

std::vector<Station*>& Autopilot::Stations(StationType type) {
    return all_[static_cast<size_t>(type)];
}

int Autopilot::Carried(EItemId id) const {
    int n = 0;
    for (const Item* i : player_->itemList) n += i && i->itemId == id ? 1 : 0;
    return n;
}

int Autopilot::CarriedCount() const {
    return static_cast<int>(player_->itemList.size());
}

bool Autopilot::CarriesOnly(EItemId id) const {
    return CarriedCount() > 0 && Carried(id) == CarriedCount();
}

bool Autopilot::HasRoom() const {
    const int cap = player_->maximumCapacity;
    return cap <= 0 || CarriedCount() < cap;
}

bool Autopilot::Zone(const Station* station, int layer, Vector3& at) const {
    zoneScratch_.clear();
    station->gameObject()->GetComponentsInChildren<engine::Collider>(zoneScratch_);
    for (engine::Collider* c : zoneScratch_) {
        if (!c->isTrigger || c->gameObject()->layer != layer || Station::FromZone(c) != station) continue;
        if (!c->gameObject()->activeInHierarchy()) continue;
        at = c->transform().position();
        return true;
    }
    return false;
}

bool Autopilot::BinZone(Vector3& at) {
    for (Station* bin : Stations(StationType::LitterBin))
        if (autopilot::IsOpen(bin) && Zone(bin, layerPutDown_, at)) return true;
    return false;
}

Station* Autopilot::MachineFor(EItemId raw) const {
    for (Station* l : all_[static_cast<size_t>(StationType::Kitchen)])
        if (autopilot::IsOpen(l) && Accepts(l, raw)) return l;
    return nullptr;
}

Station* Autopilot::StoreOf(EItemId raw) const {
    for (Station* l : all_[static_cast<size_t>(StationType::StoreRoom)])
        if (autopilot::IsOpen(l) && l->itemOutput == raw && HasGoodsToTake(l)) return l;
    return nullptr;
}

Station* Autopilot::CounterFor(EItemId cooked) const {
    for (Station* l : all_[static_cast<size_t>(StationType::Cashier)])
        if (autopilot::IsOpen(l) && Accepts(l, cooked) && l->IsRefillable(cooked)) return l;
    return nullptr;
}

bool Autopilot::CounterWants(EItemId cooked) const {
    for (Station* l : all_[static_cast<size_t>(StationType::Cashier)])
        if (autopilot::IsOpen(l) && Accepts(l, cooked) && PoolCount(l, cooked) < kCounterLow) return true;
    return false;
}

bool Autopilot::PileToCollect(Vector3& at) const {
    // The richest pile first; a small one only when passing by is cheap.
    const MoneyPile* best = nullptr;
    for (const MoneyPile* p : piles_)
        if (p->CurMoney > 0 && (!best || p->CurMoney > best->CurMoney)) best = p;
    if (!best) return false;
    const Vector3 me = player_->transform().position();
    float nearest = 1e9f;
    for (const ItemMoney* m : best->CurItemMoney) {
        if (!m || m->isMoving) continue;
        const float d = Flat(me, m->transform().position());
        if (d < nearest) {
            nearest = d;
            at = m->transform().position();
        }
    }
    return nearest < 1e9f;
}

UpgradeLocationSlot* Autopilot::SlotToPay(Vector3& at) const {
    MapController* map = world_.context().Get<MapController>();
    if (!map) return nullptr;
    const int money = world_.context().Get<Wallet>() ? world_.context().Get<Wallet>()->GetMoney() : 0;
    const Vector3 me = player_->transform().position();
    // Stay on the slot being paid while money lasts; otherwise the cheapest
    // offer the balance covers (the nearer of equals), or a free one.
    // A new room (the staff room, a dining room) is worth saving for: while one
    // is on offer and open, the smaller upgrades wait.
    auto slotOf = [](const Station* l) -> UpgradeLocationSlot* {
        LocationUpgradeControl* control = l ? l->upgradeControl : nullptr;
        return control ? control->upgradeSection : nullptr;
    };
    // The next venue is bought (and saved for) only once there is a way back to this one.
    const UpgradeLocationSlot* gate = slotOf(map->NextMapUnlocker.location);
    const bool gateWanted = gate && NextMapWanted();
    auto isRoom = [&](const UpgradeLocationSlot* slot) {
        for (const FundingLevelRevealLocation& zone : map->fundingRevealGroup)
            if (slotOf(zone.location) == slot) return true;
        return gateWanted && slot == gate;
    };
    bool roomOnOffer = gateWanted && gate->gameObject()->activeInHierarchy() && !gate->expandZone;
    for (const FundingLevelRevealLocation& zone : map->fundingRevealGroup) {
        const UpgradeLocationSlot* slot = slotOf(zone.location);
        roomOnOffer = roomOnOffer || (slot && slot->gameObject()->activeInHierarchy() && !slot->expandZone &&
                                      !(slot == shunned_ && shunFor_ > 0));
    }
    UpgradeLocationSlot* best = nullptr;
    float bestScore = 1e30f;
    for (Station* l : map->offers.currentUpgradableLocation) {
        LocationUpgradeControl* control = l ? l->upgradeControl : nullptr;
        UpgradeLocationSlot* slot = control ? control->upgradeSection : nullptr;
        if (!slot || !slot->gameObject()->activeInHierarchy() || slot->expandZone) continue;
        if (slot == shunned_ && shunFor_ > 0) continue;
        if (slot == gate && !gateWanted) continue;
        const bool affordable = slot->isFree || slot->Price <= money;
        const bool continuing = slot == payingInto_ && money > 0 && slot->Price > 0;
        if (!affordable && !continuing) continue;
        if (roomOnOffer && !continuing && !isRoom(slot)) continue;
        if (!continuing && !Reachable(slot->transform().position())) continue;
        const float score = continuing ? -1.0f
                                       : static_cast<float>(slot->isFree ? 0 : slot->Price) +
                                             Flat(me, slot->transform().position());
        if (score < bestScore) {
            bestScore = score;
            best = slot;
        }
    }
    if (best) at = best->transform().position();
    return best;
}

// A slot that takes nothing while the player stands on it (it only starts
// when stepped on with money in hand) is left for a while, as a person would
// step off and come back.
void Autopilot::WatchSlot(float dt) {
    shunFor_ -= dt;
    if (chore_ != Chore::PayIntoSlot || !payingInto_) {
        stillFor_ = 0;
        return;
    }
    const bool onIt = Flat(player_->transform().position(), payingInto_->transform().position()) < kOnSlot;
    if (payingInto_->Price != lastPrice_ || !onIt) {
        lastPrice_ = payingInto_->Price;
        stillFor_ = 0;  // only standing on it without paying counts
        return;
    }
    stillFor_ += dt;
    if (stillFor_ > kSlotPatience) {
        // Each time the same slot lets the player down it is left alone for longer.
        shunStreak_ = shunned_ == payingInto_ ? std::min(shunStreak_ + 1, 6) : 0;
        shunned_ = payingInto_;
        shunFor_ = kSlotShun * static_cast<float>(1 << shunStreak_);
        stillFor_ = 0;
        goal_.valid = false;
    }
}

bool Autopilot::Reachable(const Vector3& spot) const {
    auto* nav = world_.GetSystem<engine::NavSystem>();
    if (!nav || !nav->mesh().IsBuilt()) return true;  // no map of the floor: just try
    if (!nav->mesh().FindPath(player_->transform().position(), spot, probe_)) return false;
    return !probe_.partial && Flat(probe_.end(), spot) < kReach;
}

// --- choosing

Autopilot::Goal Autopilot::Choose() {
    const Vector3 me = player_->transform().position();
    auto go = [](Chore c, const Vector3& at) { return Goal{c, at, true}; };
    Vector3 at;

    // Picking up goes one item at a time: stay in the zone until the hands are
    // full or the goods stop coming.
    const bool fetching =
        goal_.valid && (goal_.chore == Chore::FetchRaw || goal_.chore == Chore::FetchCooked);
    // Empty-handed it waits for the first item, but not for ever: a machine with nothing left to cook
    // (its goods were taken meanwhile) gives nothing.
    if (fetching && HasRoom() && Flat(me, goal_.where) < 1.0f) {
        emptyWaits_ = CarriedCount() == 0 ? emptyWaits_ + 1 : 0;
        if ((CarriedCount() == 0 && emptyWaits_ < kEmptyWaits) || sinceLastItem_ < kPatience) return goal_;
    }
    emptyWaits_ = 0;
    // A picture under way is finished: walking off loses the time stood there.
    if (goal_.valid && goal_.chore == Chore::TakePhoto && Flat(me, goal_.where) < 1.0f && PhotoUnderWay())
        return goal_;

    // Hands full of something: take it where it belongs.
    if (Carried(EItemId::Garbage) > 0) {
        if (BinZone(at)) return go(Chore::BinLitter, at);
    }
    if (Goal drive; StockDriveThru(drive)) return drive;
    if (Goal ship; ShipperGoal(ship)) return ship;
    for (const Item* i : player_->itemList) {
        if (!i) continue;
        if (i->type == ItemType::Raw) {
            if (Station* m = MachineFor(i->itemId); m && Zone(m, layerPutDown_, at))
                return go(Chore::FeedMachine, at);
        } else if (i->type == ItemType::Cooked) {
            if (Station* c = CounterFor(i->itemId); c && Zone(c, layerPutDown_, at))
                return go(Chore::StockCounter, at);
        }
    }

    if (Goal bin; DiscardGoal(bin)) return bin;
    if (Goal cleaning; ChooseCleaning(cleaning)) return cleaning;
    if (CarriedCount() == 0 && BonusToTake(at)) return go(Chore::TakeBonus, at);

    // Money waiting on a pile, and a slot it can pay for.
    if (UpgradeLocationSlot* slot = SlotToPay(at)) {
        payingInto_ = slot;
        return go(Chore::PayIntoSlot, at);
    }
    payingInto_ = nullptr;
    if (Goal beach; BeachServiceGoal(beach)) return beach;

    // Litter blocks a table: clear it when the hands are free for it.
    if (CarriedCount() == 0 || CarriesOnly(EItemId::Garbage)) {
        for (StationType seats :
             {StationType::DiningTable, StationType::BeachLounger, StationType::BeachDrinksTable})
            for (Station* t : Stations(seats))
                if (autopilot::IsOpen(t) && !t->currentOutput.empty() && Zone(t, layerPickUp_, at))
                    return go(Chore::ClearTable, at);
    }

    // A customer posing at the booth waits on the camera; money on a pile does not mind waiting.
    if (Goal photo; BeachGoal(photo)) return photo;
    if (CarriedCount() == 0 && PileToCollect(at) && Flat(me, at) < 30) return go(Chore::CollectMoney, at);

    if (Goal prep; PrepareGoal(prep)) return prep;

    // Cooked goods ready where the counter wants them.
    if (HasRoom()) {
        Station* bestMachine = nullptr;
        for (Station* m : Stations(StationType::Kitchen)) {
            if (!autopilot::IsOpen(m) || m->currentOutput.empty()) continue;
            if (!CounterFor(m->itemOutput) && !DriveThruFor(m->itemOutput)) continue;
            if (CarriedCount() > 0 && !CarriesOnly(m->itemOutput)) continue;
            if (!bestMachine || m->currentOutput.size() > bestMachine->currentOutput.size()) bestMachine = m;
        }
        if (bestMachine && Zone(bestMachine, layerPickUp_, at)) return go(Chore::FetchCooked, at);
    }

    // An idle machine whose dish runs short at the counter: fetch its raw goods.
    if (CarriedCount() == 0) {
        for (Station* m : Stations(StationType::Kitchen)) {
            if (!autopilot::IsOpen(m) || !m->currentOutput.empty() || !CounterWants(m->itemOutput)) continue;
            if (auto* f = dynamic_cast<ProductionMachine*>(m); f && f->isProcessingFood) continue;
            bool fed = false;
            for (const LocationItemPool& p : m->itemPool) fed = fed || !p.inputItem.empty();
            if (fed) continue;
            for (EItemId raw : m->itemInput)
                if (Station* store = StoreOf(raw); store && Zone(store, layerPickUp_, at))
                    return go(Chore::FetchRaw, at);
        }
    }

    // Nothing else to do: stand where customers are served.
    for (Station* c : Stations(StationType::Cashier)) {
        if (!autopilot::IsOpen(c)) continue;
        if (Zone(c, layerWorking_, at) || Zone(c, layerPutDown_, at)) return go(Chore::Serve, at);
    }
    if (PileToCollect(at)) return go(Chore::CollectMoney, at);
    return Goal{};
}

bool Autopilot::PressPopupButton() {
    // A popup waiting for an answer, found where a person would see it.
    popups_.clear();
    UIController* hud = world_.context().Get<UIController>();
    // Every popup, the world map's too, lives on the HUD's stack; only the shown
    // ones can be answered, so the closed (inactive) subtrees are not walked.
    if (hud && hud->popups.ingamePopUpParent)
        hud->popups.ingamePopUpParent->gameObject()->GetComponentsInChildren<BLBasePopUp>(popups_, false);
    for (BLBasePopUp* popup : popups_) {
        if (!popup->IsOpen() || !popup->gameObject()->activeInHierarchy()) continue;
        engine::Object* button = ButtonFor(*popup);
        if (!button) continue;
        if (engine::UiDriver::Click(world_, button)) {
            ++buttonsPressed_;
            return true;
        }
    }
    if (ServicesPress(hud)) return true;
    if (OpenDailyTasksWhenDue(hud)) return true;
    if (OpenWorldMapWhenDue(hud)) return true;
    if (PressRewardFeature()) return true;
    // The staff button's dot says an upgrade is affordable: open the staff popup.
    staffIn_ -= 0.5f;
    if (hud && hud->featureButtons.noticeUpgradeStaff && hud->featureButtons.buttonUpgradeStaff &&
        staffIn_ <= 0 && hud->featureButtons.noticeUpgradeStaff->activeInHierarchy() &&
        hud->featureButtons.buttonUpgradeStaff->activeInHierarchy()) {
        staffIn_ = 10;
        if (engine::UiDriver::Click(world_, hud->featureButtons.buttonUpgradeStaff)) {
            ++buttonsPressed_;
            return true;
        }
    }
    if (OpenWardrobe()) {
        ++buttonsPressed_;
        return true;
    }
    return PressCompass();
}

engine::Object* Autopilot::ButtonFor(BLBasePopUp& popup) {
    if (engine::Object* b = TravelButtonFor(popup)) return b;
    if (engine::Object* b = ServicesButtonFor(popup)) return b;
    if (auto* offer = dynamic_cast<PopupGetItemTimeLimit*>(&popup)) return TimedOfferButton(*offer);
    if (auto* wardrobe = dynamic_cast<PopUpSkinSelector*>(&popup)) return WardrobeButton(*wardrobe);
    if (auto* settings = dynamic_cast<PopupSetting*>(&popup)) return SettingsButtonFor(*settings);
    if (engine::Object* b = ShipperDailyButtonFor(popup)) return b;
    if (engine::Object* reward = nullptr; RewardButtonFor(popup, reward)) return reward;
    // Variants: the free ones, taking turns.
    if (auto* variants = dynamic_cast<PopUpUpgradeLocation*>(&popup)) {
        engine::Button* b =
            (variantTurn_++ % 2 == 0) ? variants->btnFirstVariant : variants->btnSecondVariant;
        if (!b || !b->gameObject()->activeInHierarchy()) b = variants->btnFirstVariant;
        return b ? b->gameObject() : nullptr;
    }
    if (auto* robot = dynamic_cast<PopupCleanBot*>(&popup)) return CleanBotButton(*robot);
    // Staff: the cheapest track the money covers, then close.
    if (auto* staff = dynamic_cast<PopUpStaffUpgrade*>(&popup)) {
        const int money = world_.context().Get<Wallet>() ? world_.context().Get<Wallet>()->GetMoney() : 0;
        StaffUpgradeRow* cheapest = nullptr;
        for (StaffUpgradeRow* row : staff->listItem) {
            if (!row || !row->buttonBuyMoney || row->IsLocked()) continue;
            if (row->max && row->max->activeInHierarchy()) continue;
            if (row->currentPriceMoney <= 0 || row->currentPriceMoney > money) continue;
            if (!row->buttonBuyMoney->gameObject()->activeInHierarchy()) continue;
            if (!cheapest || row->currentPriceMoney < cheapest->currentPriceMoney) cheapest = row;
        }
        if (cheapest) return cheapest->buttonBuyMoney->gameObject();
    }
    return popup.btnClose;
}

// --- walking

void Autopilot::Stop() {
    engine::InputState& in = world_.input();
    in.horizontal = in.vertical = 0;
}

void Autopilot::Walk(const Vector3& target, float dt) {
    const Vector3 me = player_->transform().position();
    repathIn_ -= dt;
    if (Flat(target, pathTarget_) > 0.5f || repathIn_ <= 0) {
        pathTarget_ = target;
        repathIn_ = kRepathEvery;
        corner_ = 0;
        path_.corners.clear();
        if (auto* nav = world_.GetSystem<engine::NavSystem>(); nav && nav->mesh().IsBuilt())
            nav->mesh().FindPath(me, target, path_);
    }
    // Follow the planned corners, then the last stretch straight to the spot
    // (zones sit on station edges, where the walkable floor may end).
    Vector3 next = target;
    while (corner_ < path_.corners.size() && Flat(me, path_.corners[corner_]) < kArrived) ++corner_;
    if (corner_ < path_.corners.size()) next = path_.corners[corner_];
    if (Flat(me, target) < kArrived) {
        Stop();
        return;
    }
    const engine::Vector2 stick = PlayerController::StickFor(world_, next - me);
    engine::InputState& in = world_.input();
    in.horizontal = stick.x;
    in.vertical = stick.y;
}
