#pragma once
// The root of every robot that is not the player (staff and customers derive
// from it): walking through the navmesh, the carried stack, animation
// switches, speed and capacity, speech-bubble timing, and the slots of the
// task model. Steps (bots/Action*.h) do their work through these operations.
#include <vector>

#include "bots/BotAction.h"
#include "bots/BotTask.h"
#include "bots/ItemCountList.h"
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "stations/Carrier.h"
#include "stations/UnitModel.h"

class InputLocation;
class Item;
class Station;
class StationRegistry;

namespace engine {
class Collider;
class NavAgent;
}  // namespace engine

// One column of the carried stack: every carried item of one kind, bottom first.
struct CarryColumn {
    EItemId itemId = EItemId::None;
    std::vector<Item*> items;
};

class BotController : public engine::Component, public Carrier {
    SS_COMPONENT(BotController)
  public:
    TaskType myTaskType = TaskType::Default;
    engine::Collider* m_collider = nullptr;
    engine::NavAgent* aIPath = nullptr;
    BotTask* CurTask = nullptr;
    BotAction* CurAction = nullptr;
    float MaxSpeed = 5;
    float CurSpeed = 5;
    Station* location = nullptr;
    float MaximumCarry = 0;
    int baseCarry = 0;
    UnitType unitType = UnitType::Staff;
    engine::Transform* ContainerCarry = nullptr;
    float WaitTime = 0;
    int idArea = 0;
    float RunAnimSpeed = 1;
    UnitModel* unitModel = nullptr;
    EReasonCantMove reasonCantMove = EReasonCantMove::None;
    EEmotionType emotionType = EEmotionType::None;
    bool isGetItem = false;
    // Kinds in order of first insertion; a column is dropped when it empties.
    std::vector<CarryColumn> CurListItemCarry;
    float CurrentWeightCarry = 0;
    bool IsWorking = false;
    bool IsWorkingComplete = false;
    float timeDurationEmote = 0;
    InputLocation* inputLocation = nullptr;
    bool IsReachedDestination = false;
    ItemCountList listOrder;

    void Fields(engine::FieldVisitor& v) override;

    // --- what stations ask of it
    UnitType CarrierType() const override { return unitType; }
    engine::Transform& CarrierTransform() override { return transform(); }
    bool CarriesOtherThan(EItemId id) const override;
    float WorkRate() const override;
    void WorkDone() override { IsWorkingComplete = true; }
    bool IsWorkingThere() const override { return IsWorking; }
    void RetakePlace() override;
    EReasonCantMove ReasonCantMove() const override { return reasonCantMove; }
    void SetReasonCantMove(EReasonCantMove reason) override { reasonCantMove = reason; }
    void ShowEmotion(EEmotionType emotion, float seconds) override;

    // --- virtual operations, in slot order (the start and per-frame hooks are Start and Update)
    virtual void CancelTask() {}
    virtual void HandleTask() {}
    virtual void HandleClean(bool skipWeight);
    virtual void StartPickUp() {}
    virtual void ActiveFXPickUp() { SetBoolCarry(true); }
    virtual void HandlePickUp(EItemId idOfItem, bool skipWeight);
    virtual void FXPickUpItem(Item*) {}
    virtual void CompletePickUp() { LocationCallBack(ActionType::Pickup); }
    virtual void HandlePutDown(EItemId idOfItem);
    virtual void HandlePutDown();
    virtual void StartWorking();
    virtual void CompleteWorking();
    virtual void LocationCallBack(ActionType actionType);
    virtual void ActiveUIChat3D() {}
    virtual void DisableUIChat3D() {}
    virtual void HandleEmote();
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    virtual void StartOrder() { listOrder.Clear(); }
    virtual void CompleteOrder() {}

    // --- movement
    void HandleMove(const engine::Vector3& destination);
    void StopMove();
    // Turns at once about the vertical axis to face `target`.
    void HandleRotate(const engine::Vector3& target);
    // Turns smoothly to `rotation` (a step's arrival); repeating the same goal is harmless.
    void RotateTo(const engine::Quaternion& rotation, float duration);
    void ActiveCollider(bool on);
    // Switches path following off (walking onto a seat) or back on from where the robot stands.
    void ActiveAgent(bool on);
    void HandleAction();

    // --- the carried stack
    bool IsMaxCarry() const { return CurrentWeightCarry >= MaximumCarry; }
    int CountCarry(EItemId id) const;
    void HandleSortPosItemCarry();
    void HandlePickUpItem(Item* item);
    bool ReadyToTake(bool skipWeight);
    // Fires `animName`, then takes one of the station's product after `delay` seconds.
    void HandleDelayGetItem(float delay, const char* animName);
    bool IsDelayGetItemPending() const { return delayGetItemLeft_ >= 0; }

    // --- animation
    void SetBoolRun(bool on);
    void SetBoolSwim(bool on);
    void SetBoolCarry(bool on);
    void HandleAnimBot(AnimBot animBot, bool on);
    // Sets a boolean / fires a trigger of the model's animator when it has that parameter.
    void SetAnimBool(int hash, bool on);
    void SetAnimTrigger(int hash);

    // --- stats and the area
    void UpdateStat();
    StationRegistry* AreaManager() const;

    // --- the task step shared by every robot kind (customers and staff add how tasks are obtained)
    // Runs the current task's step for this frame; true when the task is finished and was completed.
    bool StepCurrentTask(bool IsMatchingTask);
    // Completes the current step from a carrying routine (nothing more to do).
    void CompleteCurrentAction();
    // Drops the current task (recycled at the next robot frame) and clears the slots.
    void DropTask();
    // The task pool of this robot's world: where its tasks come from and go back.
    BotTaskPool& Tasks();

  protected:
    void Awake() override;
    void Start() override { CurAction = nullptr; }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    CarryColumn& ColumnFor(EItemId id);
    engine::Vector3 ColumnBase(size_t column) const;
    void FlyToStack(Item* item, float duration);
    void OnPickUpLanded(Item* item);
    void OnPutDownLanded(Item* item);
    Item* TakeTop(EItemId id);
    engine::Transform* CarryRoot() { return ContainerCarry ? ContainerCarry : &transform(); }
    engine::Animator* Anim() const;

    BotTaskPool* tasks_ = nullptr;
    float delayGetItemLeft_ = -1;
    engine::TweenHandle rotateTween_;
    engine::Quaternion rotateGoal_{1, 0, 0, 0};
    std::vector<std::vector<Item*>> spareColumns_;  // storage of dropped columns, reused
};
