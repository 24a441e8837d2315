/*
 * Small behaviours that each drive one transform, toggle or scroll content and share no state with
 * one another. The pulsing scaler and the camera-facing label work every frame, while the switch
 * reacts to its toggle's change signal and hands the knob's slide to a tween. The scroll arranger
 * runs only when called: it turns an item count into grid positions and resizes the content to the
 * rows they fill.
 */
#include "ui/SmallWidgets.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

// --- ScaleInOut

void ScaleInOut::Fields(engine::FieldVisitor& v) {
    v("maxScale", maxScale);
    v("minScale", minScale);
    v("speed", speed);
    v("active", active);
    v("up", up);
}

void ScaleInOut::SetStatus(bool on) {
    active = on;
    if (!on) transform().SetLocalScale({1, 1, 1});
}

void ScaleInOut::Update() {
    if (!active) return;
    const engine::Vector3 target = up ? maxScale : minScale;
    const engine::Vector3 now = transform().localScale();
    const engine::Vector3 d = target - now;
    const float dist = glm::length(d);
    const float step = speed * world()->time().unscaledDeltaTime;
    // The last step lands exactly on the target, so the scale does not overshoot. The step is
    // measured along the 3D difference: from 0.9 to 1.1 on all axes is about 0.35 units, so 0.35 s
    // at speed 1.
    const engine::Vector3 next = dist <= step || dist == 0 ? target : now + d * (step / dist);
    transform().SetLocalScale(next);
    const engine::Vector3 left = target - next;
    if (glm::dot(left, left) < 1e-10f) up = !up;
}

// --- SwitchToggle

void SwitchToggle::Fields(engine::FieldVisitor& v) {
    v("uiHandleRectTransform", uiHandleRectTransform);
    v("toggle", toggle);
}

void SwitchToggle::Init() {
    // Start and IsOn both come here; a second run would add a second listener and could record a
    // knob that has already moved.
    if (IsInit) return;
    IsInit = true;
    if (!toggle) toggle = GetComponent<engine::Toggle>();
    // The knob's starting place is taken as "on", so the layout must place it there.
    if (uiHandleRectTransform) handlePosition = uiHandleRectTransform->anchoredPosition;
    if (toggle) toggle->onValueChanged.AddListener([this](bool on) { OnSwitch(on); });
}

void SwitchToggle::IsOn(bool value) {
    Init();
    if (toggle) toggle->SetIsOn(value);
}

void SwitchToggle::OnSwitch(bool on) {
    engine::RectTransform* knob = uiHandleRectTransform;
    if (!knob) return;
    // A quick second flip must not leave two tweens writing the same position; SetTarget below
    // ties the tween to the knob for this call.
    engine::Tween::KillTweensOf(knob);
    // On at (30, 0) means off at (-30, 0).
    const engine::Vector2 to = on ? handlePosition : -handlePosition;
    engine::Tween::Vector2To(*world(), knob->anchoredPosition, to, kSlideTime,
                             [knob](engine::Vector2 p) { knob->anchoredPosition = p; })
        .SetEase(engine::EaseType::InOutBack)
        .SetTarget(knob);
}

// --- LookAtCamera

void LookAtCamera::LateUpdate() {
    if (engine::Camera* cam = engine::Camera::Main(*world()))
        transform().SetRotation(cam->transform().rotation());
}

// --- ScrollViewArranger

void ScrollViewArranger::Fields(engine::FieldVisitor& v) {
    v("floatX", floatX);
    v("initY", initY);
    v("deltaRow", deltaRow);
    v("DeltaHeightOfEachRow", DeltaHeightOfEachRow);
    v("content", content);
}

std::vector<engine::Vector3> ScrollViewArranger::initScrollViewItem(int count) {
    std::vector<engine::Vector3> places;
    const int n = static_cast<int>(floatX.size());
    if (n == 0 || count <= 0) {
        ChangeConTentParentSize(0);
        return places;
    }
    places.reserve(static_cast<size_t>(count));
    // Fills row by row: with 3 columns, item 4 goes to column 1 of row 1, one deltaRow below
    // initY.
    for (int i = 0; i < count; ++i)
        places.emplace_back(floatX[static_cast<size_t>(i % n)], initY - deltaRow * static_cast<float>(i / n),
                            0);
    ChangeConTentParentSize(count);
    return places;
}

void ScrollViewArranger::ChangeConTentParentSize(int count) {
    const int n = static_cast<int>(floatX.size());
    // Rounds up, so a part-filled row counts: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = n > 0 && count > 0 ? (count + n - 1) / n : 0;
    engine::RectTransform* rt = content ? content : engine::RectOf(gameObject());
    if (rt) rt->SetSizeWithCurrentAnchors(1, DeltaHeightOfEachRow * static_cast<float>(rows));
}
