/*
 * Binds presses, sets texts and shows or hides widgets for the popups, treating a null pointer as
 * nothing to do.
 */
#include "ui/WidgetBinding.h"

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace widgets {

void OnClick(engine::Object* button, engine::Action action) {
    if (!button) return;
    // An object without a Button component is skipped too.
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(action));
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace widgets
