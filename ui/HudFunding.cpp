/*
 * Shows the funding progress on the HUD's top bar: the level number, the bar and the points that
 * fly into it. A missing label, bar or effect player is tolerated, and a callback that would have
 * waited for it runs at once. atMax_ remembers that the bar shows a word instead of numbers:
 * SetBar and FillBar clear it, SetBarMax sets it and Relabel reads it.
 */
#include "ui/HudFunding.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/StringTable.h"
#include "ui/FillBarWithTextIncrement.h"
#include "ui/HudRewardFx.h"
#include "ui/UIController.h"

void HudFunding::ShowLevel(int level) {
    if (hud_.topBar.TextLevel) hud_.topBar.TextLevel->text = std::to_string(level);
}

void HudFunding::SetBar(int amount, int required) {
    atMax_ = false;
    if (hud_.topBar.fundingText) hud_.topBar.fundingText->SetRaw(amount, required);
}

void HudFunding::SetBarMax() {
    atMax_ = true;
    if (!hud_.topBar.fundingText) return;
    hud_.topBar.fundingText->SetMaxSizeFillBar();
    hud_.topBar.fundingText->SetTextString(
        StringTable::Text(*hud_.topBar.fundingText->world(), "common.max"));
}

void HudFunding::Relabel() {
    // Only the full bar carries a translated word; the "a/b" label is made of numbers.
    if (atMax_) SetBarMax();
}

void HudFunding::FillBar(int from, int to, int required, float seconds, engine::Action done) {
    atMax_ = false;
    // Without a bar nothing would ever arrive, so the callback runs now to let the caller go on.
    if (!hud_.topBar.fundingText) {
        if (done) done();
        return;
    }
    // An empty `done` still replaces the bar's last callback: it would otherwise run again on arrival.
    hud_.topBar.fundingText->SetFX(from, to, required, seconds, std::move(done));
}

void HudFunding::FlyPoints(const std::string& sprite, int amount, const engine::Vector3* fromWorld,
                           engine::Action landed) {
    HudRewardFx* fx = hud_.Find<HudRewardFx>();
    if (!fx) {
        if (landed) landed();
        return;
    }
    // Without a world point the icons start from {0, 0}.
    const engine::Vector2 from2 = fromWorld ? hud_.GetAnchorPoint(*fromWorld) : engine::Vector2{};
    const engine::Vector3 from{from2.x, from2.y, 0};
    const engine::Vector3 to = hud_.topBar.fundingText
                                   ? fx->CanvasPointOf(engine::RectOf(hud_.topBar.fundingText->gameObject()))
                                   : engine::Vector3{};
    // An amount of 0 still sends one icon, so `landed` gets its landing. The first icon pops for
    // 0.4 seconds and then flies for flySpeed, which is the label's delay below.
    fx->CallSequenceSpawnItem(sprite, amount, to, from, std::move(landed));
    // The points gained rise off the bar as the first icon reaches it.
    if (amount > 0)
        fx->SpawnFlyUpItem({}, "+" + std::to_string(amount), to + engine::Vector3(0, -70, 0), {1, 1, 1},
                           0.4f + fx->flySpeed);
}

void HudFunding::LevelRaised(int) {
    // A new level may open a feature's gate, so the buttons are checked again.
    hud_.ReloadButton();
}
