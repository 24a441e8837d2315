/*
 * Shows a zone's required level in a bubble with fixed English text, written once per UpdateData
 * call, and hides it on request.
 */
#include "stations/ExpandZoneBuble.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tween.h"

void ExpandZoneBuble::Fields(engine::FieldVisitor& v) {
    v("textLevel", textLevel);
    v("textDesc", textDesc);
    v("myscale", myscale);
}

void ExpandZoneBuble::UpdateData(int level) {
    const std::string n = std::to_string(level);
    if (textLevel) textLevel->text = n;
    if (textDesc) textDesc->text = "Reach funding level " + n + " to Unlock";
    gameObject()->SetActive(true);
    // The scale restarts at zero, so a bubble that is already visible pops up again on each
    // update.
    transform().SetLocalScale(engine::Vector3(0));
    engine::Tween::Scale(transform(), myscale, 0.2f).SetEase(engine::EaseType::OutBack);
}

void ExpandZoneBuble::Hide() { gameObject()->SetActive(false); }
