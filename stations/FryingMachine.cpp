/*
 * Turns raw ingredients into cooked items and keeps staff supplied with the work this takes. Each
 * frame tries to start a cooking cycle, then asks for raw supply while unlocked, then for a
 * delivery. Depending on autoInitRaw, itemPool is refilled by one hand preparation for all pools
 * or by a fetch task per ingredient. A cycle uses one item from each pool, and its sequence later
 * adds the result to currentOutput, which is taken from the top. The task pointers getInput,
 * getOutPut and getInitRaw stop the same work from being posted twice while it is open.
 */
#include "stations/FryingMachine.h"

#include <algorithm>
#include <utility>

#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionMoveXepHang.h"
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
#include "foundation/TemplateManager.h"
#include "player/PlayerController.h"
#include "player/TutorialController.h"

namespace {

// Reads through the pointer, so a stored task has to be alive or null; CheckTaskComplete is what
// nulls the slots.
bool IsOpenTask(const BotTask* task) {
    return task && !task->TaskComplete;
}

// Null without a task controller, which lets callers treat a missing controller like a missing
// area.
LocationManager* AreaRegistry(int idArea) {
    TaskGroupController* g = TaskGroupController::Instance;
    return g ? g->GetLocationManager(idArea) : nullptr;
}

// Only index 0 counts as having arrived; a bot further back in the queue gives false.
bool HeadOfAny(const std::vector<InputLocation*>& points, BotController* bot) {
    for (InputLocation* p : points)
        if (p && !p->listBot.empty() && p->listBot[0] == bot) return true;
    return false;
}

// Takes the bot out of the first point that holds it; those behind ask again for their place.
void LeaveFirstHolding(std::vector<InputLocation*>& points, BotController* bot) {
    for (InputLocation* p : points) {
        if (!p || !p->RemoveBot(bot)) continue;
        // The size is read again on each pass, so the loop stays valid if a restarted action
        // changes this queue.
        for (size_t i = 0; i < p->listBot.size(); ++i) {
            BotController* b = p->listBot[i];
            if (b && b->CurAction) b->CurAction->StartAction(b);
        }
        return;
    }
}

}  // namespace

void FryingMachine::Fields(engine::FieldVisitor& v) {
    Location::Fields(v);
    v("fillPosTransfrom", fillPosTransfrom);
    v("maxText", maxText);
    v("inputLocationsStaffPickUp", inputLocationsStaffPickUp);
    v("BepAnimator", BepAnimator);
    v("autoInitRaw", autoInitRaw);
    v("InitRawUI", InitRawUI);
    v("spriteProgress", spriteProgress);
    v("showTut", showTut);
}

// Null when there is no template manager, no object for the id, or no Item on it; callers have to
// check.
Item* FryingMachine::SpawnItem(EItemId id) {
    TemplateManager* templates = TemplateManager::Instance();
    engine::Object* o = templates ? templates->GetItem(id) : nullptr;
    return o ? o->GetComponent<Item>() : nullptr;
}

// --- lifecycle

void FryingMachine::Start() {
    // Slot i holds the supply task of itemInput[i], so both lists need the same length.
    getInput.assign(itemInput.size(), nullptr);
    const bool prompt = Unlocked && autoInitRaw;
    ShowInitRawPrompt(prompt);
    if (prompt) SetRing(0);
    if (maxText) maxText->SetActive(false);
}

void FryingMachine::UnLock() {
    // The base runs first because Unlocked is read just below.
    Location::UnLock();
    getInput.assign(itemInput.size(), nullptr);
    const bool prompt = Unlocked && autoInitRaw;
    ShowInitRawPrompt(prompt);
    if (prompt) SetRing(0);
}

void FryingMachine::OnDisable() {
    // The fill sequence won't reach its own FinishFill once disabled. Ending it here releases the
    // worker, completes the task and clears filling_, which would otherwise block later
    // preparations.
    if (filling_) FinishFill(fillWorker_, fillUnit_);
    // Disabling stops the cycle's sequence; without this the machine would stay busy for good.
    const engine::World* w = gameObject()->world();
    // The item being cooked is in neither a pool nor currentOutput, so cooking_ is the only way to
    // hand it back. During world teardown nothing goes to the object pool.
    if (cooking_ && w && !w->isTearingDown()) ObjectPoolManager::Unspawn(cooking_->gameObject());
    cooking_ = nullptr;
    isProcessingFood = false;
    if (BepAnimator) BepAnimator->SetBool("isProcessing", false);
}

// Cooking goes first: a pool it empties is seen by CheckMissingInput in the same frame.
void FryingMachine::Update() {
    ProcessFood();
    if (Unlocked) CheckMissingInput();
    CreateTaskDeliver();
}

// --- production

void FryingMachine::ProcessFood() {
    if (isProcessingFood) return;
    // With no pools at all the machine isn't ready, so it can't cook from nothing.
    bool ready = !itemPool.empty() && itemPool.size() >= itemInput.size();
    // Each pool needs a front item that has landed; one still flying holds the whole cycle back
    // until a later frame.
    for (const LocationItemPool& pool : itemPool) {
        if (!ready) break;
        ready = !pool.inputItem.empty() && pool.inputItem.front() && !pool.inputItem.front()->isMoving;
    }
    // Room is checked only at the start, which is enough because a cycle adds one item. With a
    // capacity of 4 and 3 items held, a cycle starts and fills the stack; the next waits until one
    // is taken.
    if (ready && static_cast<int>(currentOutput.size()) < capactiyItemOutput) {
        if (BepAnimator) BepAnimator->SetBool("isProcessing", true);
        // Set before the sequence starts, so no later Update can begin a second cycle; SpawnResult
        // clears it at the end.
        isProcessingFood = true;
        StartSequence(SpawnResult());
        for (LocationItemPool& pool : itemPool) {
            Item* used = pool.inputItem.front();
            // The used item leaves the pool before the re-stacking, so RelayPools doesn't move it
            // while it shrinks.
            pool.inputItem.erase(pool.inputItem.begin());
            RelayPools();
            // Ingredients vanish in the first half of the cycle: with timeToProcess at 4 they are
            // gone after 2 seconds. The pointer is captured by value because the loop variable is
            // gone by then.
            engine::Tween::Scale(used->transform(), 0.0f, timeToProcess * 0.5f).OnComplete([used] {
                ObjectPoolManager::Unspawn(used->gameObject());
            });
        }
    }
    // Reached only on frames that began idle, so the label keeps its last state while a cycle
    // runs.
    if (maxText) maxText->SetActive(static_cast<int>(currentOutput.size()) >= capactiyItemOutput);
}

// Closes the gap left when a bottom item is used. Item k glides to k times its own height above
// the pool's anchor: with a height of 0.5 the targets are 0, 0.5 and 1.0. A pool without an anchor
// stacks at the machine itself.
void FryingMachine::RelayPools() {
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

// Runs one cycle across frames: create the result at zero scale, wait out the cooking, then
// publish it and wait for the grow-in. The item can be taken from the moment it is in
// currentOutput, before the cycle has ended.
engine::Sequence FryingMachine::SpawnResult() {
    Item* item = SpawnItem(itemOutput);
    if (item) {
        item->transform().SetParent(&transform(), false);
        item->transform().SetLocalPosition(engine::Vector3(0));
        item->transform().SetLocalScale(engine::Vector3(0));
    }
    // Marks the item as the machine's to clean up; the mark is dropped after the wait, before the
    // item goes to currentOutput.
    cooking_ = item;
    co_await engine::WaitSeconds(timeToProcess);
    cooking_ = nullptr;
    if (BepAnimator) BepAnimator->SetBool("isProcessing", false);
    if (!item) {
        // Without a template nothing can be made; free the machine rather than hang it.
        isProcessingFood = false;
        co_return;
    }
    if (TutorialController::Instance) TutorialController::Instance->CheckShowTutDeliver(0, item);
    currentOutput.push_back(item);
    // Placed after the push, so the output list already includes this item when its position is
    // worked out.
    item->transform().SetPosition(GetOutputItemLocation(item));
    // The cycle ends when the grow-in would, not on the tween's callback: taking
    // the item at once kills its tween, and the machine must not hang on that.
    engine::Tween::Scale(item->transform(), 1.0f, kGrowIn);
    co_await engine::WaitSeconds(kGrowIn);
    isProcessingFood = false;
}

// Last in, first out, whatever unit or id is asked for. If the top item is flying the answer is
// null, not the item beneath it. A returned item has left the list and is the caller's to place.
Item* FryingMachine::GetItemOutput(UnitType, EItemId) {
    if (currentOutput.empty()) return nullptr;
    Item* top = currentOutput.back();
    if (!top || top->isMoving) return nullptr;
    currentOutput.pop_back();
    return top;
}

// --- staff points

InputLocation* FryingMachine::GetInputLocationStaff(BotController* staff, int moveInput,
                                                    engine::Vector3& destination) {
    // Only moveInput 1 means the pick-up points; CreateTaskDeliver sets that value on its first
    // move.
    if (moveInput != 1) return Location::GetInputLocationStaff(staff, moveInput, destination);
    // The pick-up points queue like the staff points; swap them in for the base's queueing.
    std::swap(inputLocationsStaff, inputLocationsStaffPickUp);
    InputLocation* p = Location::GetInputLocationStaff(staff, moveInput, destination);
    // Has to undo the first swap before returning, or the two sets of points would stay exchanged
    // for later calls.
    std::swap(inputLocationsStaff, inputLocationsStaffPickUp);
    return p;
}

bool FryingMachine::CheckReachedInputLocationStaff(BotController* bot) {
    return HeadOfAny(inputLocationsStaff, bot) || HeadOfAny(inputLocationsStaffPickUp, bot);
}

void FryingMachine::CallBackMove(BotController* myBot) {
    if (!myBot) return;
    // Customers are left to the base; the code below clears only the two staff queues.
    if (myBot->unitType == UnitType::Customer) {
        Location::CallBackMove(myBot);
        return;
    }
    // Both sets are searched, since the call doesn't say whether the bot came to put down or to
    // pick up.
    LeaveFirstHolding(inputLocationsStaff, myBot);
    LeaveFirstHolding(inputLocationsStaffPickUp, myBot);
}

// --- tasks

void FryingMachine::CheckTaskComplete(BotTask* task) {
    if (!task) return;
    for (BotTask*& t : getInput)
        if (t == task) t = nullptr;
    if (getOutPut == task) getOutPut = nullptr;
    if (getInitRaw == task) getInitRaw = nullptr;
}

void FryingMachine::CheckMissingInput() {
    // Resizing keeps the tasks already stored and gives new slots null.
    if (getInput.size() != itemInput.size()) getInput.resize(itemInput.size(), nullptr);
    // The shorter length bounds the loops, so a pool without an ingredient, or the reverse, is
    // ignored.
    const size_t pools = std::min(itemPool.size(), itemInput.size());
    if (!autoInitRaw) {
        // Each ingredient has its own task: with two empty pools and one fetch open, only the
        // other is posted.
        for (size_t i = 0; i < pools; ++i)
            if (itemPool[i].inputItem.empty() && !IsOpenTask(getInput[i]))
                CreateTaskMakeFood(static_cast<int>(i));
        return;
    }
    canCreateTaskInitRaw = false;
    for (size_t i = 0; i < pools; ++i)
        canCreateTaskInitRaw = canCreateTaskInitRaw || itemPool[i].inputItem.empty();
    // One empty pool is enough to ask for a preparation, which serves all pools. filling_ also
    // holds it back while items are still being spawned, even if the task slot was cleared early.
    if (canCreateTaskInitRaw && !filling_ && !IsOpenTask(getInitRaw)) CreateTaskInitRaw();
}

void FryingMachine::CreateTaskMakeFood(int indexOfInputItem) {
    ShowInitRawPrompt(false);
    const size_t i = static_cast<size_t>(indexOfInputItem);
    // The index is checked before its first use; a negative one has become a huge size_t by now.
    if (indexOfInputItem < 0 || i >= itemInput.size() || i >= itemPool.size()) return;
    LocationManager* area = AreaRegistry(idArea);
    Location* kho = area ? area->GetKho(itemInput[i]) : nullptr;
    // Without a storeroom for this ingredient no task is stored, so the next Update tries again.
    if (!kho) return;
    BotTask* task = BotTask::Create(TaskType::MakeFood, this, idArea);
    task->startPointMatching = 2;
    task->listItemIdMatching.assign(1, itemInput[i]);
    ActionMoveXepHang* toKho = task->AddAction<ActionMoveXepHang>();
    toKho->typeLocation = TypeLocation::KhoDo;
    toKho->location = kho;
    ActionPickUp* pick = task->AddAction<ActionPickUp>();
    // Asks only for what still fits: a capacity of 5 with 2 in the pool gives 3. CheckMissingInput
    // calls this for empty pools, so there it is the full capacity.
    pick->listPickUp.Set(itemInput[i], capacityItemInput - static_cast<int>(itemPool[i].inputItem.size()));
    pick->waitTime = 2;
    ActionMoveXepHang* back = task->AddAction<ActionMoveXepHang>();
    back->typeLocation = TypeLocation::Bep;
    back->location = this;
    ActionPutDown* put = task->AddAction<ActionPutDown>();
    put->idOfNeedItem = itemInput[i];
    put->waitTime = 2;
    getInput[i] = task;
    // No null check is needed: a storeroom was found through this same controller.
    TaskGroupController::Instance->AddTask(task);
}

// One delivery is open at a time, however many items wait. With no cashier for this product
// nothing is stored, and the search repeats next frame.
void FryingMachine::CreateTaskDeliver() {
    if (currentOutput.empty() || IsOpenTask(getOutPut) || !Unlocked) return;
    LocationManager* area = AreaRegistry(idArea);
    Location* cashier = area ? area->GetDeliverCashier(itemOutput) : nullptr;
    if (!cashier) return;
    BotTask* task = BotTask::Create(TaskType::Deliver, this, idArea);
    task->startPointMatching = 2;
    task->listItemIdMatching.assign(1, itemOutput);
    ActionMoveXepHang* here = task->AddAction<ActionMoveXepHang>();
    here->typeLocation = TypeLocation::Bep;
    here->location = this;
    here->moveInput = 1;
    ActionPickUp* pick = task->AddAction<ActionPickUp>();
    // The request is for a full stack, not the present count, so items finished while the bot
    // walks over are covered too.
    pick->listPickUp.Set(itemOutput, capactiyItemOutput);
    pick->waitTime = 1;
    ActionMoveXepHang* toCounter = task->AddAction<ActionMoveXepHang>();
    toCounter->typeLocation = TypeLocation::Cashier;
    toCounter->location = cashier;
    ActionPutDown* put = task->AddAction<ActionPutDown>();
    put->idOfNeedItem = itemOutput;
    put->waitTime = 1;
    getOutPut = task;
    TaskGroupController::Instance->AddTask(task);
}

void FryingMachine::CreateTaskInitRaw() {
    SetFillMarker(true);
    // Opens HandleWorking, which ignores all work until this is set.
    IsHaveTaskInitRaw = true;
    ShowInitRawPrompt(true);
    curProgressInitRaw = 0;
    SetRing(0);
    // Kept open even with no staff to post it to: the player's hand work completes it,
    // and an open task keeps the next frame from restarting the preparation.
    BotTask* task = BotTask::Create(TaskType::MakeFood, this, idArea);
    ActionMoveXepHang* here = task->AddAction<ActionMoveXepHang>();
    here->typeLocation = TypeLocation::Bep;
    here->location = this;
    task->AddAction<ActionWorking>();
    getInitRaw = task;
    // Unlike the other tasks, no area lookup has shown that the controller exists, so it is
    // checked here.
    if (TaskGroupController::Instance) TaskGroupController::Instance->AddTask(task);
}

// --- hand preparation

void FryingMachine::HandleWorking(UnitType unitType, engine::Object* unit) {
    // Adds one frame of work per call. Past the limit it closes itself and hands over to
    // FillInputs.
    if (!autoInitRaw || !IsHaveTaskInitRaw) return;
    if (unitType == UnitType::Player) {
        curProgressInitRaw += engine::Time::deltaTime;
        if (PlayerController::instance) PlayerController::instance->LoopHaptic();
    } else {
        // Staff speed is scaled: at a factor of 0.5 a bot needs twice the player's time.
        curProgressInitRaw += engine::Time::deltaTime * GlobalStat::botTaskEffective;
    }
    // Half of the needed time gives 180 degrees; SetRing cuts off the overshoot of the last frame.
    SetRing(curProgressInitRaw / GlobalStat::MaxTimeInitRaw * 360.0f);
    if (curProgressInitRaw <= GlobalStat::MaxTimeInitRaw) return;
    // Cleared before the fill starts, so work reported during the fill can't start a second one.
    IsHaveTaskInitRaw = false;
    ShowInitRawPrompt(false);
    SetFillMarker(false);
    // The worker is remembered so that OnDisable can finish the job if the fill is cut short.
    filling_ = true;
    fillWorker_ = unitType;
    fillUnit_ = unit;
    fill_ = StartSequence(FillInputs(unitType, unit));
}

engine::Sequence FryingMachine::FillInputs(UnitType worker, engine::Object* unit) {
    const size_t pools = std::min(itemPool.size(), itemInput.size());
    // Goes layer by layer, so all pools rise together: two pools with a capacity of 3 get six
    // items in three steps, with a pause after each step.
    for (int j = 0; j < capacityItemInput; ++j) {
        for (size_t i = 0; i < pools; ++i) {
            Item* item = SpawnItem(itemInput[i]);
            // An ingredient that can't be spawned is skipped, and the fill still runs to its end.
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

// Shared end of a fill, whether it ran out or was interrupted by OnDisable. A bot is told that its
// work is over; the player has no such flag. Completing the task comes last, when the fill state
// is already cleared.
void FryingMachine::FinishFill(UnitType worker, engine::Object* unit) {
    filling_ = false;
    fillUnit_ = nullptr;
    if (worker != UnitType::Player && unit)
        if (BotController* bot = unit->GetComponent<BotController>()) bot->IsWorkingComplete = true;
    if (BotTask* task = getInitRaw) task->OnTaskComplete();
}

// --- markers

void FryingMachine::ShowInitRawPrompt(bool on) {
    if (InitRawUI) InitRawUI->SetActive(on);
}

void FryingMachine::SetFillMarker(bool on) {
    engine::Object* o = fillPosTransfrom ? fillPosTransfrom->gameObject() : nullptr;
    // Only the renderer is switched, so the marker object itself stays active.
    if (engine::MeshRenderer* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr) r->SetEnabled(on);
}

void FryingMachine::SetRing(float degrees) {
    // Keeps the angle within 0 to 360.
    ringAngle = degrees < 0 ? 0 : (degrees > 360 ? 360 : degrees);
}
