#pragma once
// The player character: a dynamic body steered by the joystick relative to the
// camera's heading, carrying a stack of goods. Standing in a station's zone it
// picks goods up, puts them down or works there, one item flight at a time.
// It also swims in water, turns the camera in camera zones, picks loose goods
// off the floor and carries the capsule that attracts money bundles.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/MapManager.h"
#include "foundation/SceneController.h"
#include "stations/Carrier.h"
#include "stations/Item.h"
#include "stations/MapPlayer.h"
#include "stations/Station.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

class CustomJoyStick;
class UnitModel;
class VehicleModel;
class UpgradeLocationSlot;
class ExpandZoneBubble;

class PlayerController : public engine::Component, public Carrier, public MapPlayer {
    SS_COMPONENT(PlayerController)
  public:
    // The player stepped into (true) or out of a station's put-down or working
    // zone; a counter with its own popup (the shipper's) may listen to ask for it.
    engine::Signal<Station&, bool> workZoneChanged;

    engine::Object* maxText = nullptr;
    bool cleaning = false;
    engine::Object* cleaner = nullptr;
    engine::Animator* animCleaner = nullptr;
    bool NoPickUp = false;
    UnitType unitType = UnitType::Player;
    engine::Rigidbody* rigi = nullptr;
    CustomJoyStick* joyStick = nullptr;
    UnitModel* unitModel = nullptr;
    float moveSpeed = 0;
    int handleWeight = 0;
    bool moving = false;
    engine::Vector3 targetDirection{0};
    float _targetRotation = 0;
    float rotation = 0;
    float _speed = 0;
    float RotationSmoothTime = 0.12f;
    float _rotationVelocity = 0;
    float RunAnimSpeed = 1;
    float gravityScale = 0;
    engine::CapsuleCollider* getMoneyCollider = nullptr;
    UpgradeLocationSlot* currentUpgradeLocationSlot = nullptr;  // written by the build slots
    ExpandZoneBubble* expandZoneBubble = nullptr;               // driven by the expansion zones
    engine::Transform* headPos = nullptr;
    engine::Vector3 currentMoveVelocity{0};
    engine::Vector3 velocityChange{0};
    Station* currLocation = nullptr;
    std::vector<Item*> itemList;  // bottom first
    int maximumCapacity = 0;
    bool isPickUp = false;
    engine::Transform* placeCarryCurrent = nullptr;
    engine::Transform* placeCarry = nullptr;
    engine::Transform* placeCarryBack = nullptr;
    engine::Transform* placeCarryStickHorse = nullptr;
    engine::Transform* placeCarryFlyingCarpet = nullptr;
    engine::Transform* placeCarryBambooCopter = nullptr;
    engine::Transform* placeCarryRobot = nullptr;
    engine::Transform* placeCarryHoverboard = nullptr;
    engine::Transform* placeCarryUnicycle = nullptr;
    engine::Transform* placeCarrySkate = nullptr;
    bool isPutDown = false;
    bool inPickUpZone = false, inPutDownZone = false, inWorkingZone = false;
    engine::Vector3 placePos{0};
    VehicleModel* currentVehicle = nullptr;
    float timeLoopHaptic = 0;
    float litterBinHintTimer = 0;

    void Fields(engine::FieldVisitor& v) override;

    // --- what stations ask of it
    UnitType CarrierType() const override { return unitType; }
    engine::Transform& CarrierTransform() override { return transform(); }
    bool CarriesOtherThan(EItemId id) const override;
    float WorkRate() const override { return 1.0f; }
    void WorkFeedback() override { LoopHaptic(); }

    // --- what the map's slots and start ask of it
    void SetPlayerSpawn(engine::Transform* spawnPos) override;
    UpgradeLocationSlot* CurrentUpgradeSlot() const override { return currentUpgradeLocationSlot; }
    void SetCurrentUpgradeSlot(UpgradeLocationSlot* slot) override { currentUpgradeLocationSlot = slot; }
    ExpandZoneBubble* ZoneBubble() const override { return expandZoneBubble; }

    void SwitchStateJoystick(bool enable);
    bool joystickEnabled() const { return joystickEnabled_; }
    void PickUp(Item* NonLocationItem);
    void PutDown();
    void HandleWorking();
    void ClearHand();
    void SortItemCarry();
    // Vehicles and skins are pool template names.
    void SwitchVehicle(const std::string& vehicleTemplate);
    void DismountVehicle();
    void SwitchSkin(const std::string& skinTemplate);
    void StartCleaning();
    void StopCleaning(bool finished);
    void LoopHaptic();
    void StartItemCurve();
    void StopItemCurve();
    void UpdateItemMove(Item* item);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

    // The joystick values that walk `direction` (world x/z) under a camera
    // turned `cameraHeading` degrees about the vertical: the inverse of Move's
    // mapping, for anything that steers the player as a thumb would.
    static engine::Vector2 StickFor(const engine::Vector3& direction, float cameraHeading);
    // The same under the current heading of `world`'s main camera.
    static engine::Vector2 StickFor(const engine::World& world, const engine::Vector3& direction);

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // A map switch empties the hands: the goods belong to the map that goes.
    ContextConnection<MapManager, int> mapLeavingWatch_;
    ContextConnection<SceneController> mapSwitchingWatch_;
    engine::Animator* CharacterAnimator() const;
    void SetAnimBool(int hash, bool value) const;
    void SetAnimBool(const char* name, bool value) const;
    bool GetAnimBool(const char* name) const;
    void ShowMaxText() const;
    void Move();
    void SyncVehicleAnimators() const;
    void FindLitterBin();
    bool PickUpRefusedByLitter() const;
    Item* ChoosePutDownItem() const;
    void StartMovingSound() {}
    engine::Vector3 SwayTarget(size_t index) const;
    void SwayItem(size_t index);
    // Sum of the heights below the item at `index`.
    float HeightBelow(size_t index) const;
    void ZoneEntered(int layer, Station* station);
    void ZoneLeft(int layer);
    void SetRiderLift(float lift);

    bool joystickEnabled_ = true;
};
