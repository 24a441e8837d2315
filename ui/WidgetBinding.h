#pragma once
// What every popup does with its layout's widgets: bind a press, set a text,
// show or hide; each skips a widget the layout does not have.
#include <string>

#include "engine/core/Function.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace widgets {

// Binds a press of the button on `button`.
void OnClick(engine::Object* button, engine::Action action);
void SetText(engine::Text* label, const std::string& text);
void SetShown(engine::Object* object, bool shown);

}  // namespace widgets
