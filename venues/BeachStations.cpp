/*
 * Runs the beach's places for customers: sea, swim-ring stand, sand castles, lounge chairs, drinks
 * tables, desk and bar. Rings leave the stand's pile with a carrier, are dropped loose under the
 * prefab registry by BeachSea::AddItem, and are found there by the stand, which posts a job to
 * collect them. A chair's stay is one sequence that waits for its guests, orders, clears the
 * table, takes payment and leaves litter, while the chair's Update posts the jobs that bring the
 * drinks. The desk and the bar limit customers by counting the bots listed at their input places.
 */
#include "venues/BeachStations.h"

#include <algorithm>

#include "bots/UIOrder3D.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/Carrier.h"
#include "stations/InputLocation.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"

// --- the sea

engine::Transform* BeachSea::GetPositionMoveInCustomer(Carrier*) {
    if (inputLocationsCustomer.empty()) return &transform();
    const int n = static_cast<int>(inputLocationsCustomer.size());
    InputLocation* place = inputLocationsCustomer[static_cast<size_t>(world()->random().Range(0, n))];
    // An empty entry falls back to the sea's own transform, as an empty list does above.
    return place ? place->GetPositionMoveIn() : &transform();
}

void BeachSea::Awake() {
    Station::Awake();
    if (itemPool.empty()) itemPool.emplace_back();
}

void BeachSea::AddItem(Item* item) {
    if (!item) return;
    // Loose: under the registry, where robots and the player pick loose goods up.
    PrefabRegistry* registry = Find<PrefabRegistry>();
    // This parent is also what SwimRingStation::LyingRings tests to tell a dropped ring from one
    // in the pile or in somebody's hands.
    item->transform().SetParent(registry ? &registry->transform() : &transform(), true);
    if (itemPool.empty()) itemPool.emplace_back();
    itemPool[0].inputItem.push_back(item);
}

// Scatters drops over a square of kDropRange to each side of the sea's position, at the sea's own
// height.
engine::Vector3 BeachSea::GetInputItemLocation(Item*) {
    engine::Random& r = world()->random();
    const float x = r.Range(-kDropRange, kDropRange);
    const float z = r.Range(-kDropRange, kDropRange);
    return transform().position() + engine::Vector3(x, 0, z);
}

// --- the swim-ring stand

void SwimRingStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("sea", sea);
    v("ringsBeforeCollect", ringsBeforeCollect);
}

void SwimRingStation::Start() {
    capacityItemInput = baseCapacity;
    // A stand unlocked later is stocked by Unlock instead. Doing both does no harm, since
    // SpawnMoreRings only fills up to baseCapacity.
    if (Unlocked) SpawnMoreRings();
}

void SwimRingStation::Unlock() {
    Station::Unlock();
    SpawnMoreRings();
}

void SwimRingStation::SpawnMoreRings() {
    if (itemPool.empty()) return;
    PrefabRegistry* registry = Find<PrefabRegistry>();
    // swimRings holds the rings that are out as well as those in the pile, so rings in use are not
    // replaced: with a baseCapacity of 6 and 4 known rings, two are made.
    while (registry && static_cast<int>(swimRings.size()) < baseCapacity) {
        engine::Object* o = registry->GetSwimRing(idArea);
        Item* ring = o ? o->GetComponent<Item>() : nullptr;
        // Leaving here matters: the count would not grow without a ring, and the loop would never
        // end.
        if (!ring) {
            if (o) ObjectPoolManager::Unspawn(o);
            return;
        }
        swimRings.push_back(ring);
        itemPool[0].inputItem.push_back(ring);
        ring->isMoving = false;
        // NextRing hands out only rings parented to the stand, so a new ring is available from
        // here on.
        o->transform.SetParent(&transform(), true);
    }
    StackRings(0);
}

void SwimRingStation::StackRings(float seconds) {
    if (itemPool.empty()) return;
    const LocationItemPool& pool = itemPool[0];
    const engine::Vector3 base = pool.placeInput ? pool.placeInput->position() : transform().position();
    for (size_t i = 0; i < pool.inputItem.size(); ++i) {
        Item* ring = pool.inputItem[i];
        // A ring still in flight is not placed but keeps its slot: with a height of 0.1, the ring
        // at index 2 goes to 0.2 even while the one at index 1 is moving.
        if (!ring || ring->isMoving) continue;
        const engine::Vector3 at = base + engine::Vector3(0, ring->height * static_cast<float>(i), 0);
        if (seconds <= 0)
            ring->transform().SetPosition(at);
        else
            engine::Tween::Move(ring->transform(), at, seconds);
    }
}

// Searches from the back, the top of the pile, and passes over rings still in flight or not yet
// parented to the stand.
Item* SwimRingStation::NextRing() const {
    if (itemPool.empty()) return nullptr;
    const std::vector<Item*>& rings = itemPool[0].inputItem;
    for (auto it = rings.rbegin(); it != rings.rend(); ++it)
        if (*it && !(*it)->isMoving && (*it)->transform().parent() == &transform()) return *it;
    return nullptr;
}

bool SwimRingStation::CanGetItem(EItemId itemId) {
    return itemId == itemOutput && NextRing();
}

Item* SwimRingStation::GetItemOutput(UnitType, EItemId) {
    Item* ring = NextRing();
    if (!ring) return nullptr;
    std::vector<Item*>& rings = itemPool[0].inputItem;
    // NextRing took the ring from this same list, so the search cannot come back empty, which
    // erase would not survive.
    rings.erase(std::find(rings.begin(), rings.end(), ring));
    // The rings left close the gap by sliding rather than jumping.
    StackRings(kSlideTime);
    return ring;
}

void SwimRingStation::AddItem(Item* item) {
    if (!item) return;
    Station::AddItem(item);
    // A ring brought back is already known; a second entry would count it twice against
    // baseCapacity and list it twice for collection.
    if (std::find(swimRings.begin(), swimRings.end(), item) == swimRings.end()) swimRings.push_back(item);
}

// Fills the caller's vector afresh with the stand's rings that lie still, are active and hang
// under the registry. Without a registry it comes back empty.
void SwimRingStation::LyingRings(std::vector<Item*>& out) {
    out.clear();
    PrefabRegistry* registry = Find<PrefabRegistry>();
    if (!registry) return;
    for (Item* ring : swimRings)
        if (ring && !ring->isMoving && ring->gameObject()->activeSelf() &&
            ring->transform().parent() == &registry->transform())
            out.push_back(ring);
}

void SwimRingStation::Update() {
    if (!Unlocked || IsJobOpen(collectJob)) return;
    LyingRings(lying_);
    // The threshold itself is still tolerated: with ringsBeforeCollect at 2, two lying rings stay
    // and the third sends for all three.
    if (static_cast<int>(lying_.size()) <= ringsBeforeCollect) return;
    Job job;
    job.kind = JobKind::Collect;
    job.target = sea;
    job.item = itemOutput;
    job.count = static_cast<int>(lying_.size());
    // Names the rings lying at this moment; any dropped later wait until this job has ended.
    job.items = lying_;
    collectJob = PostJob(job);
}

void SwimRingStation::OnJobEnded(JobHandle job) {
    if (job && job == collectJob) collectJob = {};
}

void SwimRingStation::OnDestroy() {
    EndJob(collectJob);
    Station::OnDestroy();
}

// --- sand castles

void SandCastle::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("builtModel", builtModel);
}

void SandCastle::Start() {
    ShowBuilt(false);
}

void SandCastle::ShowBuilt(bool built) {
    const bool was = isBuilt;
    isBuilt = built;
    if (!builtModel) return;
    engine::Transform& t = builtModel->transform;
    // A scale tween left from an earlier build would otherwise go on working against the new
    // state.
    engine::Tween::KillTweensOf(&t);
    if (built) {
        builtModel->SetActive(true);
        // Only a new castle grows from small; a further visitor to a standing one does not make it
        // shrink first.
        if (!was) t.SetLocalScale(engine::Vector3(0.2f));
        engine::Tween::Scale(t, 1.0f, kBuildTime);
    } else {
        builtModel->SetActive(false);
    }
}

// Each visitor gets its own Build, but they share one Decay, which restarts: visits at 0 s and 5 s
// make the castle collapse kCollapseTime after the second.
void SandCastle::CallBackWorking(Carrier* bot) {
    if (!bot) return;
    StartSequence(Build(bot));
    if (decay_) StopSequence(decay_);
    decay_ = StartSequence(Decay());
}

// Holds the visitor for as long as the castle takes to grow, then lets it go.
engine::Sequence SandCastle::Build(Carrier* bot) {
    ShowBuilt(true);
    co_await engine::WaitSeconds(kBuildTime);
    bot->WorkDone();
}

engine::Sequence SandCastle::Decay() {
    co_await engine::WaitSeconds(kCollapseTime);
    // Cleared because this sequence is about to finish, so the next visit has no old countdown to
    // stop.
    decay_ = {};
    ShowBuilt(false);
}

// --- lounge chairs and drinks tables

void LoungeChair::Fields(engine::FieldVisitor& v) {
    DiningTableStation::Fields(v);
    v("RateOrderDrink", RateOrderDrink);
    v("MaxTimeBotRest", MaxTimeBotRest);
    v("MaxStayTime", MaxStayTime);
    v("MaxWaitForDrink", MaxWaitForDrink);
    v("drinkPrice", drinkPrice);
    v("orderBubble", orderBubble);
}

bool LoungeChair::CanMoveTo(Carrier* bot) {
    // Staff come to bring the order as well as to clean.
    if (bot && bot->CarrierType() != UnitType::Customer && Unlocked && WantedTotal() > 0) return true;
    return DiningTableStation::CanMoveTo(bot);
}

// Each customer's call starts the stay over and drops any order, so the wait for everyone to be
// seated begins again with the latest arrival.
void LoungeChair::CallBackWorking(Carrier* bot) {
    if (!bot || bot->CarrierType() != UnitType::Customer) return;
    if (stay_) StopSequence(stay_);
    DropOrder();
    stay_ = StartSequence(Stay());
}

int LoungeChair::Wanted(EItemId id) const {
    for (const OrderLine& line : ordersWanted)
        if (line.item == id) return line.wanted;
    return 0;
}

int LoungeChair::WantedTotal() const {
    int n = 0;
    for (const OrderLine& line : ordersWanted) n += line.wanted;
    return n;
}

// Gives the first drinks counter or kitchen, unlocked or open while locked, that makes this item.
// Null means nobody can supply it, which keeps the kind out of new orders and lets Update pass
// over it.
Station* LoungeChair::SourceOf(EItemId id) const {
    const StationRegistry* area = AreaRegistry();
    if (!area || id == EItemId::None) return nullptr;
    // In list order, so that asking draws nothing from the world's random numbers.
    for (const std::vector<Station*>* list : {&area->ListLocation, &area->listKitchens})
        for (Station* s : *list)
            if (s && (s->Unlocked || s->openWhileLocked) && s->itemOutput == id &&
                (s->typeLocation == StationType::BeachDrinksCounter ||
                 s->typeLocation == StationType::Kitchen))
                return s;
    return nullptr;
}

// Orders one drink for each customer place, drawn from the kinds that have a source, and merges
// equal ones: three places drawing A, B, A give two of A and one of B. False means nothing could
// be ordered, and Stay then waits out MaxStayTime instead.
bool LoungeChair::PlaceOrder() {
    ordersWanted.clear();
    std::vector<EItemId> kinds;
    for (EItemId id : itemInput)
        if (SourceOf(id)) kinds.push_back(id);
    if (kinds.empty()) return false;
    engine::Random& r = world()->random();
    for (const InputLocation* place : inputLocationsCustomer) {
        if (!place) continue;
        const EItemId id = kinds[static_cast<size_t>(r.Range(0, static_cast<int>(kinds.size())))];
        auto line = std::find_if(ordersWanted.begin(), ordersWanted.end(),
                                 [id](const OrderLine& l) { return l.item == id; });
        if (line == ordersWanted.end())
            ordersWanted.push_back({id, 1});
        else
            ++line->wanted;
    }
    ShowOrder();
    return WantedTotal() > 0;
}

void LoungeChair::ShowOrder() {
    if (!orderBubble) return;
    orderBubble->ActiveOrderUI(false);
    // An order served in full, or dropped, leaves the bubble off.
    if (WantedTotal() <= 0) return;
    orderBubble->ActiveOrderUI(true);
    for (const OrderLine& line : ordersWanted)
        if (line.wanted > 0) orderBubble->AddOrderUI3D(line.item, line.wanted, 0);
}

void LoungeChair::DropOrder() {
    EndJob(drinkOrderTask);
    ordersWanted.clear();
    ShowOrder();
}

void LoungeChair::AddItem(Item* item) {
    if (!item) return;
    // Counts down before the bubble is redrawn and before the check for a complete order. An item
    // nobody ordered, or one too many, still goes on the table but never takes a line below 0.
    for (OrderLine& line : ordersWanted)
        if (line.item == item->itemId && line.wanted > 0) --line.wanted;
    DiningTableStation::AddItem(item);
    ShowOrder();
    // Served in full, by whoever: nobody need carry any more of it.
    if (WantedTotal() == 0) EndJob(drinkOrderTask);
}

void LoungeChair::OnJobEnded(JobHandle job) {
    DiningTableStation::OnJobEnded(job);
    if (job && job == drinkOrderTask) drinkOrderTask = {};
}

void LoungeChair::Update() {
    DiningTableStation::Update();
    if (upgradeControl) {
        const int level = upgradeControl->indexCurrentBuff;
        // A negative levelSeen_ means no level has been seen yet, so that frame only records it.
        // After that a rise, say from 1 to 2, clears the litter.
        if (levelSeen_ >= 0 && level > levelSeen_) AutoCleanWhenUpgrade();
        levelSeen_ = level;
    }
    // One job a kind: the next kind (or a job a robot gave up) is posted when the last ends.
    if (WantedTotal() <= 0 || IsJobOpen(drinkOrderTask)) return;
    for (const OrderLine& line : ordersWanted) {
        if (line.wanted <= 0) continue;
        Station* source = SourceOf(line.item);
        // A kind without a source at the moment does not hold up the kinds after it.
        if (!source) continue;
        Job job;
        job.kind = JobKind::StockUp;
        job.item = line.item;
        // Asks for what is still missing, so a job posted again after a partial delivery covers
        // only the rest.
        job.count = line.wanted;
        job.target = source;
        drinkOrderTask = PostJob(job);
        return;
    }
}

void LoungeChair::AutoCleanWhenUpgrade() {
    // The job over the output ends before its items go back to the pool, so no robot is left
    // coming for them.
    EndJob(deliverOutputTask);
    for (Item* litter : currentOutput)
        if (litter) ObjectPoolManager::Unspawn(litter->gameObject());
    currentOutput.clear();
    TimeInterval = 0;
    DisableFx();
    if (NeedCleanUI) NeedCleanUI->SetActive(false);
}

void LoungeChair::OnDestroy() {
    EndJob(drinkOrderTask);
    DiningTableStation::OnDestroy();
}

// One visit from lying down to leaving. It gives up early unless everyone is seated and the table
// is free of litter; otherwise it orders, rests, clears the table, releases the customers, takes
// payment and drops new litter, in that order.
engine::Sequence LoungeChair::Stay() {
    // One place a frame, as the customers lie down one after the other.
    co_await engine::NextFrame();
    for (size_t i = 0; i < inputLocationsCustomer.size(); ++i) {
        if (!EveryoneSeated()) co_return;
        co_await engine::NextFrame();
    }
    if (!EveryoneSeated() || !currentOutput.empty()) co_return;
    bool pay = false;
    if (!EndsStayAtOnce(world()->random().Range(0, 100), RateOrderDrink)) {
        if (PlaceOrder()) {
            float waited = 0;
            while (WantedTotal() > 0 && waited < MaxWaitForDrink) {
                // Ends when the last drink arrives or after MaxWaitForDrink seconds of game time,
                // whichever comes first.
                co_await engine::NextFrame();
                waited += world()->time().deltaTime;
            }
            // Must be read before DropOrder, which empties the lines and would make any order look
            // complete. A partly served order is not paid: two wanted and one brought leaves this
            // false.
            pay = WantedTotal() == 0;
            DropOrder();
        } else {
            co_await engine::WaitSeconds(MaxStayTime);
        }
    }
    co_await engine::WaitSeconds(MaxTimeBotRest);
    // What was served is drunk (whatever still flies here lands first).
    for (int frames = 0; frames < 60; ++frames) {
        bool flying = false;
        for (const FoodColumn& column : foodOnTable)
            for (const Item* item : column.second) flying = flying || (item && item->isMoving);
        if (!flying) break;
        co_await engine::NextFrame();
    }
    // Counted now because the table is emptied before the payment is made.
    const int served = FoodCount();
    for (FoodColumn& column : foodOnTable)
        for (Item* item : column.second)
            if (item) {
                // A tween still running would go on moving the object after it is back in the
                // pool.
                engine::Tween::KillTweensOf(&item->transform());
                ObjectPoolManager::Unspawn(item->gameObject());
            }
    foodOnTable.clear();
    co_await engine::NextFrame();
    for (InputLocation* place : inputLocationsCustomer) {
        if (!place) continue;
        for (Carrier* b : place->listBot)
            if (b) b->WorkDone();
    }
    if (pay && served > 0) {
        // totalFood holds the served count only for the length of the PayMoney call.
        totalFood = served;
        PayMoney(drinkPrice, &transform());
        totalFood = 0;
        ++ordersServed;
    }
    co_await engine::NextFrame();
    ++staysEnded;
    SpawnLitter();
    stay_ = {};
}

// Turns customers away while none of the table's drinks has a source; one that can be supplied is
// enough. Staff skip this test.
bool BeachDrinksTable::CanMoveTo(Carrier* bot) {
    if (bot && bot->CarrierType() == UnitType::Customer) {
        bool served = false;
        for (EItemId id : itemInput) served = served || SourceOf(id);
        if (!served) return false;
    }
    return LoungeChair::CanMoveTo(bot);
}

// --- the beach desk

void BeachDesk::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("MaxCountCustomer", MaxCountCustomer);
}

// The limit covers all places together: with a maximum of 4, three customers at one place and one
// at another fill the desk.
bool BeachDesk::HasRoomForCustomer() const {
    int count = 0;
    for (const InputLocation* place : inputLocationsCustomer) {
        if (!place) continue;
        count += static_cast<int>(place->listBot.size());
        if (count >= MaxCountCustomer) return false;
    }
    return true;
}

bool BeachDesk::CanMoveTo(Carrier* bot) {
    if (!bot) return false;
    if (bot->CarrierType() != UnitType::Customer) return true;
    // A customer already queued keeps its place.
    for (const InputLocation* place : inputLocationsCustomer)
        if (place && place->Contains(bot)) return true;
    return HasRoomForCustomer();
}

// With only a type to go by, a customer already queued cannot be recognised, so a full desk
// answers no here.
bool BeachDesk::CanMoveTo(UnitType unitType) {
    return unitType != UnitType::Customer || HasRoomForCustomer();
}

// --- the beach bar

void BeachBar::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("MaxCountCustomer", MaxCountCustomer);
    v("MaxRangeDanceZone", MaxRangeDanceZone);
}

int BeachBar::DancerCount() const {
    int count = 0;
    for (const InputLocation* place : inputLocationsCustomer)
        if (place) count += static_cast<int>(place->listBot.size());
    return count;
}

bool BeachBar::CanMoveTo(Carrier* bot) {
    if (!bot) return false;
    if (bot->CarrierType() != UnitType::Customer) return true;
    // A customer already listed may still come when the floor is full, since it is part of the
    // count.
    for (const InputLocation* place : inputLocationsCustomer)
        if (place && place->Contains(bot)) return true;
    return DancerCount() < MaxCountCustomer;
}

bool BeachBar::CanMoveTo(UnitType unitType) {
    return unitType != UnitType::Customer || DancerCount() < MaxCountCustomer;
}

// Gives a customer a random spot within MaxRangeDanceZone of a random place on x and z, and
// remembers it. The remembered spot holds only while the place still lists the customer; after
// that a new one is drawn.
InputLocation* BeachBar::GetInputLocationCustomer(Carrier* customer, engine::Vector3& destination) {
    if (!customer || inputLocationsCustomer.empty()) return nullptr;
    for (const Spot& s : spots_)
        if (s.bot == customer && s.place && s.place->Contains(customer)) {
            destination = s.at;  // asked again on the way: the same spot
            return s.place;
        }
    engine::Random& r = world()->random();
    const int n = static_cast<int>(inputLocationsCustomer.size());
    InputLocation* place = inputLocationsCustomer[static_cast<size_t>(r.Range(0, n))];
    if (!place) return nullptr;
    const float x = r.Range(-MaxRangeDanceZone, MaxRangeDanceZone);
    const float z = r.Range(-MaxRangeDanceZone, MaxRangeDanceZone);
    destination = place->transform().position() + engine::Vector3(x, 0, z);
    // Listed at once, not on arrival, so customers still on their way already count towards
    // MaxCountCustomer.
    place->AddBot(customer);
    spots_.push_back({customer, place, destination});
    return place;
}

bool BeachBar::CheckReachedInputLocationCustomer(Carrier* bot) {
    // Everyone dances where it arrived: there is no line to wait in.
    for (const InputLocation* place : inputLocationsCustomer)
        if (place && place->Contains(bot)) return true;
    return false;
}

void BeachBar::CallBackMove(Carrier* bot) {
    // Forgets the spot as well as the listing, so the next visit draws a new one and the room is
    // free again. erase returns the following element, so none is skipped.
    for (auto it = spots_.begin(); it != spots_.end();) it = it->bot == bot ? spots_.erase(it) : it + 1;
    for (InputLocation* place : inputLocationsCustomer)
        if (place) place->RemoveBot(bot);
}
