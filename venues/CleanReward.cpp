/*
 * Plays a floating label that grows, rises and fades, then goes back to the object pool. A label
 * that shows money waits for its caller to pass the amount to Play; the other kind starts itself
 * whenever it is enabled.
 */
#include "venues/CleanReward.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "foundation/ObjectPoolManager.h"

namespace {
constexpr float kStartSize = 0.5f;
}

void EffectMoneyCleanReward::Fields(engine::FieldVisitor& v) {
    v("txt", txt);
    v("timeScale", timeScale);
    v("timeFade", timeFade);
    v("heightPosition", heightPosition);
    v("showsMoney", showsMoney);
}

void EffectMoneyCleanReward::OnEnable() {
    if (!showsMoney) Play(0);
}

void EffectMoneyCleanReward::Awake() {
    if (!txt) txt = GetComponent<engine::WorldLabel>();
}

// A pooled label comes back as its last run left it, raised and transparent, so everything Update
// changes is reset here.
void EffectMoneyCleanReward::Play(int money) {
    transform().SetLocalPosition(engine::Vector3(0));
    elapsed_ = 0;
    playing_ = true;
    if (!txt) return;
    if (showsMoney) {
        txt->text = std::to_string(money);
        txt->icon = "coin";
    }
    txt->color.a = 1;
    txt->textColor.a = 1;
    txt->size = kStartSize;
    txt->offset = engine::Vector3(0);
    txt->visible = true;
}

void EffectMoneyCleanReward::Update() {
    if (!playing_) return;
    elapsed_ += world()->time().deltaTime;
    // Growth takes timeScale, the fade follows for timeFade, and the rise spans both. With 0.5 s
    // each, the size is 0.75 at 0.25 s and the alpha 0.5 at 0.75 s. The small minimums below keep
    // a zero duration from dividing by zero.
    const float total = timeScale + timeFade;
    if (txt) {
        txt->offset =
            engine::Vector3(0, heightPosition * std::min(elapsed_ / std::max(total, 1e-3f), 1.0f), 0);
        const float grow = std::min(elapsed_ / std::max(timeScale, 1e-3f), 1.0f);
        txt->size = kStartSize + (1 - kStartSize) * grow;
        const float fade = std::clamp((elapsed_ - timeScale) / std::max(timeFade, 1e-3f), 0.0f, 1.0f);
        txt->color.a = 1 - fade;
        txt->textColor.a = 1 - fade;
    }
    if (elapsed_ >= total) {
        playing_ = false;
        ObjectPoolManager::Unspawn(gameObject());
    }
}
