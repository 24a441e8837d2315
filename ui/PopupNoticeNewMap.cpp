/*
 * Announces a newly opened map: Show stores the map's id and fills the logo and name before the
 * popup appears, and the button closes the popup, then loads the stored map.
 */
#include "ui/PopupNoticeNewMap.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/StringTable.h"

void PopupNoticeNewMap::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("logoImage", logoImage);
    v("nameText", nameText);
    v("btnGoMap", btnGoMap);
}

void PopupNoticeNewMap::Awake() {
    BLBasePopUp::Awake();
    if (btnGoMap) btnGoMap->onClick.AddListener([this] { OnClickGoMap(); });
}

void PopupNoticeNewMap::Show(int idMap, const MapConfig& config) {
    IdMap = idMap;
    // Keeps its own copy, so the popup doesn't depend on the caller's config living on.
    mapConfig = config;
    logoMap = config.icon;
    txtNameMap = StringTable::Of(*world()).MapName(idMap, config.name);
    if (logoImage) logoImage->sprite = logoMap;
    if (nameText) nameText->text = txtNameMap;
    BLBasePopUp::Show();
}

void PopupNoticeNewMap::OnClickGoMap() {
    HideEndTask();
    if (auto* mapManager = Find<MapManager>()) mapManager->LoadMap(IdMap);
}
