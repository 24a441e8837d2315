#pragma once
// An area's staff room as stations see it: the area's registry names it in the
// scene and, once it has numbered the area's stations at map start, gives it
// the area's number. The staff side (bots/) is the room itself.
#include "engine/core/Component.h"

class AreaStaffRoom : public engine::Component {
  public:
    // What a scene reference to a room must hold.
    static constexpr const char* kTypeName = "StaffRoom";

    // The area is numbered `idArea`: the room takes the number and, when it is
    // active, gets the area's robots ready.
    virtual void AreaNumbered(int idArea) = 0;
};
