#pragma once
// The world at a moment, as JSON: balances, funding per map, the loaded
// scenes, every station with its level and stock, every robot with its task
// and position, and the queue at each counter. Headless runs write it with
// --dump-state; tests compare it with the saved game.
#include <vector>

#include "engine/core/Fields.h"

namespace engine {
class World;
}

class StaffController;

engine::Json DumpWorldState(engine::World& world, double seconds);

// The road's cars and each drive-thru with its stock, packed box, boxes ready and pile
// (StateDumpDriveThru.cpp), under "cars" and "driveThrus".
void DumpDriveThrus(engine::World& world, engine::Json& out);

// The staff robots of the loaded map, as their staff rooms list them.
void CollectStaff(const engine::World& world, std::vector<StaffController*>& out);
