#pragma once
// Small helpers the world-map popups share.
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Function.h"
#include "ui/WidgetBinding.h"

namespace engine {
class Object;
class Text;
class Transform;
}  // namespace engine

namespace worldmap {

using widgets::OnClick;
using widgets::SetShown;
using widgets::SetText;
// Flies money icons from one place to another on the HUD, then pays `amount` (stored at once, so an
// interrupted flight loses nothing).
void FlyMoneyThenPay(engine::Context& context, engine::Transform* from, engine::Transform* to, int amount);

}  // namespace worldmap
