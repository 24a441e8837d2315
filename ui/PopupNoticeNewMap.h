#pragma once
// Tells the player a new map is open; its button travels there.
#include <string>

#include "data/MapData.h"
#include "ui/BLBasePopUp.h"

class PopupNoticeNewMap : public BLBasePopUp {
    SS_COMPONENT(PopupNoticeNewMap)
  public:
    int IdMap = 0;
    MapConfig mapConfig;
    // The logo image's sprite and the name label's text.
    std::string logoMap;
    std::string txtNameMap;

    void Show(int idMap, const MapConfig& config);
    void OnClickGoMap();
};
