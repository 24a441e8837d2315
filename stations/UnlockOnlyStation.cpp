#include "stations/UnlockOnlyStation.h"

#include "engine/core/Object.h"
#include "stations/AreaStaffRoom.h"

void UnlockOnlyStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("objectsToHide", objectsToHide);
}

void UnlockOnlyStation::Unlock() {
    HideBlockersAgain();
    Station::Unlock();
    Unlocked = true;
}

void UnlockOnlyStation::HideBlockersAgain() {
    for (engine::Object* o : objectsToHide)
        if (o) o->SetActive(false);
}

void StaffRoomStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("upgrades", upgrades);
    v("staffRoom", staffRoom);
}
