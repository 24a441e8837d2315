#pragma once
// Start-up: the persistent base scene's managers, created in start-up order.
#include <string>

#include "engine/core/Fields.h"

namespace engine {
class World;
}

// What the base scene is made with; read from <assetRoot>/data/BaseScene.json.
struct BaseSceneSettings {
    int InitialMoney = 100;
    float loadTime = 2;
    std::string mapData = "MapData";
    std::string reconstructionGainData = "ReconstructionGainData";
    std::string mapOrderItemData = "MapOrderItemData";
    std::string mapOrderItemDataDriveThru = "MapOrderItemDataDriveThru";
    std::string taskCustomerData = "TaskCustomerDataFastFood";
    std::vector<int> mapTotalGroup;
    std::string notifyItemPoolTemplate;  // the prefab a counter raises to say which goods it wants

    void Fields(engine::FieldVisitor& v) {
        v.Required("InitialMoney", InitialMoney);
        v("loadTime", loadTime);
        v("mapData", mapData);
        v("reconstructionGainData", reconstructionGainData);
        v("mapOrderItemData", mapOrderItemData);
        v("mapOrderItemDataDriveThru", mapOrderItemDataDriveThru);
        v("taskCustomerData", taskCustomerData);
        v("mapTotalGroup", mapTotalGroup);
        v("notifyItemPoolTemplate", notifyItemPoolTemplate);
    }
};

// Registers every game folder's components for scene files.
void RegisterGameComponents();

// Reads the settings file; defaults (and the error, logged) when it is missing or malformed.
BaseSceneSettings LoadBaseSceneSettings(const engine::World& world);

// Builds the base scene's managers and wakes them in start-up order: scene
// control, the pool, the currencies, the feature gates, the HUD, then the map
// list (which unlocks map 0 on the very first start, granting its rewards).
void BuildBaseScene(engine::World& world, const BaseSceneSettings& settings);
void BuildBaseScene(engine::World& world);
