#include "stations/ProductionMachine.h"

#include <algorithm>
#include <utility>

#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionQueueUp.h"
#include "bots/BotController.h"
#include "bots/BotTask.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "bots/TaskGroupController.h"
#include "foundation/PrefabRegistry.h"
#include "player/PlayerController.h"
#include "player/TutorialController.h"

namespace {

bool IsOpenTask(const BotTask* task) {
    return task && !task->TaskComplete;
}

StationRegistry* AreaRegistry(int idArea) {
    TaskGroupController* g = TaskGroupController::Instance;
    return g ? g->GetLocationManager(idArea) : nullptr;
}

bool HeadOfAny(const std::vector<InputLocation*>& points, BotController* bot) {
    for (InputLocation* p : points)
        if (p && !p->listBot.empty() && p->listBot[0] == bot) return true;
    return false;
}

// Takes the bot out of the first point that holds it; those behind ask again for their place.
void LeaveFirstHolding(std::vector<InputLocation*>& points, BotController* bot) {
    for (InputLocation* p : points) {
        if (!p || !p->RemoveBot(bot)) continue;
        for (size_t i = 0; i < p->listBot.size(); ++i) {
            BotController* b = p->listBot[i];
            if (b && b->CurAction) b->CurAction->StartAction(b);
        }
        return;
    }
}

}  // namespace

void ProductionMachine::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("fillPosTransform", fillPosTransform);
    v("maxText", maxText);
    v("inputLocationsStaffPickUp", inputLocationsStaffPickUp);
    v("machineAnimator", machineAnimator);
    v("autoInitRaw", autoInitRaw);
    v("InitRawUI", InitRawUI);
    v("spriteProgress", spriteProgress);
    v("showTut", showTut);
}

Item* ProductionMachine::SpawnItem(EItemId id) {
    PrefabRegistry* templates = PrefabRegistry::Instance();
    engine::Object* o = templates ? templates->GetItem(id) : nullptr;
    return o ? o->GetComponent<Item>() : nullptr;
}

// --- lifecycle

void ProductionMachine::Start() {
    getInput.assign(itemInput.size(), nullptr);
    const bool prompt = Unlocked && autoInitRaw;
    ShowInitRawPrompt(prompt);
    if (prompt) SetRing(0);
    if (maxText) maxText->SetActive(false);
}

void ProductionMachine::Unlock() {
    Station::Unlock();
    getInput.assign(itemInput.size(), nullptr);
    const bool prompt = Unlocked && autoInitRaw;
    ShowInitRawPrompt(prompt);
    if (prompt) SetRing(0);
}

void ProductionMachine::OnDisable() {
    if (filling_) FinishFill(fillWorker_, fillUnit_);
    // Disabling stops the cycle's sequence; without this the machine would stay busy for good.
    const engine::World* w = gameObject()->world();
    if (cooking_ && w && !w->isTearingDown()) ObjectPoolManager::Unspawn(cooking_->gameObject());
    cooking_ = nullptr;
    isProcessingFood = false;
    if (machineAnimator) machineAnimator->SetBool("isProcessing", false);
}

void ProductionMachine::Update() {
    ProcessFood();
    if (Unlocked) CheckMissingInput();
    CreateTaskDeliver();
}

// --- production

void ProductionMachine::ProcessFood() {
    if (isProcessingFood) return;
    bool ready = !itemPool.empty() && itemPool.size() >= itemInput.size();
    for (const LocationItemPool& pool : itemPool) {
        if (!ready) break;
        ready = !pool.inputItem.empty() && pool.inputItem.front() && !pool.inputItem.front()->isMoving;
    }
    if (ready && static_cast<int>(currentOutput.size()) < capacityItemOutput) {
        if (machineAnimator) machineAnimator->SetBool("isProcessing", true);
        isProcessingFood = true;
        StartSequence(SpawnResult());
        for (LocationItemPool& pool : itemPool) {
            Item* used = pool.inputItem.front();
            pool.inputItem.erase(pool.inputItem.begin());
            RelayPools();
            engine::Tween::Scale(used->transform(), 0.0f, timeToProcess * 0.5f).OnComplete([used] {
                ObjectPoolManager::Unspawn(used->gameObject());
            });
        }
    }
    if (maxText) maxText->SetActive(static_cast<int>(currentOutput.size()) >= capacityItemOutput);
}

void ProductionMachine::RelayPools() {
    for (LocationItemPool& pool : itemPool) {
        const engine::Vector3 base = pool.placeInput ? pool.placeInput->position() : transform().position();
        for (size_t k = 0; k < pool.inputItem.size(); ++k) {
            Item* item = pool.inputItem[k];
            if (!item) continue;
            const float y = static_cast<float>(k) * item->height;
            engine::Tween::Move(item->transform(), base + engine::Vector3(0, y, 0), GlobalStat::flyTime);
        }
    }
}

namespace {
constexpr float kGrowIn = 0.5f;  // a finished item grows to full size
}  // namespace

engine::Sequence ProductionMachine::SpawnResult() {
    Item* item = SpawnItem(itemOutput);
    if (item) {
        item->transform().SetParent(&transform(), false);
        item->transform().SetLocalPosition(engine::Vector3(0));
        item->transform().SetLocalScale(engine::Vector3(0));
    }
    cooking_ = item;
    co_await engine::WaitSeconds(timeToProcess);
    cooking_ = nullptr;
    if (machineAnimator) machineAnimator->SetBool("isProcessing", false);
    if (!item) {
        // Without a template nothing can be made; free the machine rather than hang it.
        isProcessingFood = false;
        co_return;
    }
    if (TutorialController::Instance) TutorialController::Instance->CheckShowTutDeliver(0, item);
    currentOutput.push_back(item);
    item->transform().SetPosition(GetOutputItemPosition(item));
    // The cycle ends when the grow-in would, not on the tween's callback: taking
    // the item at once kills its tween, and the machine must not hang on that.
    engine::Tween::Scale(item->transform(), 1.0f, kGrowIn);
    co_await engine::WaitSeconds(kGrowIn);
    isProcessingFood = false;
}

Item* ProductionMachine::GetItemOutput(UnitType, EItemId) {
    if (currentOutput.empty()) return nullptr;
    Item* top = currentOutput.back();
    if (!top || top->isMoving) return nullptr;
    currentOutput.pop_back();
    return top;
}

// --- staff points

InputLocation* ProductionMachine::GetInputLocationStaff(BotController* staff, int moveInput,
                                                    engine::Vector3& destination) {
    if (moveInput != 1) return Station::GetInputLocationStaff(staff, moveInput, destination);
    // The pick-up points queue like the staff points; swap them in for the base's queueing.
    std::swap(inputLocationsStaff, inputLocationsStaffPickUp);
    InputLocation* p = Station::GetInputLocationStaff(staff, moveInput, destination);
    std::swap(inputLocationsStaff, inputLocationsStaffPickUp);
    return p;
}

bool ProductionMachine::CheckReachedInputLocationStaff(BotController* bot) {
    return HeadOfAny(inputLocationsStaff, bot) || HeadOfAny(inputLocationsStaffPickUp, bot);
}

void ProductionMachine::CallBackMove(BotController* myBot) {
    if (!myBot) return;
    if (myBot->unitType == UnitType::Customer) {
        Station::CallBackMove(myBot);
        return;
    }
    LeaveFirstHolding(inputLocationsStaff, myBot);
    LeaveFirstHolding(inputLocationsStaffPickUp, myBot);
}

// --- tasks

void ProductionMachine::CheckTaskComplete(BotTask* task) {
    if (!task) return;
    for (BotTask*& t : getInput)
        if (t == task) t = nullptr;
    if (deliverOutputTask == task) deliverOutputTask = nullptr;
    if (getInitRaw == task) getInitRaw = nullptr;
}

void ProductionMachine::CheckMissingInput() {
    if (getInput.size() != itemInput.size()) getInput.resize(itemInput.size(), nullptr);
    const size_t pools = std::min(itemPool.size(), itemInput.size());
    if (!autoInitRaw) {
        for (size_t i = 0; i < pools; ++i)
            if (itemPool[i].inputItem.empty() && !IsOpenTask(getInput[i]))
                CreateTaskMakeFood(static_cast<int>(i));
        return;
    }
    canCreateTaskInitRaw = false;
    for (size_t i = 0; i < pools; ++i)
        canCreateTaskInitRaw = canCreateTaskInitRaw || itemPool[i].inputItem.empty();
    if (canCreateTaskInitRaw && !filling_ && !IsOpenTask(getInitRaw)) CreateTaskInitRaw();
}

void ProductionMachine::CreateTaskMakeFood(int indexOfInputItem) {
    ShowInitRawPrompt(false);
    const size_t i = static_cast<size_t>(indexOfInputItem);
    if (indexOfInputItem < 0 || i >= itemInput.size() || i >= itemPool.size()) return;
    StationRegistry* area = AreaRegistry(idArea);
    Station* storeRoom = area ? area->GetStoreRoom(itemInput[i]) : nullptr;
    if (!storeRoom) return;
    BotTask* task = BotTask::Create(TaskType::MakeFood, this, idArea);
    task->startPointMatching = 2;
    task->listItemIdMatching.assign(1, itemInput[i]);
    ActionQueueUp* toStoreRoom = task->AddAction<ActionQueueUp>();
    toStoreRoom->typeLocation = StationType::StoreRoom;
    toStoreRoom->location = storeRoom;
    ActionPickUp* pick = task->AddAction<ActionPickUp>();
    pick->listPickUp.Set(itemInput[i], capacityItemInput - static_cast<int>(itemPool[i].inputItem.size()));
    pick->waitTime = 2;
    ActionQueueUp* back = task->AddAction<ActionQueueUp>();
    back->typeLocation = StationType::Kitchen;
    back->location = this;
    ActionPutDown* put = task->AddAction<ActionPutDown>();
    put->idOfNeedItem = itemInput[i];
    put->waitTime = 2;
    getInput[i] = task;
    TaskGroupController::Instance->AddTask(task);
}

void ProductionMachine::CreateTaskDeliver() {
    if (currentOutput.empty() || IsOpenTask(deliverOutputTask) || !Unlocked) return;
    StationRegistry* area = AreaRegistry(idArea);
    Station* cashier = area ? area->GetDeliverCashier(itemOutput) : nullptr;
    if (!cashier) return;
    BotTask* task = BotTask::Create(TaskType::Deliver, this, idArea);
    task->startPointMatching = 2;
    task->listItemIdMatching.assign(1, itemOutput);
    ActionQueueUp* here = task->AddAction<ActionQueueUp>();
    here->typeLocation = StationType::Kitchen;
    here->location = this;
    here->moveInput = 1;
    ActionPickUp* pick = task->AddAction<ActionPickUp>();
    pick->listPickUp.Set(itemOutput, capacityItemOutput);
    pick->waitTime = 1;
    ActionQueueUp* toCounter = task->AddAction<ActionQueueUp>();
    toCounter->typeLocation = StationType::Cashier;
    toCounter->location = cashier;
    ActionPutDown* put = task->AddAction<ActionPutDown>();
    put->idOfNeedItem = itemOutput;
    put->waitTime = 1;
    deliverOutputTask = task;
    TaskGroupController::Instance->AddTask(task);
}

void ProductionMachine::CreateTaskInitRaw() {
    SetFillMarker(true);
    IsHaveTaskInitRaw = true;
    ShowInitRawPrompt(true);
    curProgressInitRaw = 0;
    SetRing(0);
    // Kept open even with no staff to post it to: the player's hand work completes it,
    // and an open task keeps the next frame from restarting the preparation.
    BotTask* task = BotTask::Create(TaskType::MakeFood, this, idArea);
    ActionQueueUp* here = task->AddAction<ActionQueueUp>();
    here->typeLocation = StationType::Kitchen;
    here->location = this;
    task->AddAction<ActionWorking>();
    getInitRaw = task;
    if (TaskGroupController::Instance) TaskGroupController::Instance->AddTask(task);
}

// --- hand preparation

void ProductionMachine::HandleWorking(UnitType unitType, engine::Object* unit) {
    if (!autoInitRaw || !IsHaveTaskInitRaw) return;
    if (unitType == UnitType::Player) {
        curProgressInitRaw += world()->time().deltaTime;
        if (PlayerController::instance) PlayerController::instance->LoopHaptic();
    } else {
        curProgressInitRaw += world()->time().deltaTime * GlobalStat::botTaskEffective;
    }
    SetRing(curProgressInitRaw / GlobalStat::MaxTimeInitRaw * 360.0f);
    if (curProgressInitRaw <= GlobalStat::MaxTimeInitRaw) return;
    IsHaveTaskInitRaw = false;
    ShowInitRawPrompt(false);
    SetFillMarker(false);
    filling_ = true;
    fillWorker_ = unitType;
    fillUnit_ = unit;
    fill_ = StartSequence(FillInputs(unitType, unit));
}

engine::Sequence ProductionMachine::FillInputs(UnitType worker, engine::Object* unit) {
    const size_t pools = std::min(itemPool.size(), itemInput.size());
    for (int j = 0; j < capacityItemInput; ++j) {
        for (size_t i = 0; i < pools; ++i) {
            Item* item = SpawnItem(itemInput[i]);
            if (!item) continue;
            engine::Transform* anchor = itemPool[i].placeInput ? itemPool[i].placeInput : &transform();
            item->transform().SetParent(anchor, false);
            item->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
            item->transform().SetPosition(anchor->position() +
                                          engine::Vector3(0, item->height * static_cast<float>(j), 0));
            itemPool[i].inputItem.push_back(item);
        }
        co_await engine::WaitSeconds(GlobalStat::TimeSpawnItemRaw);
    }
    FinishFill(worker, unit);
}

void ProductionMachine::FinishFill(UnitType worker, engine::Object* unit) {
    filling_ = false;
    fillUnit_ = nullptr;
    if (worker != UnitType::Player && unit)
        if (BotController* bot = unit->GetComponent<BotController>()) bot->IsWorkingComplete = true;
    if (BotTask* task = getInitRaw) task->OnTaskComplete();
}

// --- markers

void ProductionMachine::ShowInitRawPrompt(bool on) {
    if (InitRawUI) InitRawUI->SetActive(on);
}

void ProductionMachine::SetFillMarker(bool on) {
    engine::Object* o = fillPosTransform ? fillPosTransform->gameObject() : nullptr;
    if (engine::MeshRenderer* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr) r->SetEnabled(on);
}

void ProductionMachine::SetRing(float degrees) {
    ringAngle = degrees < 0 ? 0 : (degrees > 360 ? 360 : degrees);
}
