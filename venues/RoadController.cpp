/*
 * Starts cars on the roads and takes them back at the end. Update counts down to the next car,
 * picks a road and, if its window is open and its start is free, has SpawnCar fetch and place a
 * car, then gives it the order that DrawOrderCount sized. The list of cars is shared: it limits
 * how many are out, StartBlocked measures against it, and CarComplete takes a car off it.
 */
#include "venues/RoadController.h"

#include <algorithm>

#include "data/MapOrderItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/LoadedMap.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "stations/CarPickUpStation.h"
#include "stations/PrefabRegistry.h"
#include "venues/Car.h"
#include "venues/CarBody.h"
#include "venues/DriveThruStation.h"
#include "venues/RoadNode.h"
#include "venues/RoadNodeMover.h"

void RoadStruct::Fields(engine::FieldVisitor& v) {
    v("nodeStart", nodeStart);
    v("driveThru", driveThru);
}

void RoadController::Fields(engine::FieldVisitor& v) {
    v("carTemplate", carTemplate);
    v("MaxCarCount", MaxCarCount);
    v("CarSpawnInterval", CarSpawnInterval);
    v("roads", roads);
    v("indexRoad", indexRoad);
}

void RoadController::Awake() {
    timeInterval = CarSpawnInterval;
}

void RoadController::Update() {
    if (timeInterval > 0) timeInterval -= world()->time().deltaTime;
    if (roads.empty()) return;
    // A fresh pick every frame; a single road needs no draw.
    indexRoad = roads.size() > 1 ? world()->random().Range(0, static_cast<int>(roads.size())) : 0;
    const RoadStruct& road = roads[static_cast<size_t>(indexRoad)];
    // A closed road costs nothing but this frame: the timer stays run out and the next frame picks
    // again.
    if (!road.driveThru || !road.driveThru->Unlocked || !road.nodeStart) return;
    if (static_cast<int>(cars.size()) >= MaxCarCount || timeInterval > 0) return;
    if (StartBlocked(*road.nodeStart)) return;
    // Set before the spawn, so a failed one also waits a full interval instead of being tried
    // again every frame.
    timeInterval = CarSpawnInterval;
    Car* car = SpawnCar(road);
    if (!car) return;
    car->listPickUp.assign(1, {road.driveThru->itemOutput, DrawOrderCount()});
    car->idOfBox = road.driveThru->idOfBox;
    // Comes last, once the goods, the count and the box id are on the car.
    car->CreateOrder();
}

bool RoadController::StartBlocked(const RoadNode& start) const {
    const engine::Vector3 at = start.transform().position();
    for (const Car* c : cars) {
        if (!c) continue;
        // The reach is that of the car standing there, not of the new one; a car without a mover
        // has reach 0 and blocks nothing.
        const float reach = c->roadMover ? c->roadMover->queueLookAhead : 0.0f;
        if (glm::distance(c->transform().position(), at) < reach) return true;
    }
    return false;
}

Car* RoadController::SpawnCar(const RoadStruct& road) {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    engine::Object* o = templates ? templates->GetCar() : nullptr;
    Car* car = o ? o->GetComponent<Car>() : nullptr;
    if (!car) {
        // An object without a Car goes straight back to the pool, as nothing here would keep track
        // of it.
        if (o) ObjectPoolManager::Unspawn(o);
        return nullptr;
    }
    car->ResetForRoad();
    o->transform.SetParent(&transform(), true);
    o->transform.SetPosition(road.nodeStart->transform().position());
    o->transform.SetRotation(engine::Quaternion(1, 0, 0, 0));
    car->body = o->GetComponentInChildren<CarBody>();
    if (car->body) car->body->RandomMaterial();
    if (car->roadMover) {
        // The car already stands on the node it aims at, so its first Move goes on to the node
        // after it.
        car->roadMover->currentNode = road.nodeStart;
        car->roadMover->StartMove();
    }
    car->roadController = this;
    cars.push_back(car);
    return car;
}

std::array<int, 2> RoadController::OrderCountRange(const MapOrderItemCfgStr& orders, int level) {
    if (orders.fundingLevelOrders.empty()) return {0, 0};
    // The first row at or above the level wins, so rows must be in rising order. With rows for 5,
    // 10 and 20, level 7 takes the row for 10, and level 25 the last one.
    for (const FundingLevelOrder& f : orders.fundingLevelOrders)
        if (f.level >= level) return f.orderCount;
    return orders.fundingLevelOrders.back().orderCount;
}

int RoadController::DrawOrderCount() {
    const MapManager* maps = Find<MapManager>();
    if (!maps) return 0;
    const int map = LoadedMapIndex(*context());
    const std::vector<MapOrderItemCfgStr>& tables = maps->mapOrderItemDataDriveThru.mapOrderItemCfgStrings;
    if (map < 0 || map >= static_cast<int>(tables.size())) return 0;
    const std::array<int, 2> range =
        OrderCountRange(tables[static_cast<size_t>(map)], maps->GetCurrentFundingLevel(map));
    // The upper end is not drawn, just as with the road index: {2, 5} gives 2, 3 or 4. A negative
    // draw becomes 0.
    return std::max(0, world()->random().Range(range[0], range[1]));
}

void RoadController::CarComplete(Car* car) {
    // Off the list before it goes to the pool, so a pooled car neither counts towards the limit
    // nor blocks a start.
    cars.erase(std::remove(cars.begin(), cars.end(), car), cars.end());
    if (car) ObjectPoolManager::Unspawn(car->gameObject());
}
