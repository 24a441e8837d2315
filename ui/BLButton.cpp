/*
 * Animates a button's scale through a press. While it is held, Update sinks it toward pressScale;
 * on release OnPointerUp starts Bounce, which grows it and hands over to Settle for the shrink and
 * the return to rest. All of them rely on the scales that Start worked out.
 */
#include "ui/BLButton.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "ui/BLSoundManager.h"

namespace {
engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
}  // namespace

void BLButton::Fields(engine::FieldVisitor& v) {
    engine::Button::Fields(v);
    v("fxType", fxType);
    v("fullCycle", fullCycle);
    v("minScale", minScale);
    v("maxScale", maxScale);
    v("scaleTime", scaleTime);
    v("pressScale", pressScale);
}

void BLButton::Start() {
    originalScale = transform().localScale();
    // The three scales are set as factors and become real scales here: at a rest scale of 2, a
    // maxScale of 1.15 turns into 2.3. Running this twice would multiply them twice.
    minScale = Mul(minScale, originalScale);
    maxScale = Mul(maxScale, originalScale);
    pressScale = Mul(pressScale, originalScale);
    soundListener_ = onClick.AddListener([this] { OnClickSound(); });
}

void BLButton::RemoveAllListener() {
    onClick.RemoveAllListeners();
    // The call above dropped the click sound as well, so it is bound again.
    soundListener_ = onClick.AddListener([this] { OnClickSound(); });
}

void BLButton::OnPointerDown(const engine::PointerEvent& e) {
    engine::Button::OnPointerDown(e);
    // A tap can go down and up between two frames: it is held from the press on.
    if (isPressed()) pressing = true;
}

void BLButton::Update() {
    if (!isPressed()) return;
    pressing = true;
    const engine::Vector3 now = transform().localScale();
    const engine::Vector3 to = pressScale - now;
    const float step = kPressSpeed * world()->time().deltaTime;
    const float dist = glm::length(to);
    // The last step lands exactly on pressScale instead of passing it. At 60 frames a second a
    // step is 0.025, so sinking from 1 to 0.9 on all axes, a distance of about 0.173, takes 7
    // frames.
    if (dist <= step || dist == 0)
        transform().SetLocalScale(pressScale);
    else
        transform().SetLocalScale(now + to * (step / dist));
}

void BLButton::OnPointerUp(const engine::PointerEvent& e) {
    engine::Button::OnPointerUp(e);
    if (!pressing || isPressed()) return;
    pressing = false;
    Bounce();
}

void BLButton::Bounce() {
    engine::Transform& t = transform();
    engine::Tween::KillTweensOf(&t);
    t.SetLocalScale(originalScale);
    engine::Vector3 grow = maxScale;
    if (fxType == BLButtonFXType::VERTICAL) grow.x = originalScale.x;
    if (fxType == BLButtonFXType::HORIZONTAL) grow.y = originalScale.y;
    engine::Tween::Scale(t, grow, scaleTime).SetUnscaled().OnComplete([this] { Settle(); });
}

void BLButton::Settle() {
    engine::Transform& t = transform();
    const engine::Vector3 now = t.localScale();
    // After growing to 1.15 the button is above rest, so it shrinks to 0.95; the next call finds
    // it below rest and eases it back to 1. If minScale were not below rest, this would repeat
    // without end, hence the test.
    const bool shrinks = minScale.x < originalScale.x || minScale.y < originalScale.y;
    if (fullCycle && shrinks && now.x >= originalScale.x && now.y >= originalScale.y) {
        // minScale already carries originalScale (taken at Start); scaling it
        // again would "shrink" a large button above its rest size and loop.
        engine::Tween::Scale(t, minScale, scaleTime)
            .SetEase(engine::EaseType::InOutBack)
            .SetUnscaled()
            .OnComplete([this] { Settle(); });
    } else {
        engine::Tween::Scale(t, originalScale, scaleTime).SetEase(engine::EaseType::OutExpo).SetUnscaled();
    }
}

void BLCustomSoundButton::Fields(engine::FieldVisitor& v) {
    BLButton::Fields(v);
    v("buttonSound", buttonSound);
}

void BLCustomSoundButton::OnClickSound() {
    if (auto* bLSoundManager = Find<BLSoundManager>()) bLSoundManager->PlaySingleSound(buttonSound);
}
