/*
 * Runs a table through its cycle of seating, eating, paying and cleaning. Customers claim seats
 * and set down food, and each one who starts working restarts EatItems, which goes ahead once
 * every seat is taken by a working customer. The meal ends with the tip and a piece of litter in
 * currentOutput, and that litter closes the seats. Update then posts a cleaning job, repeated
 * CanGetItem calls add up the cleaning time, and GetItemOutput hands the litter over, which opens
 * the table again.
 */
#include "stations/DiningTableStation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/UiRequests.h"
#include "stations/Carrier.h"
#include "stations/MapEconomy.h"
#include "stations/MoneyPile.h"
#include "stations/Payout.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"
#include "stations/VenueFloor.h"

namespace {

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void DiningTableStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("NeedCleanUI", NeedCleanUI);
    v("spriteProgress", spriteProgress);
    v("foodPlaceStart", foodPlaceStart);
    v("tableCleanFx", tableCleanFx);
}

void DiningTableStation::PayMoney(int money, engine::Transform* SpawnPos) {
    if (!locationMoney) return;
    PayoutTerms terms = PayoutTermsFor(money);
    if (const PayoutBonuses* bonuses = Find<PayoutBonuses>()) terms.bonus = bonuses->bonusTips;
    // The payout depends on the number of items eaten, so totalFood must still hold this meal's
    // count when the tip is paid.
    terms.servings = totalFood;
    locationMoney->AddMoney(PayoutAmount(terms), SpawnPos);
}

// --- seats

bool DiningTableStation::CanMoveTo(Carrier* bot) {
    // A customer is refused for the first of three causes that applies: a dirty floor, litter on
    // this table, or no seat. The cause is stored on the customer.
    if (!Unlocked || !bot) return false;
    if (bot->CarrierType() == UnitType::Customer) {
        if (const VenueFloor* floor = Find<VenueFloor>(); floor && floor->CheckFullDirty()) {
            bot->SetReasonCantMove(EReasonCantMove::FloorDirty);
            return false;
        }
        if (!currentOutput.empty()) {
            bot->SetReasonCantMove(EReasonCantMove::NeedClean);
            return false;
        }
        // A seat already held by this customer counts as free for them, so asking again does not
        // lock them out.
        for (InputLocation* seat : inputLocationsCustomer)
            if (seat && (seat->listBot.empty() || seat->Contains(bot))) return true;
        // FullSlot is the weakest reason and does not replace one that is already set.
        if (bot->ReasonCantMove() == EReasonCantMove::None) bot->SetReasonCantMove(EReasonCantMove::FullSlot);
        return false;
    }
    // Anyone else comes to clean, one at a time.
    for (InputLocation* p : inputLocationsStaff)
        if (p && !p->listBot.empty() && !p->Contains(bot)) return false;
    // With nothing in the output there is nothing to clean, so cleaners are turned away.
    return !currentOutput.empty();
}

InputLocation* DiningTableStation::GetInputLocationCustomer(Carrier* customer, engine::Vector3& destination) {
    for (InputLocation* seat : inputLocationsCustomer) {
        if (!seat || !(seat->listBot.empty() || seat->Contains(customer))) continue;
        // The seat is claimed here, not in CanMoveTo, so another customer may have taken the last
        // one in between. Callers must test the returned pointer, since the zero destination that
        // comes with null is no real place.
        seat->AddBot(customer);
        destination = seat->transform().position();
        return seat;
    }
    destination = engine::Vector3(0);
    return nullptr;
}

bool DiningTableStation::EveryoneSeated() const {
    // A null entry counts as an empty seat and keeps the meal from starting.
    for (const InputLocation* seat : inputLocationsCustomer) {
        if (!seat || seat->listBot.empty()) return false;
        for (const Carrier* b : seat->listBot)
            if (!b || !b->IsWorkingThere()) return false;
    }
    return true;
}

// --- food

engine::Vector3 DiningTableStation::FoodPosition(size_t kind, size_t index, float height) const {
    const engine::Transform* centre = foodPlaceStart ? foodPlaceStart : &transform();
    const engine::Vector3 forward = centre->forward();
    // Centres the columns on the food place: two kinds stand half a SpacingItem behind and in
    // front of it. The third item of a column, index 2, lies two item heights up.
    const float kinds = static_cast<float>(std::max<int>(static_cast<int>(foodOnTable.size()) - 1, 0));
    return centre->position() - forward * (kinds * 0.5f * GlobalStat::SpacingItem) +
           forward * (static_cast<float>(kind) * GlobalStat::SpacingItem) +
           engine::Vector3(0, height * static_cast<float>(index), 0);
}

void DiningTableStation::LayOutFood() {
    for (size_t n = 0; n < foodOnTable.size(); ++n) {
        const std::vector<Item*>& items = foodOnTable[n].second;
        for (size_t k = 0; k < items.size(); ++k) {
            Item* item = items[k];
            // A flying item lands where GetInputItemLocation says; only resting food moves here.
            if (item && !item->isMoving) item->transform().SetPosition(FoodPosition(n, k, item->height));
        }
    }
}

void DiningTableStation::AddItem(Item* item) {
    if (!item) return;
    item->transform().SetParent(&transform(), true);
    // Adding to an existing column leaves the number of kinds unchanged, so the other food can
    // stay where it is.
    for (FoodColumn& column : foodOnTable)
        if (column.first == item->itemId) {
            column.second.push_back(item);
            return;
        }
    // A column's list comes back from the meals before: each table settles at
    // its largest order and serves from then on without allocating.
    std::vector<Item*> items;
    if (!spareColumns_.empty()) {
        items = std::move(spareColumns_.back());
        spareColumns_.pop_back();
    }
    items.push_back(item);
    foodOnTable.emplace_back(item->itemId, std::move(items));
    // One more kind moves the centre of the row, so resting food has to shift.
    LayOutFood();
}

engine::Vector3 DiningTableStation::GetInputItemLocation(Item* item) {
    if (!item) return engine::Vector3(0);
    for (size_t n = 0; n < foodOnTable.size(); ++n) {
        const std::vector<Item*>& items = foodOnTable[n].second;
        if (foodOnTable[n].first != item->itemId) continue;
        // An item not yet added is not found, and its index becomes the column's size, the next
        // free level on top. A kind with no column yet gets the food place itself.
        const auto at = std::find(items.begin(), items.end(), item);
        return FoodPosition(n, static_cast<size_t>(at - items.begin()), item->height);
    }
    return foodPlaceStart ? foodPlaceStart->position() : transform().position();
}

int DiningTableStation::FoodCount() const {
    int n = 0;
    for (const FoodColumn& column : foodOnTable) n += static_cast<int>(column.second.size());
    return n;
}

engine::Vector3 DiningTableStation::GetOutputItemPosition(Item*) {
    engine::Transform* anchor = placeForOutputGameObj.empty() ? nullptr : placeForOutputGameObj[0];
    return anchor ? anchor->position() : transform().position();
}

// --- eating

void DiningTableStation::CallBackWorking(Carrier* bot) {
    if (!bot || bot->CarrierType() != UnitType::Customer) return;
    if (eatingSequence) StopSequence(eatingSequence);
    // An item cut off mid-bite was already counted: it goes straight back to the pool.
    if (eating_) FinishEating(eating_);
    // Each arriving customer restarts the sequence, and the seat check inside lets it pass after
    // the last one sits down. A meal interrupted halfway carries on with the food that is left,
    // and totalFood keeps its count.
    eatingSequence = StartSequence(EatItems());
}

void DiningTableStation::FinishEating(Item* item) {
    // The shrinking tween must end before the scale is restored, or it would go on shrinking an
    // item that is back in the pool. Clearing eating_ tells CallBackWorking that no bite is left
    // open.
    engine::Tween::KillTweensOf(&item->transform());
    ObjectPoolManager::Unspawn(item->gameObject());
    item->transform().SetLocalScale(engine::Vector3(1));  // whole again when the pool hands it out
    eating_ = nullptr;
}

engine::Sequence DiningTableStation::EatItems() {
    co_await engine::NextFrame();
    // Everyone has to stay seated for one frame plus one per seat, five frames at a table for
    // four, before the first bite.
    for (size_t i = 0; i < inputLocationsCustomer.size(); ++i) {
        if (!EveryoneSeated()) co_return;
        co_await engine::NextFrame();
    }
    // Litter means this meal is over already: a late call must not serve it twice.
    if (!EveryoneSeated() || !currentOutput.empty()) co_return;
    // Eaten items leave their list at once, so a restarted meal never eats one twice;
    // indices, since food set down meanwhile may grow the list.
    for (size_t n = 0; n < foodOnTable.size(); ++n) {
        while (!foodOnTable[n].second.empty()) {
            Item* item = foodOnTable[n].second.back();
            foodOnTable[n].second.pop_back();
            if (!item) continue;
            ++totalFood;
            eating_ = item;
            engine::Tween::Scale(item->transform(), 0.0f, timeToProcess);
            co_await engine::WaitSeconds(timeToProcess);
            FinishEating(item);
        }
        co_await engine::NextFrame();
    }
    for (FoodColumn& column : foodOnTable) {
        // Clearing a list keeps its memory, which AddItem reuses through spareColumns_.
        column.second.clear();
        spareColumns_.push_back(std::move(column.second));
    }
    foodOnTable.clear();
    co_await engine::NextFrame();
    // Guests are released seat by seat with a frame between seats, and all of this comes before
    // the litter appears.
    for (InputLocation* seat : inputLocationsCustomer) {
        if (seat)
            for (Carrier* b : seat->listBot) {
                if (!b) continue;
                b->WorkDone();
                b->ShowEmotion(EEmotionType::Happy, GlobalStat::TimeDurationEmote);
            }
        co_await engine::NextFrame();
    }
    const int tips = Find<MapEconomy>() ? Find<MapEconomy>()->GetTips(this) : 0;
    // The order matters: PayMoney reads totalFood, which is reset for the next meal right after.
    PayMoney(tips, &transform());
    totalFood = 0;
    SpawnLitter();
    eatingSequence = {};
}

void DiningTableStation::SpawnLitter() {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    engine::Object* o = templates ? templates->GetItem(EItemId::Garbage) : nullptr;
    Item* litter = o ? o->GetComponent<Item>() : nullptr;
    // A pooled object without an Item goes straight back. With no litter the output stays empty,
    // so the table takes new customers without any cleaning.
    if (!litter) {
        if (o) ObjectPoolManager::Unspawn(o);
        return;
    }
    o->transform.SetParent(&transform(), true);
    // The litter grows from nothing to full size over one second.
    o->transform.SetLocalScale(engine::Vector3(0));
    o->transform.SetPosition(GetOutputItemPosition(litter));
    litter->isMoving = false;
    AddItemOutput(litter);
    engine::Tween::Scale(o->transform, 1.0f, 1.0f);
}

// --- cleaning

void DiningTableStation::Update() {
    CreateTaskClean();
    // The ring shows the share of cleaning time done: half of MaxTimeCleanTable gives 180 degrees.
    if (spriteProgress && spriteProgress->activeSelf())
        progressArc = TimeInterval / GlobalStat::MaxTimeCleanTable * 360.0f;
}

void DiningTableStation::CreateTaskClean() {
    // Update calls this every frame; the open job's handle prevents a second posting for the same
    // litter.
    if (currentOutput.empty() || deliverOutputTask) return;
    if (auto* requests = Find<UiRequests>())
        requests->ShowHintAt({Hint::CleanTable, true,
                              placeForOutputGameObj.empty() ? &transform() : placeForOutputGameObj[0]});
    StationRegistry* area = AreaRegistry();
    // Without a bin in the area no job is posted and the ring stays as it is. The next frame tries
    // again.
    if (!area || !area->GetLitterBin()) return;
    Job job;
    job.kind = JobKind::CleanUp;
    job.item = EItemId::Garbage;
    job.count = static_cast<int>(currentOutput.size());
    deliverOutputTask = PostJob(job);
    progressArc = 0;
    SetActive(NeedCleanUI, true);
    // Cleaning time from the previous litter must not count towards this one.
    TimeInterval = 0;
}

// This is more than a query: while litter lies here, each call adds one frame of cleaning time. It
// should therefore be called once per frame by whoever cleans, and two cleaners add their time
// together. It returns true once the total exceeds MaxTimeCleanTable.
bool DiningTableStation::CanGetItem(UnitType caller) {
    const bool player = caller == UnitType::Player;
    if (currentOutput.empty()) {
        if (player) RequestLoop(*this, LoopSound::Clean, false);
        SetActive(tableCleanFx, false);
        return false;
    }
    UiRequests* requests = Find<UiRequests>();
    // Taken before the time is added, so the closing sound and hint come on the one call that
    // crosses the limit. With a limit of 2, going from 1.99 to 2.01 triggers them, and the next
    // call starts above 2 and does not.
    const bool wasCleaning = TimeInterval <= GlobalStat::MaxTimeCleanTable;
    if (player) {
        TimeInterval += world()->time().deltaTime;
        if (requests) requests->PlayLoop(LoopSound::Clean, true);
    } else {
        // A robot's time is scaled: a botTaskEffective of 0.5 would make it take twice as long.
        TimeInterval += world()->time().deltaTime * GlobalStat::botTaskEffective;
    }
    if (TimeInterval <= GlobalStat::MaxTimeCleanTable) {
        // Whoever cleans, the hint has done its job.
        if (requests) requests->ShowHintAt({Hint::CleanTable, false});
        SetActive(tableCleanFx, true);
        return false;
    }
    if (player && requests && wasCleaning) {
        requests->PlayLoop(LoopSound::Clean, false);
        requests->PlaySound(Sound::DoneClean, &transform());
        // Only the player is shown where the litter goes.
        requests->ShowHintAt({Hint::ThrowTrash, true});
    }
    SetActive(tableCleanFx, false);
    return true;
}

bool DiningTableStation::CanGetItem(const Carrier& taker) {
    const bool player = taker.CarrierType() == UnitType::Player;
    // Refused before any cleaning time is added. With an empty output the call goes through, so
    // that the sound and effect are still switched off.
    if (!currentOutput.empty() && player && taker.CarriesOtherThan(EItemId::Garbage)) return false;
    return CanGetItem(taker.CarrierType());
}

Item* DiningTableStation::GetItemOutput(UnitType unitType, EItemId idOfItem) {
    Item* top = Station::GetItemOutput(unitType, idOfItem);
    // The marker and the job stay until the last piece of litter is gone. When a robot takes it,
    // the job is not ended here.
    if (!top || !currentOutput.empty()) return top;
    SetActive(NeedCleanUI, false);
    // The player did the cleaning: nobody works on the job any more.
    if (unitType == UnitType::Player && deliverOutputTask) EndJob(deliverOutputTask);
    return top;
}

void DiningTableStation::OnJobEnded(JobHandle job) {
    // Other jobs are ignored. Once the handle is empty, CreateTaskClean can post again if litter
    // still lies here.
    if (job && job == deliverOutputTask) deliverOutputTask = {};
}

void DiningTableStation::DisableFx() {
    SetActive(tableCleanFx, false);
}

void DiningTableStation::OnDestroy() {
    // The cleaning job is ended first, so that it does not outlive the table.
    EndJob(deliverOutputTask);
    Station::OnDestroy();
}
