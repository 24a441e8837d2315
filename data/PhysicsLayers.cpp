/*
 * Ties each layer index the game uses to its name in the engine, by walking one constant table
 * from first entry to last. The table repeats by hand what the header's constants hold, so a new
 * layer needs an entry in both.
 */
#include "data/PhysicsLayers.h"

#include "engine/core/Layers.h"

void RegisterPhysicsLayers() {
    using namespace PhysicsLayers;
    static constexpr struct {
        int index;
        const char* name;
    } kLayers[] = {
        {kDefault, "Default"},
        {kWater, "Water"},
        {kUI, "UI"},
        {kInteractSpace, "InteractSpace"},
        {kInteractSpacePutDown, "InteractSpacePutDown"},
        {kInteractSpaceWorking, "InteractSpaceWorking"},
        {kMoney, "Money"},
        {kItemPickUp, "ItemPickUp"},
        {kCameraChange, "CameraChange"},
        {kGetMoney, "GetMoney"},
        {kPlayer, "Player"},
        {kBot, "Bot"},
        {kWall, "Wall"},
        {kFloor, "Floor"},
        {kCar, "Car"},
        {kItem, "Item"},
    };
    for (const auto& l : kLayers) engine::Layers::Define(l.index, l.name);
}
