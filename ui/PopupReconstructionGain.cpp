/*
 * Previews the next reconstruction level of a map and carries it out on request. Show remembers
 * the map id, reveals the icons up to the next level, blinks that one and fills in its requirement
 * and rewards. The button resets the remembered map, then closes this popup and the world map if
 * it is open.
 */
#include "ui/PopupReconstructionGain.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "ui/WorldMapWidgets.h"

namespace {
// A percentage as written by a designer: 12.5 -> "12.5", 10 -> "10".
std::string Number(float value) {
    char buf[32];
    // %g keeps six significant digits, so 1234567 would come out as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}
}  // namespace

void PopupReconstructionGain::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("icons", icons);
    v("txtLevelRequire", txtLevelRequire);
    v("txtBonusIncome", txtBonusIncome);
    v("txtTalentToken", txtTalentToken);
    v("txtGem", txtGem);
    v("btnReconstruct", btnReconstruct);
    v("popupMap", popupMap);
}

void PopupReconstructionGain::Awake() {
    BLBasePopUp::Awake();
    worldmap::OnClick(btnReconstruct, [this] { OnClickReconstruct(); });
}

void PopupReconstructionGain::Show(int idMap) {
    IdMap = idMap;
    const MapManager* maps = Find<MapManager>();
    const int R = maps ? maps->LevelReconstructGain(idMap) : -1;
    // The blink loops endlessly, so the one from the last opening has to be stopped here or it
    // would go on fading its icon.
    blink_.Kill();
    blinkingIcon = -1;
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::Image* icon = icons[i];
        if (!icon) continue;
        const int n = static_cast<int>(i);
        // R + 1 is the next level: with R = 1, icons 0 to 2 show and icon 2 blinks. With R = -1
        // only icon 0 shows, blinking. If R + 1 is past the last icon, none blinks.
        icon->gameObject()->SetActive(n <= R + 1);
        // A stopped blink can leave the icon half faded.
        icon->color.a = 1;
        if (n != R + 1) continue;
        blinkingIcon = n;
        blink_ = engine::Tween::AlphaTo(*world(), icon->color, 0.3f, 0.5f,
                                        [icon](engine::Color c) { icon->color = c; })
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetUnscaled()
                     .SetTarget(icon);
    }
    const int count = maps ? maps->ReconstructLevelCount(idMap) : 0;
    if (count > 0) {
        const auto& levels = maps->reconstructionGainData.data[static_cast<size_t>(idMap)].data;
        // At the top the last level's figures stay up: with 5 levels and R = 4, min(5, 4) picks
        // index 4. When count is 0 the texts are left unchanged.
        const ReconstructionGainConfig& k = levels[static_cast<size_t>(std::min(R + 1, count - 1))];
        worldmap::SetText(txtLevelRequire, std::to_string(k.levelMaxCanUp));
        worldmap::SetText(txtBonusIncome, "+" + Number(k.bonusIncome) + "%");
        worldmap::SetText(txtTalentToken, std::to_string(k.rewardTalentToken.count));
        worldmap::SetText(txtGem, std::to_string(k.rewardGem.count));
    }
    BLBasePopUp::Show();
}

void PopupReconstructionGain::OnClickReconstruct() {
    if (auto* mapManager = Find<MapManager>()) mapManager->ResetMap(IdMap);
    HideEndTask();
    if (popupMap && popupMap->IsOpen()) popupMap->HideEndTask();
}
