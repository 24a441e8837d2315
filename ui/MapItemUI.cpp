/*
 * Fills one map row from MapManager and sends its button press to the PopupMap above it. SetInfo
 * decides between the locked and unlocked look, then shows the idle bar only once the map's
 * funding level reaches the configured requirement.
 */
#include "ui/MapItemUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/StringTable.h"
#include "ui/PopupMap.h"
#include "ui/WorldMapWidgets.h"

void MapItemUI::Fields(engine::FieldVisitor& v) {
    v("IdMap", IdMap);
    v("txtName", txtName);
    v("lockContainer", lockContainer);
    v("unlockContainer", unlockContainer);
    v("txtLevel", txtLevel);
    v("idleBar", idleBar);
    v("idleSlider", idleSlider);
    v("btnSelect", btnSelect);
}

void MapItemUI::Awake() {
    worldmap::OnClick(btnSelect, [this] {
        // IdMap is read at the press, so a row reused through SetInfo selects its current map.
        if (auto* map = gameObject()->GetComponentInParent<PopupMap>()) map->OnClickSelectMap(IdMap);
    });
}

void MapItemUI::SetInfo(int idMap) {
    IdMap = idMap;
    MapManager* maps = Find<MapManager>();
    const MapConfig* cfg = maps ? maps->Config(idMap) : nullptr;
    worldmap::SetText(txtName, cfg ? StringTable::Of(*world()).MapName(idMap, cfg->name) : std::string());
    const bool unlocked = maps && maps->CheckUnlockedMap(idMap);
    worldmap::SetShown(lockContainer, !unlocked);
    worldmap::SetShown(unlockContainer, unlocked);
    // A missing MapManager also counts as locked, so past this return maps is not null.
    if (!unlocked) {
        worldmap::SetShown(idleBar, false);
        return;
    }
    const int level = maps->GetCurrentFundingLevel(idMap);
    worldmap::SetText(txtLevel, std::to_string(level));
    // Runs before GetMoneyIdle below, so the slider shows the amount as it stands after this call.
    maps->HandleIdleEarningMap(idMap);
    const bool idle = cfg && level >= cfg->LevelRequireUnlockIdleEarning;
    worldmap::SetShown(idleBar, idle);
    if (!idle || !idleSlider) return;
    const int cap = maps->GetMaxStorage(idMap);
    const int amount = maps->GetMoneyIdle(idMap);
    // An amount of 50 with a cap of 200 gives 0.25; a cap of zero gives an empty bar instead of a
    // division by zero.
    idleSlider->SetValue(
        cap > 0 ? std::clamp(static_cast<float>(amount) / static_cast<float>(cap), 0.0f, 1.0f) : 0.0f);
}
