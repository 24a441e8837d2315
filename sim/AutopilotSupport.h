#pragma once
// What the autopilot's parts share about the screen and the floor: a button counts
// only when a person could see it, so the autopilot never presses what is hidden, and
// a station only when it is built and standing.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "stations/Station.h"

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

inline bool IsOpen(const Station* l) {
    return l && l->Unlocked && l->gameObject()->activeInHierarchy();
}

}  // namespace autopilot
