/*
 * Takes pictures of queued customers one after another. CallBackWorking picks the customer at the
 * front of the first place's queue, and Work adds time until CompleteTakePhoto releases that
 * customer, counts the picture and pays the tip. The time comes from Update when a photographer is
 * there, else from the player's CanGetItem calls. On a film booth a picture also lowers
 * currentPicLeft; at zero Update starts ReloadFilm if a roll waits, and OrderFilm asks for rolls
 * when none does.
 */
#include "venues/PhotoBooth.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/Carrier.h"
#include "stations/InputLocation.h"
#include "stations/MapEconomy.h"
#include "stations/StationRegistry.h"

void PhotoBooth::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("Fillable", Fillable);
    v("currentPicLeft", currentPicLeft);
    v("spriteProgress", spriteProgress);
    v("staff", staff);
    v("timeRecharge", timeRecharge);
    v("filmZone", filmZone);
}

void PhotoBooth::Start() {
    if (filmZone) filmZone->SetActive(Fillable);
}

int PhotoBooth::CustomersCounted() const {
    int count = 0;
    for (const InputLocation* place : inputLocationsCustomer)
        if (place) count += static_cast<int>(place->listBot.size());
    return count;
}

bool PhotoBooth::CanMoveTo(Carrier* bot) {
    if (!bot) return false;
    if (bot->CarrierType() == UnitType::Customer) {
        // A customer already queued here is let through before the count is checked; otherwise,
        // with five counted, the fifth would be refused its own place.
        for (const InputLocation* place : inputLocationsCustomer)
            if (place && place->Contains(bot)) return Unlocked;
        if (CustomersCounted() >= kMaxCountCustomer) return false;
    }
    return Unlocked;
}

bool PhotoBooth::CanMoveTo(UnitType unitType) {
    // With only a type to go on, a queued customer can't be told from a new one, so a full booth
    // refuses both.
    if (unitType == UnitType::Customer && CustomersCounted() >= kMaxCountCustomer) return false;
    return Unlocked;
}

bool PhotoBooth::HasPhotographer() const {
    return staff && staff->activeInHierarchy();
}

void PhotoBooth::CallBackWorking(Carrier*) {
    if (currentCustomer || inputLocationsCustomer.empty() || !inputLocationsCustomer[0]) return;
    const std::vector<Carrier*>& queue = inputLocationsCustomer[0]->listBot;
    if (!queue.empty()) currentCustomer = queue.front();
}

void PhotoBooth::Work(float seconds) {
    if (!CanShoot()) return;
    TimeInterval += seconds;
    if (TimeInterval > timeToProcess) CompleteTakePhoto();
}

bool PhotoBooth::CanGetItem(const Carrier& caller) {
    // The call itself is the sign that the player is here. The photographer check keeps one frame
    // from being counted twice, here and in Update.
    if (caller.CarrierType() == UnitType::Player && !HasPhotographer()) Work(world()->time().deltaTime);
    return false;
}

void PhotoBooth::CompleteTakePhoto() {
    if (Fillable) --currentPicLeft;
    if (currentCustomer) currentCustomer->WorkDone();
    // CallBackWorking picks nobody while a customer is set, so this is what opens the booth to the
    // next one.
    currentCustomer = nullptr;
    TimeInterval = 0;
    ++photosTaken;
    const int tips = Find<MapEconomy>() ? Find<MapEconomy>()->GetTips(this) : 0;
    PayMoney(tips, &transform());
}

void PhotoBooth::Update() {
    // A customer who gave up (its visit ended elsewhere) is no longer in the queue.
    if (currentCustomer) {
        bool queued = false;
        for (const InputLocation* place : inputLocationsCustomer)
            queued = queued || (place && place->Contains(currentCustomer));
        if (!queued) {
            currentCustomer = nullptr;
            // The time worked goes with the customer, or the next one would get a shorter sitting.
            TimeInterval = 0;
        }
    }
    if (HasPhotographer()) Work(world()->time().deltaTime);
    if (spriteProgress && timeToProcess > 0)
        spriteProgress->fill = currentCustomer ? TimeInterval / timeToProcess : 0;
    // currentPicLeft stays at 0 until the reload ends, so without isRecharging each frame of the
    // wait would start another one.
    if (Fillable && currentPicLeft <= 0 && !isRecharging && !itemPool.empty() &&
        !itemPool[0].inputItem.empty())
        StartSequence(ReloadFilm());
    OrderFilm();
}

void PhotoBooth::OrderFilm() {
    if (!Fillable || !Unlocked || itemPool.empty() || itemInput.empty() || IsJobOpen(filmDelivery)) return;
    const int waiting = static_cast<int>(itemPool[0].inputItem.size());
    if (waiting > 0 || capacityItemInput <= 0) return;
    StationRegistry* area = AreaRegistry();
    Station* store = area ? area->GetStoreRoom(itemInput[0]) : nullptr;
    if (!store) return;
    Job job;
    job.kind = JobKind::FetchIngredient;
    job.item = itemInput[0];
    // No roll waits by this point, so the order is for the full capacity.
    job.count = capacityItemInput - waiting;
    job.target = store;
    filmDelivery = PostJob(job);
}

void PhotoBooth::OnJobEnded(JobHandle job) {
    // Dropping the handle lets a later Update order again; the end of some other job leaves the
    // delivery open.
    if (job && job == filmDelivery) filmDelivery = {};
}

void PhotoBooth::OnDestroy() {
    EndJob(filmDelivery);
    Station::OnDestroy();
}

engine::Sequence PhotoBooth::ReloadFilm() {
    isRecharging = true;
    Item* roll = itemPool[0].inputItem.front();
    if (roll) engine::Tween::Scale(roll->transform(), 0.0f, timeRecharge);
    co_await engine::WaitSeconds(timeRecharge);
    // The pool may have changed during the wait. The roll is taken out only if it is still in
    // front, or a different one would be lost.
    if (!itemPool.empty() && !itemPool[0].inputItem.empty() && itemPool[0].inputItem.front() == roll) {
        itemPool[0].inputItem.erase(itemPool[0].inputItem.begin());
        if (roll) {
            roll->transform().SetLocalScale(engine::Vector3(1));  // whole again when the pool hands it out
            ObjectPoolManager::Unspawn(roll->gameObject());
        }
    }
    isRecharging = false;
    currentPicLeft = kPicturesPerFilm;
    RearrangeItem();
}

void PhotoBooth::RearrangeItem() {
    for (LocationItemPool& pool : itemPool) {
        const engine::Vector3 base = pool.placeInput ? pool.placeInput->position() : transform().position();
        for (size_t i = 0; i < pool.inputItem.size(); ++i) {
            Item* item = pool.inputItem[i];
            if (!item) continue;
            // An item goes up by its own height times its index, which stacks evenly when heights
            // are equal: at 0.2 the third sits 0.4 above the base.
            const engine::Vector3 to = base + engine::Vector3(0, item->height * static_cast<float>(i), 0);
            engine::Tween::Move(item->transform(), to, kRearrangeTime);
        }
    }
}
