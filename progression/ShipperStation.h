#pragma once
// The shipper: a courier who comes to the map's stand now and then, asks for a
// bundle of the foods the map can cook, and waits a limited time. The stand is
// the station (its drop zone takes the goods as any station's put-down zone
// does); the courier is its child that walks in and out. A completed order is
// paid at once (money as still in flight, so the HUD shows it when the claim
// lands) before the completion popup opens, so a kill or Back loses nothing.
//
// The HUD reads the open order from here (time left, what is still wanted) and
// hears `reminderDue` when the courier has been off screen long enough; the
// order and completion popups are asked for on the request board.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "progression/ProgressionData.h"
#include "progression/ShipperRules.h"
#include "stations/Station.h"

class PlayerController;
class UIOrder3D;

namespace engine {
class Animator;
class NavAgent;
class Object;
}  // namespace engine

// One food of the order and the count wanted.
struct ShipperOrderLine {
    EItemId food = EItemId::None;
    int count = 0;
};

class ShipperStation : public Station {
    SS_COMPONENT(ShipperStation)
  public:
    enum class Phase { Absent, Arriving, Ordering, Open, Leaving };

    // --- the scene
    engine::Object* courier = nullptr;
    engine::Animator* anim = nullptr;  // "Walking", "Carrying"
    UIOrder3D* order3D = nullptr;
    engine::NavAgent* aIPath = nullptr;
    float Speed = 3;
    engine::Transform* SpawnPos = nullptr;
    engine::Transform* WaitPos = nullptr;
    engine::Object* interactShow = nullptr;  // the drop zone's highlight, on while an order is open
    std::vector<GemMileStone> gemRewardStar;

    // --- the order
    std::vector<ShipperOrderLine> listPickUp;  // in the order the foods were drawn
    ShipperFundingData currentData;
    std::vector<EItemId> idOfFoodAvailable;
    float timeLeft = 0;
    bool ordered = false;
    float delayShowPopupCount = 0;
    float countTimeShipper = 0;  // the cool-down until the next courier
    int amountToClaim = 0;       // the order's base reward
    int orderNumber = 0;         // counts orders placed in this map, so a popup can tell a new one
    ShipperReward reward;        // what the last completed order paid

    // Raised when the courier has been off screen long enough: the HUD shows what is still wanted.
    engine::Signal<> reminderDue;

    void Fields(engine::FieldVisitor& v) override;

    Phase phase() const { return phase_; }
    // An order is placed, its time runs and it is not complete yet.
    bool OrderOpen() const { return phase_ == Phase::Open && ordered && timeLeft > 0 && !complete_; }
    bool OrderComplete() const { return complete_; }
    float ExistTime() const;
    int Wanted(EItemId food) const;
    int getItemCount(EItemId food) const;
    // Each ordered food not yet complete, with the count still missing.
    void GetRemainAmount(std::vector<ShipperOrderLine>& out) const;
    // The courier's bubble shows or hides (the order popup hides it while it is open).
    void ShowBubble(bool on);

    // Brings the courier in (the cool-down ran out).
    void Instantiate();

    bool IsRefillable(EItemId id) override;
    int GetAmountNeeded(EItemId id) override;
    void AddItem(Item* item) override;
    engine::Vector3 GetInputItemLocation(Item* item) override;
    void OnJobEnded(JobHandle job) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool LevelAllows() const;
    bool CountdownRuns() const;
    void Arrived();
    engine::Sequence MakeOrder();
    engine::Sequence Leave(float wait);
    void CompleteOrder();
    void EndOrder();
    void WalkTo(engine::Transform* target);
    void SetAnim(const char* name, bool on);
    bool CourierOnScreen() const;
    void HandlePopUpNotice(float dt);
    void PostStaffJobs();
    void EndStaffJobs();
    void WatchPlayer();

    Phase phase_ = Phase::Absent;
    bool complete_ = false;
    mutable bool kitchenSeen_ = false;
    engine::SequenceHandle leaving_{};
    std::vector<JobHandle> staffJobs_;  // one per order line
    ContextConnection<PlayerController, Station&, bool> zoneWatch_;
    std::vector<ShipperOrderLine> scratch_;
};
