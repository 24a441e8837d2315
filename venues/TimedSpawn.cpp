/*
 * Puts a vehicle or a bag of money near the player from time to time and offers it once the player
 * has stayed on it. TimedSpawner runs the wait and the unlock check, and its two kinds choose what
 * to spawn and where. The pick-up itself times the stay and opens the offer. Spawner and pick-up
 * point at the same object, so Take clears the spawner's pointer before the object goes back to
 * the pool.
 */
#include "venues/TimedSpawn.h"

#include <algorithm>

#include "data/PhysicsLayers.h"
#include "data/StringFormats.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/WorldLabel.h"
#include "foundation/FeatureGates.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/UiRequests.h"
#include "player/PlayerController.h"
#include "services/GameTuning.h"
#include "stations/MapEconomy.h"

namespace {
// The quaternion takes w first, so this is no rotation at all.
const engine::Quaternion kTimedSpawnUpright(1, 0, 0, 0);

// Without a player the component's own position is used, so a nearest place can still be found.
engine::Vector3 PlayerPosition(const engine::Component& c) {
    const PlayerController* player = c.Find<PlayerController>();
    return player ? player->transform().position() : c.transform().position();
}
}  // namespace

// --- the stay on a pick-up

void TimedPickUp::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->layer != PhysicsLayers::kPlayer) return;
    // Any wait still running is stopped first, so a second enter starts the stay over instead of
    // leading to two offers.
    StopSequence(stay_);
    stay_ = StartSequence(OfferAfterStay());
}

void TimedPickUp::OnTriggerExit(engine::Collider* other) {
    if (!other || other->gameObject()->layer != PhysicsLayers::kPlayer) return;
    // Leaving early cancels the wait. An offer that is already open is not closed here.
    StopSequence(stay_);
    stay_ = {};
}

void TimedPickUp::OnDisable() {
    stay_ = {};
    // Replaced, taken or unloaded: an offer still showing it goes with it.
    if (UiRequests* requests = Find<UiRequests>()) requests->ClosePopup(PopupId::TimedOffer, this);
}

engine::Sequence TimedPickUp::OfferAfterStay() {
    co_await engine::WaitSeconds(GlobalStat::TimeGetItemTimeLimit);
    // The wait is over, so the handle is cleared and a later exit has nothing to stop.
    stay_ = {};
    // Only a money pick-up has an amount to show; for a vehicle the popup gets 0.
    const auto* money = dynamic_cast<const MoneyTimeLimit*>(this);
    if (UiRequests* requests = Find<UiRequests>())
        requests->OpenPopup({PopupId::TimedOffer, this, money ? money->Amount() : 0});
}

void TimedPickUp::Take() {
    ObjectPoolManager::Unspawn(gameObject());
}

// --- the vehicle pick-up

void VehicleTimeLimit::Fields(engine::FieldVisitor& v) {
    v("rideDuration", rideDuration);
    v("container", container);
    v("label", label);
}

void VehicleTimeLimit::ShowVehicle(int id, const SkinStat& vehicle) {
    // The last model goes back first, as a pick-up from the pool may be shown again with another
    // vehicle.
    if (model) ObjectPoolManager::Unspawn(model);
    model = nullptr;
    Id = id;
    engine::Transform* holder = container ? container : &transform();
    model = ObjectPoolManager::Spawn(*world(), vehicle.modelOfSkin, vehicle.localPositionTimeLimit,
                                     engine::math::Euler(vehicle.localRotationTimeLimit), holder);
    // Reads rideDuration, so that has to be set before this method is called.
    if (label) label->text = StringFormats::TimeFormatMS2(static_cast<int>(rideDuration));
}

void VehicleTimeLimit::Take() {
    // The model hangs under this object and is pooled by itself, so it must go back before its
    // holder does.
    if (model) ObjectPoolManager::Unspawn(model);
    model = nullptr;
    // The pointer is cleared only if it still means this pick-up; a newer one must not be
    // forgotten.
    if (auto* spawner = Find<SpawnVehicleTimeLimit>(); spawner && spawner->cloneVehicle == this)
        spawner->cloneVehicle = nullptr;
    TimedPickUp::Take();
}

// --- the money pick-up

void MoneyTimeLimit::Take() {
    if (auto* spawner = Find<SpawnMoneyTime>(); spawner && spawner->cloneMoney == this)
        spawner->cloneMoney = nullptr;
    TimedPickUp::Take();
}

void MoneyTimeLimit::Update() {
    // The bag grows with the funding level while it waits.
    const int amount = Amount();
    // The text is rebuilt only when the amount changes. Without a label shown_ stays as it was, so
    // a label set later still gets its text.
    if (amount == shown_ || !label) return;
    shown_ = amount;
    label->text = StringFormats::ShortNumberText(amount);
}

int MoneyTimeLimit::Amount() const {
    const MapEconomy* map = Find<MapEconomy>();
    // Without a map economy the amount is that of funding level 0.
    return GlobalStat::GetMoneyTimeLimit(map ? map->FundingLevel() : 0, LoadedMapIndex(*context()));
}

// --- where and what

engine::Transform* NearestSpawnPlace(const std::vector<engine::Transform*>& places,
                                     const engine::Vector3& from) {
    engine::Transform* best = nullptr;
    float bestDistance = 0;
    for (engine::Transform* t : places) {
        if (!t) continue;
        const float d = engine::math::Distance(t->position(), from);
        // Strictly nearer, so the earlier place wins a tie: distances 8, 3 and 3 give the second.
        // Null comes back only if the list holds no place.
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

QualityType DrawVehicleQuality(const std::vector<SpawnVehicleLimitTimeCfg>& rolls, const QualityDraw& draw) {
    int left = 0;
    // A negative rate counts as 0 here and in the loop below, so the total and the shares taken
    // from it agree.
    for (const SpawnVehicleLimitTimeCfg& r : rolls) left += std::max(0, r.RandomRate);
    for (const SpawnVehicleLimitTimeCfg& r : rolls) {
        const int rate = std::max(0, r.RandomRate);
        // Each row gets a fresh draw over what is left. With rates 70, 25 and 5, a first draw of
        // 80 out of 100 passes the first row; a second of 20 out of 30 takes the next. The chances
        // still come out as 70, 25 and 5 in 100. The last row's rate equals what is left, so its
        // draw can't miss.
        if (draw(static_cast<float>(left)) <= static_cast<float>(rate)) return r.quality;
        left -= rate;
    }
    // Reached with no rows at all.
    return QualityType::Common;
}

QualityType DrawVehicleQuality(const std::vector<SpawnVehicleLimitTimeCfg>& rolls, engine::Random& random) {
    engine::Random* r = &random;
    return DrawVehicleQuality(rolls, QualityDraw([r](float max) { return r->Range(0.0f, max); }));
}

void CheckTimedSpawnsUnlock(engine::Context& context) {
    // Either spawner may be absent from a map, so each is asked for on its own.
    if (auto* vehicles = context.Get<SpawnVehicleTimeLimit>()) vehicles->CheckUnlock();
    if (auto* money = context.Get<SpawnMoneyTime>()) money->CheckUnlock();
}

// --- the vehicle spawner

void TimedSpawner::Start() {
    timeInterVal = firstWait_;
    CheckUnlock();
}

void TimedSpawner::CheckUnlock() {
    unlocked = FeatureGates::CheckUnlockVehicleTimeLimit(world()->store());
    // Locking takes away what lies on the floor. Unlocking spawns nothing by itself: the wait must
    // first run out in Update.
    if (!unlocked) RemoveCurrent();
}

void TimedSpawner::Update() {
    // Returning before the countdown freezes the wait at its present value, so it resumes there
    // and does not start over.
    if (!unlocked || Waiting()) return;
    if (timeInterVal >= 0) {
        timeInterVal -= world()->time().deltaTime;
        return;
    }
    // The next wait is set before the spawn, so a Spawn that finds nothing to place also waits the
    // full time.
    timeInterVal = wait_;
    Spawn();
}

// --- the vehicle spawner

SpawnVehicleTimeLimit::SpawnVehicleTimeLimit()
    : TimedSpawner(GlobalStat::VehicleTimeLimitTimeSpawnStart, GlobalStat::VehicleTimeLimitTimeSpawn) {}

void SpawnVehicleTimeLimit::Fields(engine::FieldVisitor& v) {
    v("listSpawnPos", listSpawnPos);
}

void SpawnVehicleTimeLimit::Awake() {
    // The first spawner to wake is the one others find; a second does not replace it.
    if (!context()->Get<SpawnVehicleTimeLimit>()) context()->Provide(this);
}

void SpawnVehicleTimeLimit::OnDestroy() {
    context()->Withdraw(this);
}

bool SpawnVehicleTimeLimit::Waiting() const {
    const PlayerSkinManager* skins = Find<PlayerSkinManager>();
    return skins && skins->IsLending();  // the wait pauses while a lent vehicle runs
}

void SpawnVehicleTimeLimit::RemoveCurrent() {
    // Take already clears the pointer when this spawner is the one provided; the line below covers
    // the case where it is not.
    if (cloneVehicle) cloneVehicle->Take();
    cloneVehicle = nullptr;
}

void SpawnVehicleTimeLimit::Spawn() {
    PlayerSkinManager* skins = Find<PlayerSkinManager>();
    if (!skins) return;
    const SpawnVehicleLimitTimeData& data = skins->spawnVehicleLimitTimeData;
    const std::vector<SpawnVehicleLimitTimeCfg>* rolls = &data.rollsNoVehicle;
    // The table depends on what the player rides now; without a ridden vehicle the first choice
    // stands.
    if (QualityType ridden; skins->RiddenQuality(ridden)) {
        if (ridden == QualityType::Common)
            rolls = &data.rollsCommonVehicle;
        else if (ridden == QualityType::Rare)
            rolls = &data.rollsRareVehicle;
        else
            rolls = nullptr;  // nothing beats a legend
    }
    if (!rolls || rolls->empty()) {
        RemoveCurrent();
        return;
    }
    const QualityType quality = DrawVehicleQuality(*rolls, world()->random());
    // Holds indexes into AllVehiclesStats, which also serve as the vehicle ids. The list is a
    // member, so its memory is used again from spawn to spawn.
    std::vector<int>& ids = idsScratch_;
    ids.clear();
    for (size_t i = 0; i < skins->AllVehiclesStats.size(); ++i)
        if (skins->AllVehiclesStats[i].quality == quality) ids.push_back(static_cast<int>(i));
    if (ids.empty()) return;  // the pick-up on the floor stays
    engine::Transform* place = NearestSpawnPlace(listSpawnPos, PlayerPosition(*this));
    if (!place) return;
    // The old pick-up goes only now that a quality with vehicles and a place are known, so the
    // returns above leave it lying there.
    RemoveCurrent();
    engine::Object* o = ObjectPoolManager::Spawn(*world(), skins->vehicleLimitTimeTemplate, place->position(),
                                                 kTimedSpawnUpright, nullptr);
    if (!o) return;
    // Spawned without a parent at a world position; true keeps that position as it moves under the
    // spawner.
    o->transform.SetParent(&transform(), true);
    cloneVehicle = o->GetComponent<VehicleTimeLimit>();
    if (!cloneVehicle) return;
    cloneVehicle->rideDuration = GameTuning::Of(context()).VehicleTimeLimitTimeDuration;
    const int id = ids[static_cast<size_t>(world()->random().Range(0, static_cast<int>(ids.size())))];
    cloneVehicle->ShowVehicle(id, skins->AllVehiclesStats[static_cast<size_t>(id)]);
}

// --- the money spawner

SpawnMoneyTime::SpawnMoneyTime()
    : TimedSpawner(GlobalStat::MoneyTimeLimitTimeSpawnStart, GlobalStat::MoneyTimeLimitTimeSpawn) {}

void SpawnMoneyTime::Fields(engine::FieldVisitor& v) {
    v("MoneyItemTemplate", MoneyItemTemplate);
    v("listSpawnPos", listSpawnPos);
}

void SpawnMoneyTime::Awake() {
    if (!context()->Get<SpawnMoneyTime>()) context()->Provide(this);
}

void SpawnMoneyTime::OnDestroy() {
    context()->Withdraw(this);
}

void SpawnMoneyTime::RemoveCurrent() {
    if (cloneMoney) cloneMoney->Take();
    cloneMoney = nullptr;
}

void SpawnMoneyTime::Spawn() {
    engine::Transform* place = NearestSpawnPlace(listSpawnPos, PlayerPosition(*this));
    // With no place to put a new bag, the old one stays.
    if (!place) return;
    RemoveCurrent();
    engine::Object* o =
        ObjectPoolManager::Spawn(*world(), MoneyItemTemplate, place->position(), kTimedSpawnUpright, nullptr);
    if (!o) return;
    o->transform.SetParent(&transform(), true);
    cloneMoney = o->GetComponent<MoneyTimeLimit>();
}
