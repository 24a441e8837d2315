#pragma once
// Tells the player a new map is open; its button travels there.
#include <string>

#include "data/MapData.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PopupNoticeNewMap : public BLBasePopUp {
    SS_COMPONENT(PopupNoticeNewMap)
  public:
    int IdMap = 0;
    MapConfig mapConfig;
    // The logo image's sprite and the name label's text.
    std::string logoMap;
    std::string txtNameMap;
    // The layout's widgets (assets/ui/PopupNoticeNewMap.json); each may be missing.
    engine::Image* logoImage = nullptr;
    engine::Text* nameText = nullptr;
    engine::Button* btnGoMap = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void Show(int idMap, const MapConfig& config);
    void OnClickGoMap();

  protected:
    void Awake() override;
};
