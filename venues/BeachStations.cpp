#include "venues/BeachStations.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "stations/Carrier.h"
#include "stations/InputLocation.h"

// --- the sea

engine::Transform* BeachSea::GetPositionMoveInCustomer(Carrier*) {
    if (inputLocationsCustomer.empty()) return &transform();
    const int n = static_cast<int>(inputLocationsCustomer.size());
    InputLocation* place = inputLocationsCustomer[static_cast<size_t>(world()->random().Range(0, n))];
    return place ? place->GetPositionMoveIn() : &transform();
}

void BeachSea::AddItem(Item* item) {
    if (!item) return;
    item->transform().SetParent(&transform(), true);
    itemsInSea.push_back(item);
}

engine::Vector3 BeachSea::GetInputItemLocation(Item*) {
    engine::Random& r = world()->random();
    const float x = r.Range(-kDropRange, kDropRange);
    const float z = r.Range(-kDropRange, kDropRange);
    return transform().position() + engine::Vector3(x, 0, z);
}

bool BeachSea::TakeOut(const Item* item) {
    for (auto it = itemsInSea.begin(); it != itemsInSea.end(); ++it)
        if (*it == item) {
            itemsInSea.erase(it);
            return true;
        }
    return false;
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
