#pragma once
// Small helpers the world-map popups share.
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Function.h"

namespace engine {
class Object;
class Text;
class Transform;
}  // namespace engine

namespace worldmap {

// Binds a press of the button on `button` (a missing button or object is skipped).
void OnClick(engine::Object* button, engine::Action action);
void SetText(engine::Text* label, const std::string& text);
void SetShown(engine::Object* object, bool shown);
// Flies money icons from one place to another on the HUD, then pays `amount` (stored at once, so an
// interrupted flight loses nothing).
void FlyMoneyThenPay(engine::Context& context, engine::Transform* from, engine::Transform* to, int amount);

}  // namespace worldmap
