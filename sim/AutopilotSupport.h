#pragma once
// What the autopilot's parts share about the screen: a button counts only when
// a person could see it, so the autopilot never presses what is hidden.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace autopilot {

inline bool IsShown(const engine::Object* o) {
    return o && o->activeInHierarchy();
}
inline engine::Object* Shown(engine::Object* o) {
    return IsShown(o) ? o : nullptr;
}
inline engine::Object* Shown(const engine::Button* b) {
    return b ? Shown(b->gameObject()) : nullptr;
}

}  // namespace autopilot
