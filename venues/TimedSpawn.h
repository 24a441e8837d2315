#pragma once
// The timed bonus pick-ups: once map 0 reaches funding level 1, a vehicle to
// ride for a while and a bag of money appear near the player every minute.
// Standing on one for a moment asks the UI for its offer (PopupId::TimedOffer,
// `from` = the pick-up); the offer takes it through Take().
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/WorldLabel.h"
#include "player/PlayerSkinManager.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// What a timed pick-up shares: the short stay that opens its offer.
class TimedPickUp : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // The offer took it: it leaves the floor (back to the pool).
    virtual void Take();

  protected:
    void OnDisable() override;

  private:
    engine::Sequence OfferAfterStay();
    engine::SequenceHandle stay_{};
};

// A vehicle waiting on the floor to be ridden for `rideDuration` seconds.
class VehicleTimeLimit : public TimedPickUp {
    SS_COMPONENT(VehicleTimeLimit)
  public:
    engine::Object* model = nullptr;  // the vehicle's body shown on it
    float rideDuration = 30;
    int Id = -1;
    engine::Transform* container = nullptr;
    engine::WorldLabel* label = nullptr;  // how long the ride lasts

    void Fields(engine::FieldVisitor& v) override;
    // Shows vehicle `id` of the table on it, posed as the table says.
    void ShowVehicle(int id, const SkinStat& vehicle);
    void Take() override;
};

// A bag of money waiting on the floor.
class MoneyTimeLimit : public TimedPickUp {
    SS_COMPONENT(MoneyTimeLimit)
  public:
    engine::WorldLabel* label = nullptr;  // what it holds

    void Fields(engine::FieldVisitor& v) override { v("label", label); }
    void Take() override;
    // What it holds on the loaded map: (L + 1) x (L x 250 / 5 + 800) x 2^map.
    int Amount() const;

  protected:
    void Update() override;

  private:
    int shown_ = -1;
};

// The nearest of `places` to `from` (the earlier on a tie); null when there are none.
engine::Transform* NearestSpawnPlace(const std::vector<engine::Transform*>& places,
                                     const engine::Vector3& from);
// A quality drawn from weighted `rolls`: each entry in turn against a draw in [0, what is left]
// (`draw(max)` gives one); Common when none is taken.
using QualityDraw = engine::Function<float(float), 16>;
QualityType DrawVehicleQuality(const std::vector<SpawnVehicleLimitTimeCfg>& rolls, const QualityDraw& draw);
QualityType DrawVehicleQuality(const std::vector<SpawnVehicleLimitTimeCfg>& rolls, engine::Random& random);

// What both timed spawners share: the funding gate, the places to spawn at and the
// wait between placements (the first one shorter).
class TimedSpawner : public engine::Component {
  public:
    std::vector<engine::Transform*> listSpawnPos;
    float timeInterVal = 0;
    bool unlocked = false;

    // Opens or closes the spawner by the timed bonuses' funding gate.
    void CheckUnlock();
    // One placement now.
    virtual void Spawn() = 0;
    virtual void RemoveCurrent() = 0;

  protected:
    TimedSpawner(float firstWait, float wait) : firstWait_(firstWait), wait_(wait) {}
    void Start() override;
    void Update() override;
    // Whether the wait stands still this frame.
    virtual bool Waiting() const { return false; }

  private:
    float firstWait_;
    float wait_;
};

// Places a vehicle pick-up every minute; waits while the player rides a lent vehicle.
class SpawnVehicleTimeLimit : public TimedSpawner {
    SS_COMPONENT(SpawnVehicleTimeLimit)
  public:
    VehicleTimeLimit* cloneVehicle = nullptr;

    SpawnVehicleTimeLimit();
    void Fields(engine::FieldVisitor& v) override;
    // The quality draw, then a vehicle of it at the nearest place.
    void Spawn() override;
    void RemoveCurrent() override;

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool Waiting() const override;

  private:
    std::vector<int> idsScratch_;  // keeps its capacity
};

// Places a money pick-up every minute.
class SpawnMoneyTime : public TimedSpawner {
    SS_COMPONENT(SpawnMoneyTime)
  public:
    std::string MoneyItemTemplate;
    MoneyTimeLimit* cloneMoney = nullptr;

    SpawnMoneyTime();
    void Fields(engine::FieldVisitor& v) override;
    void Spawn() override;
    void RemoveCurrent() override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// Both spawners test their gate again (a funding level was raised).
void CheckTimedSpawnsUnlock(engine::Context& context);
