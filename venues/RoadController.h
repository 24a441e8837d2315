#pragma once
// Sends cars down the map's roads: every few seconds, while fewer than the most
// cars allowed are out, a car with a random body and paint starts at the
// beginning of a road whose drive-thru is open, with an order sized by the
// map's funding level from the drive-thru order table. Cars that reach the end
// of their road go back to the pool.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class Car;
class DriveThruStation;
class RoadNode;
struct MapOrderItemCfgStr;

struct RoadStruct {
    RoadNode* nodeStart = nullptr;
    DriveThruStation* driveThru = nullptr;
    void Fields(engine::FieldVisitor& v);
};

class RoadController : public engine::Component {
    SS_COMPONENT(RoadController)
  public:
    std::string carTemplate;  // unused: cars come from the template registry
    int MaxCarCount = 5;
    float CarSpawnInterval = 2;
    float timeInterval = 0;
    std::vector<Car*> cars;
    std::vector<RoadStruct> roads;
    int indexRoad = 0;

    void Fields(engine::FieldVisitor& v) override;

    // A car reached the end of its road.
    void CarComplete(Car* car);
    // How many boxes the next car orders at the loaded map's funding level; 0 without a table.
    int DrawOrderCount();
    // The order range of `orders` at funding level `level`: the first row up to it, else the last.
    static std::array<int, 2> OrderCountRange(const MapOrderItemCfgStr& orders, int level);

  protected:
    void Awake() override;
    void Update() override;

  private:
    Car* SpawnCar(const RoadStruct& road);
    // A car still stands within its look-ahead of the road's start: a new one would land on it.
    bool StartBlocked(const RoadNode& start) const;
};
