/*
 * Moves a content rectangle under a viewport by drag, wheel, coasting or normalized position, in
 * each case by writing the content's anchoredPosition. Limits are worked out in viewport units
 * from the last layout pass, corrected for movement since, then converted to the units of the
 * content's parent. OnDragBegin stores the start that OnDrag measures from; LateUpdate turns the
 * drag's motion into velocity, coasts after release, clamps, and reports changes of the normalized
 * position.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollView::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollView::View() const {
    return viewport ? viewport : RectOf(gameObject());
}

// Ratio of the two screen scales: a view at 2 pixels per unit and a parent at 1 give 2, so 10 view
// units are 20 parent units. Falls back to 1 where there is no laid-out parent or its scale is not
// positive.
Vector2 ScrollView::ViewToContentParent() const {
    const RectTransform* view = View();
    const Transform* parent = content ? content->transform().parent() : nullptr;
    const RectTransform* p = parent ? RectOf(parent->gameObject()) : nullptr;
    if (!view || !p || !p->visible()) return {1, 1};
    const Vector2 ps = p->screenScale(), vs = view->screenScale();
    return {ps.x > 0 ? vs.x / ps.x : 1.0f, ps.y > 0 ? vs.y / ps.y : 1.0f};
}

bool ScrollView::ComputeBounds(Vector2 pos, Bounds& c, Bounds& v) const {
    const RectTransform* view = View();
    if (!content || !view || !content->visible() || !view->visible()) return false;
    v = {view->rect().min(), view->rect().max()};
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector2 lo{inf, inf}, hi{-inf, -inf};
    // Going through the screen corners gives the box around the content in the view's axes, even
    // when the content is scaled or rotated.
    for (const Vector2& corner : content->screenCorners()) {
        Vector2 l;
        if (!view->ScreenToLocal(corner, l)) return false;
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // The bounds are those of the last layout pass; the content may have moved since.
    const Vector2 shift = (pos - content->laidOutPosition()) / ViewToContentParent();
    c = {lo + shift, hi + shift};
    return true;
}

Vector2 ScrollView::ClampOffset(Vector2 pos) const {
    Bounds c, v;
    if (movementType == ScrollMovement::Unrestricted || !ComputeBounds(pos, c, v)) return {0, 0};
    Vector2 off{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float cs = c.max[axis] - c.min[axis], vs = v.max[axis] - v.min[axis];
        if (cs <= vs)  // smaller than the view: it rests at the top (or the left)
            off[axis] = axis == 0 ? v.min.x - c.min.x : v.max.y - c.max.y;
        else if (c.min[axis] > v.min[axis])
            off[axis] = v.min[axis] - c.min[axis];
        else if (c.max[axis] < v.max[axis])
            off[axis] = v.max[axis] - c.max[axis];
    }
    return off * ViewToContentParent();
}

void ScrollView::MoveContent(Vector2 pos) {
    if (content) content->anchoredPosition = pos;
}

Vector2 ScrollView::NormalizedFor(Vector2 pos) const {
    Bounds c, v;
    if (!ComputeBounds(pos, c, v)) return {0, 0};
    Vector2 n{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float cs = c.max[axis] - c.min[axis], vs = v.max[axis] - v.min[axis];
        if (cs > vs) n[axis] = std::clamp((v.min[axis] - c.min[axis]) / (cs - vs), 0.0f, 1.0f);
    }
    return n;
}

Vector2 ScrollView::normalizedPosition() const {
    return content ? NormalizedFor(content->anchoredPosition) : Vector2{0, 0};
}

void ScrollView::SetNormalizedAxis(int axis, float value) {
    Bounds c, v;
    if (!content || !ComputeBounds(content->anchoredPosition, c, v)) return;
    const float cs = c.max[axis] - c.min[axis], vs = v.max[axis] - v.min[axis];
    if (cs <= vs) return;
    // For a view from -50 to 50 and content 300 long, value 1 wants the content's low edge at -50
    // - 200 = -250, which puts its high edge level with the view's at 50.
    const float wantMin = v.min[axis] - std::clamp(value, 0.0f, 1.0f) * (cs - vs);
    Vector2 pos = content->anchoredPosition;
    pos[axis] += (wantMin - c.min[axis]) * ViewToContentParent()[axis];
    MoveContent(pos);
    velocity_[axis] = 0;
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedAxis(1, y);
}
void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedAxis(0, x);
}

void ScrollView::Scroll(Vector2 delta) {
    if (!content) return;
    Vector2 pos = content->anchoredPosition;
    // Content moves against the wheel: one step up at sensitivity 40 lowers it 40 units, revealing
    // what is above.
    if (horizontal) pos.x -= delta.x * scrollSensitivity;
    if (vertical) pos.y -= delta.y * scrollSensitivity;
    pos += ClampOffset(pos);
    StopMovement();
    MoveContent(pos);
}

void ScrollView::OnDragBegin(const PointerEvent& e) {
    const RectTransform* view = View();
    Vector2 local;
    // From where the finger went down, so the content stays under it.
    if (!content || !view || !view->ScreenToLocal(e.pressPosition, local)) return;
    dragStartPointer_ = local;
    dragStartContent_ = content->anchoredPosition;
    dragging_ = true;
    // Makes the next LateUpdate only record a position, so no velocity is measured across the
    // start of the drag.
    hasPrevious_ = false;
    StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const RectTransform* view = View();
    Vector2 local;
    if (!dragging_ || !content || !view || !view->ScreenToLocal(e.position, local)) return;
    // Measured from the start rather than added up per event, so after overshooting a limit the
    // pointer must come back the same distance before clamped content moves.
    const Vector2 moved = (local - dragStartPointer_) * ViewToContentParent();
    Vector2 pos = content->anchoredPosition;
    if (horizontal) pos.x = dragStartContent_.x + moved.x;
    if (vertical) pos.y = dragStartContent_.y + moved.y;
    pos += ClampOffset(pos);
    MoveContent(pos);
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::LateUpdate() {
    if (!content) return;
    // Unscaled: a paused game still scrolls its menus.
    const float dt = world()->time().unscaledDeltaTime;
    Vector2 pos = content->anchoredPosition;
    if (!dragging_ && inertia && dt > 0) {
        for (int axis = 0; axis < 2; ++axis) {
            // Raising to dt makes the decay independent of frame rate: at 0.135, 1000 units per
            // second fall to 135 after one second however it is split into frames.
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
            pos[axis] += velocity_[axis] * dt;
        }
    } else if (!inertia) {
        StopMovement();
    }
    if (!dragging_) {
        // Also catches content that shrank under a resting view.
        const Vector2 off = ClampOffset(pos);
        for (int axis = 0; axis < 2; ++axis)
            if (off[axis] != 0) {
                pos[axis] += off[axis];
                velocity_[axis] = 0;
            }
    }
    if (pos != content->anchoredPosition) MoveContent(pos);
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        const Vector2 v = (pos - previousContent_) / dt;
        // Smooths out uneven drag motion: at a dt of 0.02 a fifth of the difference is taken, from
        // 0.1 up all of it.
        velocity_ += (v - velocity_) * std::min(1.0f, dt * 10);
    }
    previousContent_ = pos;
    hasPrevious_ = true;
    const Vector2 n = normalizedPosition();
    if (n != lastNormalized_) {
        // lastNormalized_ starts at -1, outside the 0 to 1 range, so the first reading is stored
        // without raising the event.
        const bool first = lastNormalized_.x < 0;
        lastNormalized_ = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

}  // namespace engine
