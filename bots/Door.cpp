/*
 * Opens a door while a collider on a matching layer stays in its trigger and closes it again by a
 * countdown, with Swing turning the door for both.
 */
#include "bots/Door.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/tween/Tween.h"

void Door::Fields(engine::FieldVisitor& v) {
    v("actualDoor", actualDoor);
    v("timeReset", timeReset);
    v("rotateOpen", rotateOpen);
    v("rotateClose", rotateClose);
    v("rotateTime", rotateTime);
}

bool Door::OpensFor(int layer) {
    return layer >= 0 &&
           (layer == engine::Layers::NameToLayer("Bot") || layer == engine::Layers::NameToLayer("Player"));
}

void Door::OnTriggerStay(engine::Collider* other) {
    if (!other || !OpensFor(other->gameObject()->layer)) return;
    // Refilled by each accepted contact, so with several visitors the countdown runs only after
    // the last has left.
    timeToCloseDoor = timeReset;
    if (!openDoor) Swing(true);
}

void Door::Update() {
    if (timeToCloseDoor <= 0) return;
    timeToCloseDoor -= world()->time().deltaTime;
    if (timeToCloseDoor < 0 && openDoor) Swing(false);
}

void Door::Swing(bool open) {
    openDoor = open;
    if (!actualDoor) return;
    // The running turn is stopped first, or two tweens would fight over the same rotation.
    swing_.Kill();
    engine::Tween::KillTweensOf(actualDoor);
    swing_ = engine::Tween::LocalRotate(*actualDoor, open ? rotateOpen : rotateClose, rotateTime);
}
