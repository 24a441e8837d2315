#pragma once
// The sales counter. Staff and the player stock its pools with finished goods;
// the customer at the head of a queue buys from the pools one item at a time,
// each sale blocking the next for the checkout time. Without a hired cashier it
// sells only while the player stands at its serving spot; a counter may hire its
// cashier with an upgrade (`cashierFromLevel`), so a busy venue keeps selling
// while the player works elsewhere. Over every empty pool
// whose goods a kitchen of the area makes it raises a wanted-goods marker.
#include <vector>

#include "engine/core/Sequence.h"
#include "foundation/GlobalStat.h"
#include "stations/Station.h"
#include "stations/WantedGoodsMarkers.h"

class NotifyItemPool;

namespace engine {
class Animator;
}

class CashierStation : public Station {
    SS_COMPONENT(CashierStation)
  public:
    bool playerAtServingSpot = false;
    engine::Animator* cashierPerson = nullptr;
    Station* doorStation = nullptr;
    WantedGoodsMarkers wantedGoods;
    float countTime = 0;
    // Customers this counter lets queue at once; a crowded map may raise it.
    int maxCustomersQueued = GlobalStat::MaxCountCustomerInCashier;
    // The counter's level from which its cashier works there (the model shows); -1: the
    // model's own state decides.
    int cashierFromLevel = -1;

    void Fields(engine::FieldVisitor& v) override;

    void PayMoney(int money, engine::Transform* SpawnPos) override;
    bool CanGetItem(UnitType caller) override;
    bool CanGetItem(EItemId idOfItem) override;
    Item* GetItemOutput(UnitType unitType, EItemId idOfItem) override;
    bool CanMoveTo(Carrier* bot) override;
    bool CanMoveTo(UnitType unitType) override;

    // True while a cashier model is hired (its object active).
    bool HasCashier() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void ShowCashierByLevel();
};

// The counter's serving spot: a trigger on layer "Player" that tells the
// counter when the player stands there.
class CashierServingSpot : public engine::Component {
    SS_COMPONENT(CashierServingSpot)
  public:
    CashierStation* cashier = nullptr;

    void Fields(engine::FieldVisitor& v) override { v("cashier", cashier); }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
