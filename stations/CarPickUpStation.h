#pragma once
// The buying side of a drive-thru car: it takes goods from the station it
// stopped at into the car's carried stack, one flight at a time, and pays the
// station for everything it carries when the pick-up completes.
#include <utility>
#include <vector>

#include "stations/Station.h"

class CarPickUpStation : public Station {
    SS_COMPONENT(CarPickUpStation)
  public:
    using CarryColumn = std::pair<EItemId, std::vector<Item*>>;

    engine::Object* order3D = nullptr;  // the car's order bubble
    Station* location = nullptr;
    bool isGetItem = false;
    float MaximumCarry = 10;
    engine::Transform* ContainerCarry = nullptr;
    std::vector<CarryColumn> CurListItemCarry;  // kinds in insertion order
    float CurrentWeightCarry = 0;
    // What the carried goods are worth, counted as each lands: a box is emptied when it lands.
    int carriedMoney = 0;
    bool PickUpComplete = false;

    void Fields(engine::FieldVisitor& v) override;

    void StartPickUp(Station* from);
    virtual void HandlePickUp(EItemId idOfItem, bool skipWeight);
    void OnCompletePickUp();
    bool IsMaxCarry() const { return CurrentWeightCarry >= MaximumCarry; }
    int CountCarry(EItemId id) const;

  private:
    CarryColumn& ColumnFor(EItemId id);
    engine::Vector3 RowPosition(size_t kind, size_t index, float height) const;
    void LayOutCarry();
    void Landed(Item* item, EItemId kind);
};
