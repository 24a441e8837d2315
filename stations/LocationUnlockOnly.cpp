/*
 * Adds scenery hiding to unlocking and declares the scene fields of both station types; the hiding
 * merely switches objects off, so it can be repeated at will.
 */
#include "stations/LocationUnlockOnly.h"

#include "engine/core/Object.h"
#include "bots/BotStatController.h"

void LocationUnlockOnly::Fields(engine::FieldVisitor& v) {
    Location::Fields(v);
    v("deactiveObject", deactiveObject);
}

void LocationUnlockOnly::UnLock() {
    DeactAgain();
    Location::UnLock();
    // Set after the base unlock has run, so the station ends up marked open.
    Unlocked = true;
}

void LocationUnlockOnly::DeactAgain() {
    for (engine::Object* o : deactiveObject)
        if (o) o->SetActive(false);
}

void LocationUpgradeBot::Fields(engine::FieldVisitor& v) {
    Location::Fields(v);
    v("upgrades", upgrades);
    v("myAreaBotStat", myAreaBotStat);
}
