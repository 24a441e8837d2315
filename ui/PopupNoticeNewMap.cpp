#include "ui/PopupNoticeNewMap.h"

#include "foundation/MapManager.h"

void PopupNoticeNewMap::Show(int idMap, const MapConfig& config) {
    IdMap = idMap;
    mapConfig = config;
    logoMap = config.icon;
    txtNameMap = config.name;
    BLBasePopUp::Show();
}

void PopupNoticeNewMap::OnClickGoMap() {
    HideEndTask();
    if (auto* mapManager = Find<MapManager>()) mapManager->LoadMap(IdMap);
}
