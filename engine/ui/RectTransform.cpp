/*
 * Edits a widget's anchor data and answers queries from the results the last layout pass stored;
 * edits here leave those results untouched until the next pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchoredPosition", anchoredPosition);
}

RectTransform::~RectTransform() {
    UiBehaviour::Forget(*this);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Takes off what the anchors already stretch to: in a parent 400 wide, anchors 0 and 1 with
    // size 300 give a sizeDelta of -100.
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize_[axis];
}

bool RectTransform::visible() const {
    // Compares with the live pass counter, so a rectangle that a newer pass skipped stops being
    // visible without being told.
    return passSource_ && *passSource_ == pass_;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Affine2 inv;
    // When the map has no inverse, `local` is left as it was.
    if (!toScreen_.Inverse(inv)) return false;
    local = inv.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect_.Contains(local);
}

RectTransform* RectOf(const Object* o) {
    if (!o) return nullptr;
    // RectTransform is final, so its type name identifies it without a cast.
    for (auto& c : o->components())
        if (c->TypeName() == RectTransform::kTypeName) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

}  // namespace engine
