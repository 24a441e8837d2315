/*
 * Adds side effects to a station's unlocking: one kind switches off blocking objects, the other
 * asks the interface for a hiring hint.
 */
#include "stations/UnlockOnlyStation.h"

#include "engine/core/Object.h"
#include "foundation/UiRequests.h"
#include "stations/AreaStaffRoom.h"

void UnlockOnlyStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("objectsToHide", objectsToHide);
}

void UnlockOnlyStation::Unlock() {
    // The scenery goes before the base class unlocks, so code run from there already finds it
    // hidden.
    HideBlockersAgain();
    Station::Unlock();
    Unlocked = true;
}

void UnlockOnlyStation::HideBlockersAgain() {
    for (engine::Object* o : objectsToHide)
        if (o) o->SetActive(false);
}

void StaffRoomStation::Unlock() {
    Station::Unlock();
    // Without a staff room the hint points at this station itself.
    engine::Transform* room = staffRoom ? &staffRoom->transform() : &transform();
    if (auto* requests = Find<UiRequests>()) requests->ShowHintAt({Hint::HireStaff, true, room});
}

void StaffRoomStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("upgrades", upgrades);
    v("staffRoom", staffRoom);
}
