#include "venues/BeachStations.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/Carrier.h"
#include "stations/InputLocation.h"
#include "stations/PrefabRegistry.h"

// --- the sea

engine::Transform* BeachSea::GetPositionMoveInCustomer(Carrier*) {
    if (inputLocationsCustomer.empty()) return &transform();
    const int n = static_cast<int>(inputLocationsCustomer.size());
    InputLocation* place = inputLocationsCustomer[static_cast<size_t>(world()->random().Range(0, n))];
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
    item->transform().SetParent(registry ? &registry->transform() : &transform(), true);
    if (itemPool.empty()) itemPool.emplace_back();
    itemPool[0].inputItem.push_back(item);
}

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
    if (Unlocked) SpawnMoreRings();
}

void SwimRingStation::Unlock() {
    Station::Unlock();
    SpawnMoreRings();
}

void SwimRingStation::SpawnMoreRings() {
    if (itemPool.empty()) return;
    PrefabRegistry* registry = Find<PrefabRegistry>();
    while (registry && static_cast<int>(swimRings.size()) < baseCapacity) {
        engine::Object* o = registry->GetSwimRing(idArea);
        Item* ring = o ? o->GetComponent<Item>() : nullptr;
        if (!ring) {
            if (o) ObjectPoolManager::Unspawn(o);
            return;
        }
        swimRings.push_back(ring);
        itemPool[0].inputItem.push_back(ring);
        ring->isMoving = false;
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
        if (!ring || ring->isMoving) continue;
        const engine::Vector3 at = base + engine::Vector3(0, ring->height * static_cast<float>(i), 0);
        if (seconds <= 0)
            ring->transform().SetPosition(at);
        else
            engine::Tween::Move(ring->transform(), at, seconds);
    }
}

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
    rings.erase(std::find(rings.begin(), rings.end(), ring));
    StackRings(kSlideTime);
    return ring;
}

void SwimRingStation::AddItem(Item* item) {
    if (!item) return;
    Station::AddItem(item);
    if (std::find(swimRings.begin(), swimRings.end(), item) == swimRings.end()) swimRings.push_back(item);
}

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
    if (static_cast<int>(lying_.size()) <= ringsBeforeCollect) return;
    Job job;
    job.kind = JobKind::Collect;
    job.target = sea;
    job.item = itemOutput;
    job.count = static_cast<int>(lying_.size());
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
    engine::Tween::KillTweensOf(&t);
    if (built) {
        builtModel->SetActive(true);
        if (!was) t.SetLocalScale(engine::Vector3(0.2f));
        engine::Tween::Scale(t, 1.0f, kBuildTime);
    } else {
        builtModel->SetActive(false);
    }
}

void SandCastle::CallBackWorking(Carrier* bot) {
    if (!bot) return;
    StartSequence(Build(bot));
    if (decay_) StopSequence(decay_);
    decay_ = StartSequence(Decay());
}

engine::Sequence SandCastle::Build(Carrier* bot) {
    ShowBuilt(true);
    co_await engine::WaitSeconds(kBuildTime);
    bot->WorkDone();
}

engine::Sequence SandCastle::Decay() {
    co_await engine::WaitSeconds(kCollapseTime);
    decay_ = {};
    ShowBuilt(false);
}

// --- lounge chairs

void LoungeChair::Fields(engine::FieldVisitor& v) {
    DiningTableStation::Fields(v);
    v("RateOrderDrink", RateOrderDrink);
    v("MaxTimeBotRest", MaxTimeBotRest);
    v("MaxStayTime", MaxStayTime);
}

void LoungeChair::CallBackWorking(Carrier* bot) {
    if (!bot || bot->CarrierType() != UnitType::Customer) return;
    if (stay_) StopSequence(stay_);
    stay_ = StartSequence(Stay());
}

engine::Sequence LoungeChair::Stay() {
    // One place a frame, as the customers lie down one after the other.
    co_await engine::NextFrame();
    for (size_t i = 0; i < inputLocationsCustomer.size(); ++i) {
        if (!EveryoneSeated()) co_return;
        co_await engine::NextFrame();
    }
    if (!EveryoneSeated() || !currentOutput.empty()) co_return;
    if (!EndsStayAtOnce(world()->random().Range(0, 100), RateOrderDrink))
        co_await engine::WaitSeconds(MaxStayTime);
    co_await engine::WaitSeconds(MaxTimeBotRest);
    co_await engine::NextFrame();
    for (InputLocation* place : inputLocationsCustomer) {
        if (!place) continue;
        for (Carrier* b : place->listBot)
            if (b) b->WorkDone();
    }
    co_await engine::NextFrame();
    ++staysEnded;
    SpawnLitter();
    stay_ = {};
}

// --- the beach desk

void BeachDesk::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("MaxCountCustomer", MaxCountCustomer);
}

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
    for (const InputLocation* place : inputLocationsCustomer)
        if (place && place->Contains(bot)) return true;
    return DancerCount() < MaxCountCustomer;
}

bool BeachBar::CanMoveTo(UnitType unitType) {
    return unitType != UnitType::Customer || DancerCount() < MaxCountCustomer;
}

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
    for (auto it = spots_.begin(); it != spots_.end();) it = it->bot == bot ? spots_.erase(it) : it + 1;
    for (InputLocation* place : inputLocationsCustomer)
        if (place) place->RemoveBot(bot);
}
