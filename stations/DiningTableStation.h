#pragma once
// A dining table. Customers sit at its seats (its customer standing points),
// put their food on it, and once every seat holds a seated customer the food
// is eaten item by item; the meal pays the map's tip once per item eaten and
// leaves one piece of litter, which keeps the table closed until it is taken
// to a bin (by the player in 2 s of standing there, or by a cleaning robot).
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "stations/Station.h"

class DiningTableStation : public Station {
    SS_COMPONENT(DiningTableStation)
  public:
    using FoodColumn = std::pair<EItemId, std::vector<Item*>>;

    JobHandle deliverOutputTask;  // the open cleaning job
    int totalFood = 0;
    engine::SequenceHandle eatingSequence;
    engine::Object* NeedCleanUI = nullptr;
    engine::Object* spriteProgress = nullptr;  // the cleaning ring
    float progressArc = 0;                     // the ring's "_Arc1", degrees
    float TimeInterval = 0;
    engine::Transform* foodPlaceStart = nullptr;
    std::vector<FoodColumn> foodOnTable;  // kinds in insertion order
    engine::Object* tableCleanFx = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void PayMoney(int money, engine::Transform* SpawnPos) override;
    bool CanMoveTo(Carrier* bot) override;
    InputLocation* GetInputLocationCustomer(Carrier* customer, engine::Vector3& destination) override;
    using Station::GetInputLocationCustomer;
    bool IsRefillable(EItemId) override { return true; }
    void AddItem(Item* item) override;
    engine::Vector3 GetInputItemLocation(Item* item) override;
    engine::Vector3 GetOutputItemPosition(Item* item) override;
    void CallBackWorking(Carrier* bot) override;
    bool CanGetItem(UnitType caller) override;
    // The player holding anything but litter cannot clean.
    bool CanGetItem(const Carrier& taker) override;
    using Station::CanGetItem;
    Item* GetItemOutput(UnitType unitType, EItemId idOfItem) override;
    void OnJobEnded(JobHandle job) override;
    void DisableFx();

    // Posts the cleaning task while litter lies here and none is open.
    void CreateTaskClean();
    int FoodCount() const;

  protected:
    void Update() override;
    void OnDestroy() override;

    // Every seat holds a bot that is working there (a seat may hold a queue).
    bool EveryoneSeated() const;
    // One piece of litter into the output: the seats close until it is taken away.
    void SpawnLitter();

  private:
    engine::Sequence EatItems();
    void LayOutFood();
    engine::Vector3 FoodPosition(size_t kind, size_t index, float height) const;
    void FinishEating(Item* item);

    Item* eating_ = nullptr;                        // the item being eaten right now
    std::vector<std::vector<Item*>> spareColumns_;  // eaten columns' emptied lists, for the next meals
};
