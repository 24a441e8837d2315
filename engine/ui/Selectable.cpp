/*
 * Decides whether a widget accepts input and which tint and scale its state calls for. Pointer
 * presses are counted, and a click through Press goes out only while IsInteractable holds.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
    v("targetGraphic", targetGraphic);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Walks up from the object itself: the first enabled group that refuses wins, and one with
    // ignoreParentGroups ends the walk after its own say. Disabled groups are passed over.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Color Selectable::CurrentTint() const {
    if (transition != SelectableTransition::ColorTint) return {1, 1, 1, 1};
    if (!interactable || !groupAllows_) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

float Selectable::CurrentScale() const {
    const bool pressedNow = isPressed() && interactable && groupAllows_;
    return transition == SelectableTransition::Scale && pressedNow ? pressedScale : 1.0f;
}

Graphic* Selectable::TargetGraphic() const {
    return targetGraphic ? targetGraphic : GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) ++presses_;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // There is no interactable check, so a press taken before the widget was disabled is still
    // released; the guard covers an up whose down was refused.
    if (presses_ > 0) --presses_;
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
