/*
 * Shows the level that opens a zone, in the player's language, in a bubble that pops up.
 * UpdateData stores the level and ShowTexts builds both labels from it, so a language change can
 * rebuild them without a new call.
 */
#include "stations/ExpandZoneBubble.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/StringTable.h"

void ExpandZoneBubble::Fields(engine::FieldVisitor& v) {
    v("textLevel", textLevel);
    v("textDesc", textDesc);
    v("myScale", myScale);
}

void ExpandZoneBubble::Awake() {
    StringTable& strings = StringTable::Of(*world());
    languageWatch_.Connect(*context(), strings, strings.languageChanged, [this] { ShowTexts(); });
}

void ExpandZoneBubble::OnDestroy() {
    // The watch calls back into this component, so it must end with it.
    languageWatch_.Reset();
}

void ExpandZoneBubble::ShowTexts() {
    const std::string n = std::to_string(level_);
    if (textLevel) textLevel->text = n;
    if (textDesc) textDesc->text = StringTable::Of(*world()).Format("slot.reachLevelToUnlock", {n});
}

void ExpandZoneBubble::UpdateData(int level) {
    level_ = level;
    ShowTexts();
    gameObject()->SetActive(true);
    // Starting from zero replays the pop on each update; OutBack overshoots myScale briefly before
    // settling.
    transform().SetLocalScale(engine::Vector3(0));
    engine::Tween::Scale(transform(), myScale, 0.2f).SetEase(engine::EaseType::OutBack);
}

void ExpandZoneBubble::Hide() {
    gameObject()->SetActive(false);
}
