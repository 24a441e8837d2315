#pragma once
// The base of every interactive station. Holds what all stations share (input
// pools, output stack, standing points, unlock state, money pile, the numbers
// upgrades change) and the virtual operations through which the player, the
// robots, the registry and the upgrades use any station. The base behaviour is
// a plain station: takes its input kinds up to a capacity, hands out the top of
// its output stack, lets anyone come.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "stations/InputLocation.h"
#include "stations/Item.h"
#include "stations/JobBoard.h"
#include "stations/LocationItemPool.h"

class Carrier;
class MoneyPile;
class StationRegistry;
struct PayoutTerms;
class LocationUpgradeControl;

namespace engine {
class Collider;
}

class Station : public engine::Component {
    SS_COMPONENT(Station)
  public:
    bool AutoUnlock = false;
    float profitMultiplier = 1;
    float timeToProcess = 0;
    LocationUpgradeControl* upgradeControl = nullptr;
    std::vector<LocationItemPool> itemPool;
    EItemId itemOutput = EItemId::None;
    int locationId = -1;
    std::vector<EItemId> itemInput;
    std::vector<Item*> currentOutput;
    std::vector<InputLocation*> inputLocationsStaff;
    std::vector<InputLocation*> inputLocationsCustomer;
    int capacityItemInput = 0;
    int capacityItemOutput = 0;
    int baseCapacity = 0;
    std::vector<engine::Transform*> placeForOutputGameObj;
    engine::Object* parentOfVisualObj = nullptr;
    int levelVisual = 0;
    int idArea = 0;
    StationType typeLocation = StationType::None;
    float SpacingBot = 2;
    bool openWhileLocked = false;
    MoneyPile* locationMoney = nullptr;
    bool Unlocked = false;
    float timeScale = 0.35f;

    void Fields(engine::FieldVisitor& v) override;

    // The station whose zone this is: zones sit two levels below the station.
    static Station* FromZone(const engine::Collider* zone);

    // --- virtual operations, in slot order (1, 2 and 30 are Awake, Start and Update).
    virtual void PayMoney(int money, engine::Transform* SpawnPos);
    virtual engine::Vector3 GetInputLocationStaff();
    virtual InputLocation* GetInputLocationStaff(Carrier* staff, int moveInput, engine::Vector3& destination);
    virtual engine::Vector3 GetInputLocationCustomer();
    virtual InputLocation* GetInputLocationCustomer(Carrier* customer, engine::Vector3& destination);
    virtual engine::Transform* GetPositionMoveInStaff(Carrier* bot);
    virtual engine::Transform* GetPositionMoveOutStaff(Carrier* bot);
    virtual engine::Transform* GetPositionMoveInCustomer(Carrier* bot);
    virtual engine::Transform* GetPositionMoveOutCustomer(Carrier* bot);
    virtual engine::Transform* GetTransformInputLocationStaff(Carrier* bot);
    virtual engine::Transform* GetTransformInputLocationCustomer(Carrier* bot);
    virtual bool CheckReachedInputLocationStaff(Carrier* bot);
    virtual bool CheckReachedInputLocationCustomer(Carrier* bot);
    virtual bool IsRefillable(EItemId id);
    virtual int GetAmountNeeded(EItemId id);
    virtual void AddItem(Item* itemMove);
    virtual void AddItemOutput(Item* item);
    virtual engine::Vector3 GetInputItemLocation(Item* item);
    virtual engine::Vector3 GetOutputItemPosition(Item* item);
    virtual void CallBackMove(Carrier* myBot);
    virtual void CallBackWorking(Carrier*) {}
    virtual void CallBackPutDown(Carrier*) {}
    virtual void CallBackPickUp(Carrier*) {}
    virtual bool IsHaveBot(UnitType unitType);
    virtual AnimBot GetAnimBot() { return AnimBot::None; }
    virtual bool CanMoveTo(UnitType) { return true; }
    virtual bool CanMoveTo(Carrier*) { return true; }
    virtual Item* GetItemOutput(UnitType unitType, EItemId idOfItem);
    // One frame of `worker`'s work in the station's working zone.
    virtual void HandleWorking(Carrier&) {}
    virtual bool CanGetItem(EItemId itemId) { return itemId == itemOutput; }
    virtual bool CanGetItem(UnitType) { return itemOutput != EItemId::None; }
    // Whether `taker` may take an item now; by default what its kind may.
    virtual bool CanGetItem(const Carrier& taker);
    // A job this station posted ended (done, given up, or ended by the station itself).
    virtual void OnJobEnded(JobHandle) {}
    virtual void Unlock();
    virtual void Reset() {}

    // The input pool of `id`, or null when the kind is not accepted.
    LocationItemPool* PoolOf(EItemId id);
    // Rebuilds the pools from one anchor per accepted kind (the upgrade controller's first level).
    void BuildItemPools(const std::vector<engine::Transform*>& anchors);
    // The registry of this station's area; null when there is none.
    StationRegistry* AreaRegistry() const;

  protected:
    void Awake() override;
    void Start() override {}
    void Update() override {}
    // A station that goes ends the jobs it posted, so nobody works for it or tells it afterwards.
    void OnDestroy() override;
    // The end of the grow-in: colliders, then the pile's saved money.
    void FinishUnlock();

    // What a payment of `money` here comes to before the station's own bonus and servings.
    PayoutTerms PayoutTermsFor(int money) const;

    // --- jobs: posted to the session's board (an empty handle when there is none)
    JobHandle PostJob(Job job);
    bool IsJobOpen(JobHandle h) const;
    // Ends the job if it is still open (the station did the work itself) and forgets it.
    void EndJob(JobHandle& h);

  private:
    // Standing point for a staff-like bot: its own point, else the last empty one, else any.
    InputLocation* ChooseStandingPoint(std::vector<InputLocation*>& points, Carrier* bot);
    // The first point that holds the bot, else any.
    InputLocation* PointHoldingOrRandom(std::vector<InputLocation*>& points, Carrier* bot);
    InputLocation* JoinQueue(std::vector<InputLocation*>& points, Carrier* bot, engine::Vector3& destination);
};
