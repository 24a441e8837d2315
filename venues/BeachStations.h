#pragma once
// The beach's own stations: the sea customers swim in, the sand castles they
// build, the lounge chairs they rent at the beach desk, and the desk itself.
#include <vector>

#include "engine/core/Sequence.h"
#include "stations/DiningTableStation.h"
#include "stations/Station.h"

class UIOrder3D;

// The sea. A swimmer sets off from one of its places at random; whatever is put
// down in it (a swim ring after a swim) lies loose where it fell, a few metres about
// the sea's centre, until someone picks it up again. What lies there is its first pool.
class BeachSea : public Station {
    SS_COMPONENT(BeachSea)
  public:
    static constexpr float kDropRange = 5;

    void Fields(engine::FieldVisitor& v) override { Station::Fields(v); }

    engine::Transform* GetPositionMoveInCustomer(Carrier* bot) override;
    bool IsRefillable(EItemId) override { return true; }
    void AddItem(Item* item) override;
    engine::Vector3 GetInputItemLocation(Item* item) override;

  protected:
    void Awake() override;
};

// The swim-ring stand: rents the rings stacked on it one at a time. Swimmers leave their
// rings loose in the sea; once more than `ringsBeforeCollect` lie there, one staff job
// picks every one of them up and brings them back.
class SwimRingStation : public Station {
    SS_COMPONENT(SwimRingStation)
  public:
    static constexpr float kSlideTime = 0.2f;

    BeachSea* sea = nullptr;
    int ringsBeforeCollect = 2;
    std::vector<Item*> swimRings;  // every ring it owns, wherever it is now
    JobHandle collectJob;

    void Fields(engine::FieldVisitor& v) override;

    void Unlock() override;
    Item* GetItemOutput(UnitType unitType, EItemId idOfItem) override;
    bool CanGetItem(EItemId itemId) override;
    using Station::CanGetItem;
    void AddItem(Item* item) override;
    void OnJobEnded(JobHandle job) override;
    // Takes rings from the registry until it owns `baseCapacity`.
    void SpawnMoreRings();
    // Its rings lying loose (left in the sea after a swim), landed.
    void LyingRings(std::vector<Item*>& out);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Item* NextRing() const;
    void StackRings(float seconds);
    std::vector<Item*> lying_;  // scratch
};

// A sand castle. Every customer who starts building here is done 3 s after its own
// start; the castle stands while builders keep coming and falls 5 s after the last start.
class SandCastle : public Station {
    SS_COMPONENT(SandCastle)
  public:
    static constexpr float kBuildTime = 3;
    static constexpr float kCollapseTime = 5;

    engine::Object* builtModel = nullptr;  // the castle itself, shown while it stands
    bool isBuilt = false;

    void Fields(engine::FieldVisitor& v) override;

    void CallBackWorking(Carrier* bot) override;
    AnimBot GetAnimBot() override { return AnimBot::BuildSandCastle; }

  protected:
    void Start() override;

  private:
    engine::Sequence Build(Carrier* bot);
    engine::Sequence Decay();
    void ShowBuilt(bool built);
    engine::SequenceHandle decay_;
};

// A lounge chair, rented at the beach desk. Once every place holds a customer lying
// down the stay begins; a draw above `RateOrderDrink` ends it after the short rest.
// Any other draw orders a drink for each place from a drinks counter (or a kitchen)
// of the area that makes one of `itemInput`: staff are sent to carry them, the player
// may too, and the stay ends once they are served and paid for. With nothing open to
// make them, or no drink within `MaxWaitForDrink`, it ends after the longer wait unpaid
// (a stay always ends, so no chair is held for ever). The customers get up, and the
// chair keeps a piece of litter that closes it until the player or a staff robot has
// taken it to a bin, as at a dining table; an upgrade cleans the chair at once.
class LoungeChair : public DiningTableStation {
    SS_COMPONENT(LoungeChair)
  public:
    struct OrderLine {
        EItemId item;
        int wanted;  // still to come
    };

    int RateOrderDrink = 60;     // 0-99: a draw above it ends the stay at once
    float MaxTimeBotRest = 3;    // the rest every stay has
    float MaxStayTime = 12;      // the longer stay when nothing can be ordered
    float MaxWaitForDrink = 40;  // an order not served by then is given up
    int drinkPrice = 8;          // paid per item served
    UIOrder3D* orderBubble = nullptr;
    std::vector<OrderLine> ordersWanted;  // the open order, kind by kind
    JobHandle drinkOrderTask;             // staff carrying the open order
    int staysEnded = 0;                   // since the map loaded, for reports and tests
    int ordersServed = 0;                 // likewise

    void Fields(engine::FieldVisitor& v) override;

    // Whether a draw (0-99) ends the stay after the short rest alone.
    static bool EndsStayAtOnce(int draw, int rateOrderDrink) { return draw > rateOrderDrink; }

    bool CanMoveTo(Carrier* bot) override;
    using Station::CanMoveTo;
    void CallBackWorking(Carrier* bot) override;
    AnimBot GetAnimBot() override { return levelVisual == 0 ? AnimBot::LieDown : AnimBot::LieDown2; }
    bool IsRefillable(EItemId id) override { return Wanted(id) > 0; }
    int GetAmountNeeded(EItemId id) override { return Wanted(id); }
    void AddItem(Item* item) override;
    void OnJobEnded(JobHandle job) override;
    int Wanted(EItemId id) const;
    int WantedTotal() const;
    // The station of this area that makes `id` now (a drinks counter first); null when none is open.
    Station* SourceOf(EItemId id) const;
    // Ends the clean-up at once: the litter goes, the chair opens again.
    void AutoCleanWhenUpgrade();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Sequence Stay();
    // Orders one of the kinds an open station makes for every place; false when none does.
    bool PlaceOrder();
    void ShowOrder();
    void DropOrder();
    engine::SequenceHandle stay_;
    int levelSeen_ = -1;  // the upgrade level last seen, to clean up when it rises
};

// A drinks table by the bar: customers sit down and are brought what they order from
// the drinks counter, as on a lounge chair whose every stay orders.
class BeachDrinksTable : public LoungeChair {
    SS_COMPONENT(BeachDrinksTable)
  public:
    BeachDrinksTable() { RateOrderDrink = 99; }
    AnimBot GetAnimBot() override { return AnimBot::SitDown; }
    // Nobody sits down to order while nothing on the beach makes what the table serves.
    bool CanMoveTo(Carrier* bot) override;
    using Station::CanMoveTo;
};

// The beach bar and its dance floor. A dancer takes a random place and dances at a
// spot within `MaxRangeDanceZone` of it; arriving there counts as its turn (every
// dancer is "first in line"), and the floor takes `MaxCountCustomer` dancers at most.
class BeachBar : public Station {
    SS_COMPONENT(BeachBar)
  public:
    int MaxCountCustomer = 15;
    float MaxRangeDanceZone = 2.5f;

    void Fields(engine::FieldVisitor& v) override;

    bool CanMoveTo(Carrier* bot) override;
    bool CanMoveTo(UnitType unitType) override;
    InputLocation* GetInputLocationCustomer(Carrier* customer, engine::Vector3& destination) override;
    using Station::GetInputLocationCustomer;
    bool CheckReachedInputLocationCustomer(Carrier* bot) override;
    void CallBackMove(Carrier* bot) override;
    int DancerCount() const;

  private:
    struct Spot {
        Carrier* bot;
        InputLocation* place;
        engine::Vector3 at;
    };
    std::vector<Spot> spots_;  // where each dancer on the floor dances
};

// The beach desk where lounge chairs are paid for. Customers queue here up to
// `MaxCountCustomer` over all its places; staff and the player always may come.
class BeachDesk : public Station {
    SS_COMPONENT(BeachDesk)
  public:
    int MaxCountCustomer = 5;

    void Fields(engine::FieldVisitor& v) override;

    bool CanMoveTo(Carrier* bot) override;
    bool CanMoveTo(UnitType unitType) override;

  private:
    bool HasRoomForCustomer() const;
};
