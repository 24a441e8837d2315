// The player's zones (station zones, camera zones, loose goods, water), and
// what changes its model: vehicles, skins and the floor cleaner.
#include <cmath>

#include "data/PhysicsLayers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Wallet.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinManager.h"
#include "player/VehicleModel.h"
#include "stations/PrefabRegistry.h"
#include "stations/UnitModel.h"

namespace L = PhysicsLayers;

namespace {
const engine::Quaternion kNoTurn(1, 0, 0, 0);

// Dining tables light up while the player stands at them; the table itself
// switches the light off when it is told the player left.
void TableHighlightOff(Station*) {}
}  // namespace

// --- trigger zones

void PlayerController::OnTriggerEnter(engine::Collider* other) {
    // The layer of the zone's object decides what the zone means. Station zones set currLocation,
    // which holds just one station, so the zone entered last wins.
    if (!other) return;
    engine::Object* o = other->gameObject();
    switch (o->layer) {
        case L::kInteractSpace:
            if (currLocation && currLocation->typeLocation == StationType::DiningTable)
                TableHighlightOff(currLocation);
            currLocation = Station::FromZone(other);
            // The zone may belong to no station; the flag then goes false together with
            // currLocation.
            inPickUpZone = currLocation != nullptr;
            break;
        case L::kInteractSpacePutDown:
        case L::kInteractSpaceWorking:
            currLocation = Station::FromZone(other);
            // Unlike the pick-up zone, a zone without a station leaves the flags alone and sends
            // no signal, which needs a station to refer to.
            if (!currLocation) break;
            (o->layer == L::kInteractSpacePutDown ? inPutDownZone : inWorkingZone) = true;
            workZoneChanged.Emit(*currLocation, true);
            break;
        case L::kItemPickUp: {
            PrefabRegistry* templates = Find<PrefabRegistry>();
            Item* item = o->GetComponent<Item>();
            // Only an item parented directly to the registry counts as loose. One in a hand or on
            // a station has another parent, so walking past does not take it.
            if (item && templates && o->transform.parent() == &templates->transform()) PickUp(item);
            break;
        }
        case L::kCameraChange:
            if (CameraFollow* cam = Find<CameraFollow>()) {
                cam->ResetQueue();
                float d = std::fmod(o->transform.eulerAngles().y + 360.0f, 360.0f) - cam->angleY;
                if (d > 180) d = 180 - d;
                cam->RotateTarget(engine::math::Euler({0, d, 0}));
                cam->Show(false);
            }
            break;
        default:
            break;
    }
}

// Recovers the station when zones overlap. Entering B while still in A makes B current, then
// leaving A clears currLocation; the next call for B finds its station again and sets the flag for
// its layer.
void PlayerController::OnTriggerStay(engine::Collider* other) {
    // A known station is never replaced here, so this does work only while currLocation is empty.
    if (!other || currLocation) return;
    const int layer = other->gameObject()->layer;
    if (layer != L::kInteractSpace && layer != L::kInteractSpacePutDown && layer != L::kInteractSpaceWorking)
        return;
    currLocation = Station::FromZone(other);
    if (!currLocation) return;
    if (layer == L::kInteractSpace) inPickUpZone = true;
    if (layer == L::kInteractSpacePutDown) inPutDownZone = true;
    if (layer == L::kInteractSpaceWorking) inWorkingZone = true;
}

// Clears currLocation whichever station's zone was left; if the player still stands in another
// zone, OnTriggerStay fills it in again.
void PlayerController::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    switch (other->gameObject()->layer) {
        case L::kInteractSpace:
            if (currLocation && currLocation->typeLocation == StationType::DiningTable)
                TableHighlightOff(currLocation);
            inPickUpZone = false;
            currLocation = nullptr;
            break;
        case L::kInteractSpacePutDown:
        case L::kInteractSpaceWorking:
            // Sent before currLocation is cleared, because the signal passes the station by
            // reference.
            if (currLocation) workZoneChanged.Emit(*currLocation, false);
            (other->gameObject()->layer == L::kInteractSpacePutDown ? inPutDownZone : inWorkingZone) = false;
            currLocation = nullptr;
            break;
        case L::kCameraChange:
            if (CameraFollow* cam = Find<CameraFollow>()) {
                cam->ResetQueue();
                // Turns the camera target back from the angle the zone gave it, and the Show(true)
                // that follows reverses the Show(false) made on entry.
                cam->RotateTarget(kNoTurn);
                cam->Show(true);
            }
            break;
        default:
            break;
    }
}

// --- water

void PlayerController::OnCollisionEnter(const engine::Collision& c) {
    // In water the carried stack moves from the hands to the back. Without a placeCarryBack the
    // swim animation still plays and the stack stays where it is.
    if (!c.collider || c.collider->gameObject()->layer != L::kWater) return;
    SetAnimBool("Swim", true);
    if (!placeCarryBack) return;
    const engine::Vector3 back = placeCarryBack->localPosition();
    // Each item takes the anchor's x and z but keeps its own height, so the stack holds its order.
    for (Item* item : itemList)
        if (item)
            engine::Tween::LocalJump(item->transform(), {back.x, item->transform().localPosition().y, back.z},
                                     2, 1, GlobalStat::flyTime);
}

// Brings the stack back from the swimming position to the carry anchor in use, or to the local
// origin if there is none.
void PlayerController::OnCollisionExit(const engine::Collision& c) {
    if (!c.collider || c.collider->gameObject()->layer != L::kWater) return;
    SetAnimBool("Swim", false);
    const engine::Vector3 base = placeCarryCurrent ? placeCarryCurrent->localPosition() : engine::Vector3(0);
    for (size_t i = 0; i < itemList.size(); ++i) {
        Item* item = itemList[i];
        if (!item) continue;
        // The jump started on entering the water may still be running and would pull against the
        // new move.
        engine::Tween::KillTweensOf(&item->transform());
        // The height depends on the index in itemList, so skipping a null entry does not shift the
        // items after it.
        const engine::Vector3 place = base + engine::Vector3(0, HeightBelow(i), 0);
        item->originPos = place;
        engine::Tween::LocalMove(item->transform(), place, GlobalStat::flyTime);
    }
}

// --- vehicles and skins

void PlayerController::SwitchVehicle(const std::string& vehicleTemplate) {
    // The old vehicle goes back to the pool and the pointer is cleared before the spawn, so a
    // failed spawn leaves no pointer to a pooled object.
    if (currentVehicle) ObjectPoolManager::Unspawn(currentVehicle->gameObject());
    currentVehicle = nullptr;
    engine::Object* o = ObjectPoolManager::Spawn(*world(), vehicleTemplate);
    if (!o) return;
    o->name = vehicleTemplate;
    currentVehicle = o->GetComponent<VehicleModel>();
    // A template without a VehicleModel gets one, so currentVehicle is not null from here on.
    if (!currentVehicle) currentVehicle = o->AddComponent<VehicleModel>();
    // This refers into currentVehicle, which StartCleaning gives up, so id must not be read after
    // the last line of this method.
    const std::string& id = currentVehicle->animId;
    if (unitModel) unitModel->SetVehicle(id, o);
    SetRiderLift(currentVehicle->riderLift);

    // An id that matches none of the names below keeps the anchor already in use.
    engine::Transform* anchor = placeCarryCurrent;
    if (id == "BambooCopter")
        anchor = placeCarryBambooCopter;
    else if (id == "Chicken")
        anchor = unitModel ? unitModel->PlaceCarryChicken : nullptr;
    else if (id == "FlyingBroom")
        anchor = unitModel ? unitModel->PlaceCarryFlyingBroom : nullptr;
    else if (id == "FlyingCarpet")
        anchor = placeCarryFlyingCarpet;
    else if (id == "Robot")
        anchor = placeCarryRobot;
    else if (id == "Hoverboard")
        anchor = placeCarryHoverboard;
    else if (id == "StickHorse")
        anchor = placeCarryStickHorse;
    else if (id == "FlyingCloud")
        anchor = unitModel ? unitModel->PlaceCarryFlyingCloud : nullptr;
    else if (id == "CleanerVehicle")
        anchor = placeCarry;
    else if (id == "Skate")
        anchor = unitModel ? unitModel->PlaceCarrySkate : nullptr;
    else if (id == "Unicycle")
        anchor = placeCarryUnicycle;
    // A model without that anchor keeps the stack in the hands.
    placeCarryCurrent = anchor ? anchor : placeCarry;
    // Runs after the anchor is chosen, so the stack is arranged for the new one.
    SortItemCarry();
    // Cleaning takes precedence: StartCleaning sends the vehicle just spawned back to the pool and
    // puts the stack anchor back to placeCarry.
    if (cleaning) StartCleaning();
}

// Sets how high the body stands above the player's own origin; 0 puts it back on the floor.
void PlayerController::SetRiderLift(float lift) {
    // The body stands on the vehicle; the vehicle stays on the floor under it.
    if (!unitModel) return;
    unitModel->transform().SetLocalPosition(engine::Vector3(0, lift, 0));
    // A vehicle under the model would rise with it, so it is lowered by the same amount: a lift of
    // 0.5 moves a vehicle at 0 to -0.5. This is taken off the current position, so a second call
    // with the same lift would lower it again.
    if (currentVehicle && currentVehicle->transform().parent() == &unitModel->transform()) {
        engine::Vector3 at = currentVehicle->transform().localPosition();
        at.y -= lift;
        currentVehicle->transform().SetLocalPosition(at);
    }
}

// Takes the player off the vehicle without touching the worn vehicle kept by PlayerSkinManager.
void PlayerController::DismountVehicle() {
    if (unitModel) unitModel->ResetAnim();
    SetRiderLift(0);
    if (currentVehicle) ObjectPoolManager::Unspawn(currentVehicle->gameObject());
    currentVehicle = nullptr;
    // The anchor in use may belong to the vehicle pose, so it returns to the hands before the
    // stack is sorted.
    placeCarryCurrent = placeCarry;
    SortItemCarry();
}

void PlayerController::SwitchSkin(const std::string& skinTemplate) {
    // Some vehicle anchors come from the model, which is about to go back to the pool, so the
    // items are moved to the player's own anchor first.
    if (currentVehicle)
        for (Item* item : itemList)
            if (item) item->transform().SetParent(placeCarry, true);
    bool carrying = false;
    if (unitModel) {
        // The carrying state is read from the old model before it goes, so that the new one can
        // start in the same pose.
        carrying = GetAnimBool("Carrying");
        ObjectPoolManager::Unspawn(unitModel->gameObject());
        unitModel = nullptr;
    }
    if (engine::Object* o =
            ObjectPoolManager::Spawn(*world(), skinTemplate, engine::Vector3(0), kNoTurn, &transform())) {
        unitModel = o->GetComponent<UnitModel>();
        SetAnimBool(GlobalStat::anim_Carrying, carrying);
    }
    // The new model knows nothing of the cleaning under way, so StartCleaning runs again to set
    // its animation.
    if (cleaning)
        StartCleaning();
    else if (PlayerSkinManager* skins = Find<PlayerSkinManager>())
        skins->ChangeVehicle(skins->currentEquippedVehicle, true, true);
}

// --- the floor cleaner

void PlayerController::StartCleaning() {
    // May run while cleaning is already on, since SwitchVehicle and SwitchSkin call it again, so
    // each step has to bear repeating.
    cleaning = true;
    NoPickUp = true;
    if (cleaner) cleaner->SetActive(true);
    ClearHand();
    if (currentVehicle) ObjectPoolManager::Unspawn(currentVehicle->gameObject());
    currentVehicle = nullptr;
    // currentVehicle is already null, so this lowers only the body.
    SetRiderLift(0);
    placeCarryCurrent = placeCarry;
    if (unitModel) unitModel->ResetAnim();
    // Set after ResetAnim, so that the reset cannot undo it.
    SetAnimBool("CleanerVehicle", true);
}

// The completion effect needs finished and a wallet; the rest of the clean-up runs either way.
void PlayerController::StopCleaning(bool finished) {
    if (finished && Find<Wallet>()) Find<Wallet>()->SpawnFloorCleanCompleteFx(transform().position());
    // Has to be false before a vehicle is mounted again, because SwitchVehicle restarts the
    // cleaner while it is true.
    cleaning = false;
    NoPickUp = false;
    if (cleaner) cleaner->SetActive(false);
    SetAnimBool("CleanerVehicle", false);
    if (PlayerSkinManager* skins = Find<PlayerSkinManager>())
        skins->ChangeVehicle(skins->currentEquippedVehicle, true, true);
}
