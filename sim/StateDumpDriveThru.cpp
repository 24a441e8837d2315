// The drive-thru's part of the state dump: every car on the map's roads (where it
// is, whether it waits, what it still wants and carries) and every drive-thru
// window (open, level, stock per food, the box being packed, boxes ready, pile).
#include <cmath>

#include "bots/TaskGroupController.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "sim/StateDump.h"
#include "stations/BoxItem.h"
#include "stations/CarPickUpStation.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/StationRegistry.h"
#include "venues/Car.h"
#include "venues/DriveThruStation.h"
#include "venues/RoadController.h"
#include "venues/RoadNodeMover.h"

namespace {

// Rounds each coordinate to two decimals, so 1.2367 is written as 1.24 and tiny float differences
// stay out of the dump.
engine::Json CarPosition(const engine::Vector3& p) {
    auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    return engine::Json::array({round2(p.x), round2(p.y), round2(p.z)});
}

engine::Json ItemName(EItemId id) {
    const char* n = engine::EnumToName(id);
    return n ? engine::Json(n) : engine::Json(static_cast<int>(id));
}

engine::Json CarJson(Car& car) {
    engine::Json c;
    c["position"] = CarPosition(car.transform().position());
    // A car without a mover reports false here and for waitingBehind; the keys are still written.
    c["stopped"] = car.roadMover && car.roadMover->IsStopped;
    c["waitingBehind"] = car.roadMover && car.roadMover->IsObstacleForward;
    // The key exists only while the car has a location, so a reader must test for it.
    if (car.location) c["atStation"] = car.location->transform().Path();
    engine::Json wanted = engine::Json::object();
    for (const Car::Wanted& w : car.listPickUp) wanted[ItemName(w.first).get<std::string>()] = w.second;
    c["wanted"] = std::move(wanted);
    // Counts only items of kind Box; a car with no pickUp reports 0.
    c["carrying"] = car.pickUp ? car.pickUp->CountCarry(EItemId::Box) : 0;
    return c;
}

engine::Json DriveThruJson(DriveThruStation& d) {
    engine::Json j;
    j["path"] = d.transform().Path();
    j["unlocked"] = d.Unlocked;
    // An upgrade control gives its current buff index. Without one, an unlocked window is level 0
    // and a locked one -1.
    j["level"] = d.upgradeControl ? d.upgradeControl->indexCurrentBuff : (d.Unlocked ? 0 : -1);
    engine::Json stock = engine::Json::object();
    // Pool i belongs to input kind i, so the loop stops at the shorter list: three pools and two
    // kinds give two entries.
    for (size_t i = 0; i < d.itemPool.size() && i < d.itemInput.size(); ++i)
        stock[ItemName(d.itemInput[i]).get<std::string>()] = d.itemPool[i].inputItem.size();
    j["stock"] = std::move(stock);
    j["boxPacked"] = d.currentBox ? d.currentBox->packedItems.size() : 0;
    j["boxesReady"] = d.currentOutput.size();
    j["pileMoney"] = d.locationMoney ? d.locationMoney->CurMoney : 0;
    return j;
}

}  // namespace

// Both keys are written even when nothing is found, each then holding an empty array.
void DumpDriveThrus(engine::World& world, engine::Json& out) {
    engine::Json cars = engine::Json::array();
    for (auto& scene : world.scenes())
        for (engine::Transform* root : scene->roots())
            if (RoadController* road = root->gameObject()->GetComponent<RoadController>())
                for (Car* car : road->cars)
                    if (car) cars.push_back(CarJson(*car));
    out["cars"] = std::move(cars);
    engine::Json windows = engine::Json::array();
    // Windows are reached through the areas' station lists, not the scene roots; without a
    // TaskGroupController the array stays empty.
    if (TaskGroupController* areas = world.context().Get<TaskGroupController>())
        for (StationRegistry* area : areas->locationManagerLists) {
            if (!area) continue;
            // The list mixes station kinds: the cast yields null for other kinds and for empty
            // entries, which are skipped.
            for (Station* l : area->ListLocation)
                if (auto* d = dynamic_cast<DriveThruStation*>(l)) windows.push_back(DriveThruJson(*d));
        }
    out["driveThrus"] = std::move(windows);
}
