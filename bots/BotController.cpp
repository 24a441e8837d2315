/*
 * Runs one robot frame by frame: its task, its emote timer and a delayed pickup. StepCurrentTask
 * takes the current step through StartAction, DoAction and CheckFinished, and the steps in turn
 * steer the robot through the movement, animation and carrying methods here. Stations are told of
 * progress through LocationCallBack, which goes to the station held in location. CurAction points
 * at a step owned by CurTask, and a step may drop that task while it runs, so the pointer has to
 * be tested again after such calls.
 */
#include "bots/BotController.h"

#include <cmath>

#include "bots/StaffRoom.h"
#include "bots/TaskGroupController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "stations/InputLocation.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"

namespace {

const int kSitDown = engine::Animator::StringToHash("SitDown");
const int kEating = engine::Animator::StringToHash("Eating");
const int kEatingTrigger = engine::Animator::StringToHash("EatingTrigger");
const int kBuildSandCastle = engine::Animator::StringToHash("buildSandCastle");
const int kLieDown = engine::Animator::StringToHash("LieDown");
const int kLieDown2 = engine::Animator::StringToHash("LieDown2");
const int kDancing = engine::Animator::StringToHash("Dancing");
const int kPose = engine::Animator::StringToHash("Pose");
const int kDancingTrigger[3] = {engine::Animator::StringToHash("DancingTrigger1"),
                                engine::Animator::StringToHash("DancingTrigger2"),
                                engine::Animator::StringToHash("DancingTrigger3")};

}  // namespace

void BotController::Fields(engine::FieldVisitor& v) {
    v("myTaskType", myTaskType);
    v("aIPath", aIPath);
    v("MaxSpeed", MaxSpeed);
    v("MaximumCarry", MaximumCarry);
    v("baseCarry", baseCarry);
    v("unitType", unitType);
    v("ContainerCarry", ContainerCarry);
    v("idArea", idArea);
    v("unitModel", unitModel);
}

void BotController::Awake() {
    if (!aIPath) aIPath = GetComponent<engine::NavAgent>();
    if (!m_collider) m_collider = GetComponent<engine::Collider>();
    if (!unitModel) unitModel = gameObject()->GetComponentInChildren<UnitModel>(true);
    CurSpeed = MaxSpeed;
    Tasks();  // the world has its pool before any task is built
}

BotTaskPool& BotController::Tasks() {
    if (!tasks_) tasks_ = &BotTaskPool::Of(*world());
    return *tasks_;
}

void BotController::Update() {
    Tasks().FlushReleased();
    HandleTask();
    HandleEmote();
    // A value below 0 means no pickup is pending. With 0.02 left, a frame of 0.05 gives -0.03: the
    // pickup is tried once and later frames skip it.
    if (delayGetItemLeft_ >= 0) {
        delayGetItemLeft_ -= world()->time().deltaTime;
        if (delayGetItemLeft_ < 0) HandlePickUp(location ? location->itemOutput : EItemId::None, false);
    }
}

void BotController::OnDisable() {
    // A pickup still pending must not happen when the robot is switched on again.
    delayGetItemLeft_ = -1;
    engine::World* w = gameObject()->world();
    // While the world is being torn down the tween is left alone and only the handle is dropped.
    if (w && !w->isTearingDown()) rotateTween_.Kill();
    rotateTween_ = engine::TweenHandle();
}

void BotController::OnDestroy() {
    if (CurTask) DropTask();
}

// --- what stations ask of it

bool BotController::CarriesOtherThan(EItemId id) const {
    for (const CarryColumn& c : CurListItemCarry)
        if (c.itemId != id && !c.items.empty()) return true;
    return false;
}

float BotController::WorkRate() const {
    return GlobalStat::botTaskEffective;
}

void BotController::RetakePlace() {
    // Only StartAction runs again, not BackTask. A queueing step then drops its place and asks for
    // a new one, but keeps its station.
    if (CurAction) CurAction->StartAction(this);
}

void BotController::ShowEmotion(EEmotionType emotion, float seconds) {
    emotionType = emotion;
    timeDurationEmote = seconds;
    ActiveUIChat3D();
}

// --- movement

void BotController::HandleMove(const engine::Vector3& destination) {
    if (!aIPath) return;
    // Undoes an earlier StopMove. The speed is passed on with each call, so a changed CurSpeed
    // reaches the agent.
    aIPath->isStopped = false;
    aIPath->maxSpeed = CurSpeed;
    // Moving steps call this every frame: plan again only for a new goal.
    if (!aIPath->hasDestination() || engine::math::FlatDistance(aIPath->destination(), destination) > 1e-3f)
        aIPath->SetDestination(destination);
    SetBoolRun(true);
}

void BotController::StopMove() {
    if (aIPath) aIPath->isStopped = true;
    SetBoolRun(false);
}

void BotController::HandleRotate(const engine::Vector3& target) {
    const engine::Vector3 d = target - transform().position();
    if (d.x * d.x + d.z * d.z < 1e-12f) return;
    // Measured from the z axis: a target along +z gives 0 degrees, one along +x gives 90.
    const float yaw = std::atan2(d.x, d.z) * engine::math::kRad2Deg;
    transform().SetRotation(engine::math::Euler(engine::Vector3(0, yaw, 0)));
}

void BotController::RotateTo(const engine::Quaternion& rotation, float duration) {
    // A waiting step calls this each frame, and restarting the tween every time would keep it from
    // finishing. The dot product is taken absolute because q and -q are the same rotation; 0.99999
    // allows a difference of about half a degree.
    if (rotateTween_.IsActive() && std::abs(glm::dot(rotateGoal_, rotation)) > 0.99999f) return;
    if (std::abs(glm::dot(transform().rotation(), rotation)) > 0.99999f) return;
    rotateTween_.Kill();
    rotateGoal_ = rotation;
    rotateTween_ = engine::Tween::Rotate(transform(), engine::math::ToEuler(rotation), duration);
}

void BotController::ActiveCollider(bool on) {
    if (m_collider) m_collider->SetEnabled(on);
}

void BotController::ActiveAgent(bool on) {
    if (!aIPath) return;
    if (on && !aIPath->enabled()) aIPath->ResetPath();  // the robot was carried elsewhere meanwhile
    aIPath->SetEnabled(on);
}

void BotController::HandleAction() {
    if (CurAction) CurAction->DoAction(this);
}

void BotController::OnTriggerEnter(engine::Collider* other) {
    // Only the place the robot now aims at counts, so walking through others on the way does not
    // mark it as arrived.
    if (other && inputLocation && other->gameObject() == inputLocation->gameObject())
        IsReachedDestination = true;
}

void BotController::OnTriggerExit(engine::Collider* other) {
    if (other && inputLocation && other->gameObject() == inputLocation->gameObject())
        IsReachedDestination = false;
}

// --- animation

engine::Animator* BotController::Anim() const {
    return unitModel ? unitModel->animator : nullptr;
}

void BotController::SetAnimBool(int hash, bool on) {
    engine::Animator* a = Anim();
    // A parameter the animator does not have is skipped, so callers can ask for any animation
    // without testing the model.
    if (a && a->HasParameter(hash)) a->SetBool(hash, on);
}

void BotController::SetAnimTrigger(int hash) {
    engine::Animator* a = Anim();
    if (a && a->HasParameter(hash)) a->SetTrigger(hash);
}

void BotController::SetBoolRun(bool on) {
    SetAnimBool(GlobalStat::anim_Moving, on);
    if (engine::Animator* a = Anim()) a->speed = on ? RunAnimSpeed : 1.0f;
}

void BotController::SetBoolCarry(bool on) {
    SetAnimBool(GlobalStat::anim_Carrying, on);
}

void BotController::HandleAnimBot(AnimBot animBot, bool on) {
    switch (animBot) {
        case AnimBot::Move:
            SetBoolRun(on);
            break;
        case AnimBot::SitDown:
            SetAnimBool(kSitDown, on);
            break;
        case AnimBot::Eat:
            if (on) SetAnimTrigger(kEatingTrigger);
            SetAnimBool(kEating, on);
            break;
        case AnimBot::Swim:
            SetBoolSwim(on);
            break;
        case AnimBot::BuildSandCastle:
            SetAnimBool(kBuildSandCastle, on);
            break;
        case AnimBot::LieDown:
            SetAnimBool(kLieDown, on);
            break;
        case AnimBot::LieDown2:
            SetAnimBool(kLieDown2, on);
            break;
        case AnimBot::Dancing:
            SetAnimBool(kDancing, on);
            // The upper bound is exclusive, so the index is 0, 1 or 2.
            if (on) SetAnimTrigger(kDancingTrigger[world()->random().Range(0, 3)]);
            break;
        case AnimBot::Pose:
            SetAnimBool(kPose, on);
            break;
        case AnimBot::None:
        case AnimBot::Stand:
            break;
    }
}

// --- stats, the area, working

void BotController::UpdateStat() {
    // Works from MaxSpeed and baseCarry rather than the current values, so repeated calls do not
    // add up. With MaxSpeed 4 and a speed upgrade of 0.25, CurSpeed is 5 and RunAnimSpeed 1.25.
    // Without a staff room the upgrades count as 0.
    StationRegistry* area = AreaManager();
    const StaffRoom* staffRoom = StaffRoom::Of(area);
    CurSpeed = MaxSpeed * (1 + (staffRoom ? staffRoom->UpgradeBotSpeed : 0.0f));
    MaximumCarry = static_cast<float>(baseCarry + (staffRoom ? staffRoom->UpgradeBotCapacity : 0));
    RunAnimSpeed = MaxSpeed > 0 ? CurSpeed / MaxSpeed : 1.0f;
    // A robot already walking takes the new speed at once.
    if (aIPath && !aIPath->isStopped) aIPath->maxSpeed = CurSpeed;
    if (engine::Animator* a = Anim();
        a && a->HasParameter(GlobalStat::anim_Moving) && a->GetBool(GlobalStat::anim_Moving))
        a->speed = RunAnimSpeed;
}

StationRegistry* BotController::AreaManager() const {
    TaskGroupController* g = Find<TaskGroupController>();
    // No controller, or an idArea outside its list, gives null, so callers must test the result.
    if (!g || idArea < 0 || idArea >= static_cast<int>(g->locationManagerLists.size())) return nullptr;
    return g->locationManagerLists[static_cast<size_t>(idArea)];
}

void BotController::StartWorking() {
    // The flags change before the callback, so the station already sees the robot as working.
    IsWorking = true;
    IsWorkingComplete = false;
    LocationCallBack(ActionType::Working);
}

void BotController::CompleteWorking() {
    IsWorking = false;
    IsWorkingComplete = true;
}

void BotController::LocationCallBack(ActionType actionType) {
    if (!location) return;
    switch (actionType) {
        case ActionType::Move:
            location->CallBackMove(this);
            break;
        case ActionType::Pickup:
            location->CallBackPickUp(this);
            break;
        case ActionType::Putdown:
            location->CallBackPutDown(this);
            break;
        case ActionType::Working:
            location->CallBackWorking(this);
            break;
        default:
            break;
    }
}

void BotController::HandleEmote() {
    if (timeDurationEmote <= 0) return;
    timeDurationEmote -= world()->time().deltaTime;
    if (timeDurationEmote <= 0) DisableUIChat3D();
}

// --- the task step

bool BotController::StepCurrentTask(bool IsMatchingTask) {
    // Advances the task by one frame and returns true only on the call that finds it complete. A
    // step that ends during this call is replaced on the next one.
    if (!CurTask) return false;
    if (CurTask->TaskComplete) {
        // Completed from outside while a step still ran: let it stop its animation and tell its station.
        if (CurAction && !CurAction->ActionComplete) CurAction->OnActionComplete(this);
        // Cleared first, so that code run by OnTaskComplete cannot reach the finished step through
        // the robot.
        CurAction = nullptr;
        CurTask->OnTaskComplete();
        return true;
    }
    if (!CurAction || CurAction->ActionComplete) {
        CurAction = CurTask->GetNextAction(IsMatchingTask);
        // A flight left over from the last step must not block takes in this one.
        WaitTime = 0;
        isGetItem = false;
        if (!CurAction) return false;
        CurAction->StartAction(this);
        // A step can cause its own task to be dropped, and DropTask clears CurAction. The same
        // test is needed after DoAction.
        if (!CurAction) return false;
    }
    CurAction->DoAction(this);
    if (!CurAction) return false;
    // Added before the end test, so a wait reset to 0 in DoAction reads as one frame long in
    // CheckFinished.
    WaitTime += world()->time().deltaTime;
    CurAction->CheckFinished(this);
    return false;
}

void BotController::CompleteCurrentAction() {
    // The flag test keeps a step's clean-up from running twice.
    if (CurAction && !CurAction->ActionComplete) CurAction->OnActionComplete(this);
}

void BotController::DropTask() {
    // Unlike CompleteCurrentAction, this does not call the step's OnActionComplete. CurAction is
    // cleared before the release because the step belongs to the task.
    CurAction = nullptr;
    BotTask::Release(CurTask);
    CurTask = nullptr;
}
