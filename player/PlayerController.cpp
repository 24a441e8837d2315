/*
 * Steers the player's body and drives its station work from the physics step. FixedUpdate moves
 * first, then lets the zone flags together with currLocation start a pick-up, a put-down or work,
 * and last copies the character's animator state to the vehicle and cleaner. Awake publishes the
 * first controller in the context and ties the emptying of its hands to map changes. The per-frame
 * Update only points the player to a litter bin.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "data/PhysicsLayers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/InputState.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/CustomJoyStick.h"
#include "player/PlayerSkinManager.h"
#include "player/PlayerStatManager.h"
#include "player/VehicleModel.h"
#include "stations/StationAreas.h"
#include "stations/StationRegistry.h"
#include "stations/UnitModel.h"

namespace L = PhysicsLayers;

namespace {
const engine::Quaternion kUpright(1, 0, 0, 0);
}  // namespace

// Only members named here reach the visitor. Running state such as itemList, currLocation and
// moveSpeed is left out.
void PlayerController::Fields(engine::FieldVisitor& v) {
    v("maxText", maxText);
    v("cleaner", cleaner);
    v("animCleaner", animCleaner);
    v("unitType", unitType);
    v("rigi", rigi);
    v("joyStick", joyStick);
    v("unitModel", unitModel);
    v("RotationSmoothTime", RotationSmoothTime);
    v("RunAnimSpeed", RunAnimSpeed);
    v("gravityScale", gravityScale);
    v("getMoneyCollider", getMoneyCollider);
    v("headPos", headPos);
    v("maximumCapacity", maximumCapacity);
    v("placeCarry", placeCarry);
    v("placeCarryBack", placeCarryBack);
    v("placeCarryStickHorse", placeCarryStickHorse);
    v("placeCarryFlyingCarpet", placeCarryFlyingCarpet);
    v("placeCarryBambooCopter", placeCarryBambooCopter);
    v("placeCarryRobot", placeCarryRobot);
    v("placeCarryHoverboard", placeCarryHoverboard);
    v("placeCarryUnicycle", placeCarryUnicycle);
    v("placeCarrySkate", placeCarrySkate);
}

void PlayerController::Awake() {
    // The first controller to wake claims both context entries. A later one still runs, but it is
    // not published, does not watch for map changes and does not get dressed in Start.
    if (!context()->Get<PlayerController>()) {
        context()->Provide(this);
        context()->Provide<MapPlayer>(this);
    }
    if (!rigi) rigi = GetComponent<engine::Rigidbody>();
    // The stack needs a parent, so without a set place it hangs on the player's own transform.
    if (!placeCarry) placeCarry = &transform();
    placeCarryCurrent = placeCarry;
    if (maxText) maxText->SetActive(false);
    if (context()->Get<PlayerController>() == this) {
        if (MapManager* maps = Find<MapManager>())
            mapLeavingWatch_.Connect(*context(), *maps, maps->mapLeaving, [this](int) { ClearHand(); });
        if (SceneController* scenes = Find<SceneController>())
            mapSwitchingWatch_.Connect(*context(), *scenes, scenes->mapSwitching, [this] { ClearHand(); });
    }
}

// Dressing waits for Start because PlayerSkinManager publishes itself and reads the stored choice
// in its Awake.
void PlayerController::Start() {
    // A map's player appears in what the save wears and rides.
    if (PlayerSkinManager* skins = Find<PlayerSkinManager>();
        skins && context()->Get<PlayerController>() == this)
        skins->DressPlayer();
}

void PlayerController::OnDestroy() {
    context()->Withdraw(this);
    context()->Withdraw<MapPlayer>(this);
}

// --- animator helpers: an animator without the parameter is left alone

engine::Animator* PlayerController::CharacterAnimator() const {
    if (unitModel && unitModel->animator) return unitModel->animator;
    return nullptr;
}

void PlayerController::SetAnimBool(int hash, bool value) const {
    engine::Animator* a = CharacterAnimator();
    if (a && a->HasParameter(hash)) a->SetBool(hash, value);
}

void PlayerController::SetAnimBool(const char* name, bool value) const {
    SetAnimBool(engine::Animator::StringToHash(name), value);
}

bool PlayerController::GetAnimBool(const char* name) const {
    engine::Animator* a = CharacterAnimator();
    const int hash = engine::Animator::StringToHash(name);
    return a && a->HasParameter(hash) && a->GetBool(hash);
}

void PlayerController::ShowMaxText() const {
    if (maxText) maxText->SetActive(handleWeight >= maximumCapacity);
}

// --- spawning and input

void PlayerController::SetPlayerSpawn(engine::Transform* spawnPos) {
    if (!spawnPos) return;
    transform().SetPositionAndRotation(spawnPos->position(), kUpright);
    // Drops the speed from before the move, so the body does not slide away from the spawn point.
    if (rigi) rigi->SetVelocity(engine::Vector3(0));
}

void PlayerController::SwitchStateJoystick(bool enable) {
    // Move reads this flag only when there is no joystick widget; with one, the widget's own
    // switch brings the values to zero.
    joystickEnabled_ = enable;
    if (joyStick) joyStick->SetInteractable(enable);
}

// --- the physics step

void PlayerController::FixedUpdate() {
    Move();
    if (currLocation) {
        // These calls repeat on every physics step spent in the zone; isPickUp and isPutDown make
        // them return early while a flight is under way.
        if (inPickUpZone) PickUp(nullptr);
        if (inPutDownZone) PutDown();
        if (inWorkingZone) HandleWorking();
    }
    // Comes last because Move and the carry calls above may have just changed the animator flags
    // it copies.
    SyncVehicleAnimators();
}

// The result has length 1, or is zero for a direction with almost no x/z part; y is ignored. For
// direction (1, 0, 0) under heading 90 the angle is 90 - 90 = 0, so the stick is (0, 1), and Move
// turns that back into 0 + 90.
engine::Vector2 PlayerController::StickFor(const engine::Vector3& direction, float cameraHeading) {
    const float d = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (d < 1e-4f) return {0, 0};
    // Move walks at atan2(h, v) + heading: turn the wanted direction back by the heading.
    const float a = std::atan2(direction.x, direction.z) - cameraHeading * engine::math::kDeg2Rad;
    return {std::sin(a), std::cos(a)};
}

// Without a main camera the heading is 0, the same fallback as in Move.
engine::Vector2 PlayerController::StickFor(const engine::World& world, const engine::Vector3& direction) {
    const engine::Camera* cam = engine::Camera::Main(world);
    return StickFor(direction, cam ? cam->transform().eulerAngles().y : 0.0f);
}

void PlayerController::Move() {
    const float dt = world()->time().fixedDeltaTime;
    const engine::InputState& in = world()->input();
    float h = 0, v = 0;
    if (joyStick) {
        h = joyStick->Horizontal();
        v = joyStick->Vertical();
    } else if (joystickEnabled_) {
        h = in.horizontal;
        v = in.vertical;
    }
    engine::Animator* anim = CharacterAnimator();

    if (h != 0 || v != 0) {
        const engine::Camera* cam = engine::Camera::Main(*world());
        const float heading = cam ? cam->transform().eulerAngles().y : 0.0f;
        // Passing h first makes stick-up 0 degrees and stick-right 90. Stick-right under a heading
        // of 90 therefore walks at 180. Only the angle counts: a slight push walks at full speed.
        _targetRotation = std::atan2(h, v) * engine::math::kRad2Deg + heading;
        // Only the visible turn is smoothed; the walk below follows _targetRotation at once.
        // _rotationVelocity carries the damping state from step to step and must not be reset in
        // between.
        rotation = engine::math::SmoothDampAngle(transform().eulerAngles().y, _targetRotation,
                                                 _rotationVelocity, RotationSmoothTime, dt);
        transform().SetRotation(engine::math::Euler({0, rotation, 0}));
        // Runs only on the step where walking begins, so the stack's bend is not restarted on
        // every step. While the Swim flag is set, the stack is not bent.
        if (!moving) {
            moving = true;
            if (!GetAnimBool("Swim")) StartItemCurve();
            if (cleaning) StartMovingSound();
        }
        // Read on every step, so a changed speed stat takes effect in mid-walk; moveSpeed serves
        // only without a stat manager.
        _speed = Find<PlayerStatManager>() ? Find<PlayerStatManager>()->currentMoveSpeed : moveSpeed;
        SetAnimBool(GlobalStat::anim_Moving, true);
        if (anim) anim->speed = RunAnimSpeed;
    } else {
        if (moving) {
            moving = false;
            if (!GetAnimBool("Swim")) StopItemCurve();
        }
        if (anim) anim->speed = 1;
        SetAnimBool(GlobalStat::anim_Moving, false);
        _speed = 0;
    }

    // While standing, this still gives the last walking direction; the zero _speed is what stops
    // the body.
    targetDirection = engine::math::Euler({0, _targetRotation, 0}) * engine::Vector3(0, 0, 1);
    currentMoveVelocity = targetDirection * _speed;
    if (!rigi) {
        // No body (a bare test rig): walk the transform itself.
        transform().SetPosition(transform().position() + currentMoveVelocity * dt);
        return;
    }
    if (currentMoveVelocity != engine::Vector3(0)) {
        // The force is the gap to the wanted velocity, so speed does not pile up: from (1, 0, 0)
        // to a wanted (0, 0, 4) it is (-1, 0, 4). The wanted y is 0, so vertical speed is
        // cancelled too.
        velocityChange = currentMoveVelocity - rigi->velocity();
        rigi->AddForce(velocityChange, engine::ForceMode::VelocityChange);
    } else {
        rigi->SetVelocity(engine::Vector3(0));
    }
    // gravityScale is used directly as the acceleration along y, so a downward pull needs a
    // negative value. It is added after the velocity correction, which would otherwise work
    // against it.
    if (gravityScale != 0)
        rigi->AddForce(engine::Vector3(0, gravityScale, 0), engine::ForceMode::Acceleration);
}

void PlayerController::SyncVehicleAnimators() const {
    engine::Animator* anim = CharacterAnimator();
    if (!anim) return;
    // Read back from the character's animator rather than from `moving`, so the vehicle mirrors
    // what the character shows. A missing parameter counts as false.
    const bool walking =
        anim->HasParameter(GlobalStat::anim_Moving) && anim->GetBool(GlobalStat::anim_Moving);
    const bool carrying =
        anim->HasParameter(GlobalStat::anim_Carrying) && anim->GetBool(GlobalStat::anim_Carrying);
    if (currentVehicle && currentVehicle->animator) {
        engine::Animator* xa = currentVehicle->animator;
        if (xa->HasParameter(GlobalStat::anim_Moving)) xa->SetBool(GlobalStat::anim_Moving, walking);
        if (xa->HasParameter(GlobalStat::anim_Carrying)) xa->SetBool(GlobalStat::anim_Carrying, carrying);
        xa->speed = anim->speed;
    }
    if (animCleaner && animCleaner->gameObject()->activeInHierarchy()) {
        if (animCleaner->HasParameter(GlobalStat::anim_Moving))
            animCleaner->SetBool(GlobalStat::anim_Moving, walking);
        animCleaner->speed = anim->speed;
    }
}

// --- every frame

void PlayerController::Update() {
    FindLitterBin();
}

void PlayerController::FindLitterBin() {
    litterBinHintTimer -= world()->time().deltaTime;
    if (litterBinHintTimer > 0) return;
    // Restarted before the checks, so a search without litter or without a bin also waits the full
    // interval.
    litterBinHintTimer = GlobalStat::TimeFindLitterBin;
    const bool litter = std::any_of(itemList.begin(), itemList.end(),
                                    [](const Item* i) { return i && i->type == ItemType::Litter; });
    if (!litter) return;
    const StationAreas* areas = Find<StationAreas>();
    // Only the registry of area 0 is searched, wherever the player stands.
    StationRegistry* area = areas ? areas->AreaRegistry(0) : nullptr;
    if (!area) return;
    Station* bin = area->GetLocationNearest(StationType::LitterBin, &transform());
    if (bin && Find<UiRequests>()) Find<UiRequests>()->FocusOn(&bin->transform());
}

void PlayerController::LoopHaptic() {
    // Time adds up only while something keeps calling this. With steps of 0.15 the third call
    // reaches 0.45 and fires, and the extra 0.05 is dropped.
    timeLoopHaptic += world()->time().deltaTime;
    if (timeLoopHaptic < 0.4f) return;
    timeLoopHaptic = 0;
    RequestHaptic(*this);
}
