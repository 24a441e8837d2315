/*
 * Swaps a RectTransform between two stored placements as the screen turns between tall and wide.
 * Awake records the placement to return to, so it must run before Apply, which does nothing until
 * then.
 */
#include "engine/ui/OrientationRect.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void OrientationRect::Fields(FieldVisitor& v) {
    v("landscapeAnchorMin", landscapeAnchorMin);
    v("landscapeAnchorMax", landscapeAnchorMax);
    v("landscapePivot", landscapePivot);
    v("landscapeSizeDelta", landscapeSizeDelta);
    v("landscapeAnchoredPosition", landscapeAnchoredPosition);
}

void OrientationRect::Awake() {
    const RectTransform* rt = rectTransform();
    portrait_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition};
    captured_ = true;
}

void OrientationRect::Apply() {
    if (!captured_ || !gameObject()->world()) return;
    const Vector2 screen = UiSystem::Of(*gameObject()->world()).screenSize();
    // A square screen counts as tall.
    const bool wide = screen.x > screen.y;
    // Writing only on a change of orientation leaves later edits to the rectangle alone until the
    // next turn; applied_ lets the first call through whatever landscape_ holds.
    if (applied_ && wide == landscape_) return;
    applied_ = true;
    landscape_ = wide;
    const Placement p = wide ? Placement{landscapeAnchorMin, landscapeAnchorMax, landscapePivot,
                                         landscapeSizeDelta, landscapeAnchoredPosition}
                             : portrait_;
    RectTransform* rt = rectTransform();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->sizeDelta = p.sizeDelta;
    rt->anchoredPosition = p.anchoredPosition;
}

}  // namespace engine
