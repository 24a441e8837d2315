/*
 * Runs a machine's production cycle and posts the staff work that keeps it going. Update first
 * tries to start a cycle, then looks for empty input pools, handles the tutorial hint and asks for
 * finished goods to be carried off. A cycle takes the bottom item of each pool and starts
 * SpawnResult, which waits out the processing time and puts the dish on currentOutput;
 * isProcessingFood holds back the next cycle until then. Pools are refilled by fetch jobs or, with
 * autoInitRaw, by HandleWorking, which gathers progress and then starts FillInputs. FinishFill
 * closes that work both at its normal end and when the machine is disabled.
 */
#include "stations/ProductionMachine.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/UiRequests.h"
#include "stations/Carrier.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"

namespace {

// Place 0 of a queue is the spot at the point itself, so a bot further back does not count.
bool HeadOfAny(const std::vector<InputLocation*>& points, Carrier* bot) {
    for (InputLocation* p : points)
        if (p && !p->listBot.empty() && p->listBot[0] == bot) return true;
    return false;
}

// Takes the bot out of the first point that holds it; those behind ask again for their place.
void LeaveFirstHolding(std::vector<InputLocation*>& points, Carrier* bot) {
    for (InputLocation* p : points) {
        if (!p || !p->RemoveBot(bot)) continue;
        for (size_t i = 0; i < p->listBot.size(); ++i) {
            if (Carrier* b = p->listBot[i]) b->RetakePlace();
        }
        // Stops at the first point that held the bot, so its place in a later point of the list
        // would remain.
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

// Null also covers a missing registry and a spawned object that has no Item component.
Item* ProductionMachine::SpawnItem(EItemId id) const {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    engine::Object* o = templates ? templates->GetItem(id) : nullptr;
    return o ? o->GetComponent<Item>() : nullptr;
}

// --- lifecycle

void ProductionMachine::Start() {
    // One empty handle per input kind, matched by index with itemInput; CheckMissingInput reads an
    // empty handle as a job still to be posted.
    getInput.assign(itemInput.size(), JobHandle{});
    const bool prompt = Unlocked && autoInitRaw;
    ShowInitRawPrompt(prompt);
    if (prompt) SetRing(0);
    if (maxText) maxText->SetActive(false);
}

void ProductionMachine::Unlock() {
    Station::Unlock();
    // Start may have run while the machine was locked and shown no prompt, so the same preparation
    // is repeated here. The base call comes first because it sets Unlocked, which the next line
    // reads.
    getInput.assign(itemInput.size(), JobHandle{});
    const bool prompt = Unlocked && autoInitRaw;
    ShowInitRawPrompt(prompt);
    if (prompt) SetRing(0);
}

void ProductionMachine::OnDisable() {
    // A fill cut short still has to release its worker and end its job; otherwise filling_ would
    // stay set and block further preparation.
    if (filling_) FinishFill();
    // Disabling stops the cycle's sequence; without this the machine would stay busy for good.
    const engine::World* w = gameObject()->world();
    // The dish in the making is on no stack yet, so cooking_ is the one way to find it and give it
    // back. While the world is torn down it is left alone.
    if (cooking_ && w && !w->isTearingDown()) ObjectPoolManager::Unspawn(cooking_->gameObject());
    cooking_ = nullptr;
    isProcessingFood = false;
    if (machineAnimator) machineAnimator->SetBool("isProcessing", false);
}

void ProductionMachine::Update() {
    // Production goes first, so a pool emptied by a new cycle is noticed by the checks below in
    // the same frame.
    ProcessFood();
    if (Unlocked) CheckMissingInput();
    CheckIngredientHint();
    CreateTaskDeliver();
}

// --- production

void ProductionMachine::ProcessFood() {
    if (isProcessingFood) return;
    // There must be at least one pool, and no fewer pools than input kinds. An item still flying
    // in does not count, so the front item of each pool has to have landed.
    bool ready = !itemPool.empty() && itemPool.size() >= itemInput.size();
    for (const LocationItemPool& pool : itemPool) {
        if (!ready) break;
        ready = !pool.inputItem.empty() && pool.inputItem.front() && !pool.inputItem.front()->isMoving;
    }
    // A cycle adds one item, so one free place is enough: with capacity 5 it starts at 4 on the
    // stack and waits at 5.
    if (ready && static_cast<int>(currentOutput.size()) < capacityItemOutput) {
        if (machineAnimator) machineAnimator->SetBool("isProcessing", true);
        // Raised before the sequence starts, because the sequence itself lowers it at its end.
        isProcessingFood = true;
        StartSequence(SpawnResult());
        for (LocationItemPool& pool : itemPool) {
            Item* used = pool.inputItem.front();
            // The front item is the lowest of the pile. Taking it leaves a gap at the bottom,
            // which RelayPools closes by sliding the rest down.
            pool.inputItem.erase(pool.inputItem.begin());
            RelayPools();
            // The ingredient shrinks away during the first half of the cycle: with 4 seconds of
            // processing it is back in the pool after 2.
            engine::Tween::Scale(used->transform(), 0.0f, timeToProcess * 0.5f).OnComplete([used] {
                ObjectPoolManager::Unspawn(used->gameObject());
            });
        }
    }
    // Reached when no cycle was running at the start of this call, so the full sign appears after
    // the last dish has finished growing, not during its cycle.
    if (maxText) maxText->SetActive(static_cast<int>(currentOutput.size()) >= capacityItemOutput);
}

void ProductionMachine::RelayPools() {
    for (LocationItemPool& pool : itemPool) {
        const engine::Vector3 base = pool.placeInput ? pool.placeInput->position() : transform().position();
        for (size_t k = 0; k < pool.inputItem.size(); ++k) {
            Item* item = pool.inputItem[k];
            if (!item) continue;
            // Place k lies k item heights above the anchor: with a height of 0.5, three items rest
            // at 0, 0.5 and 1.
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
        // At scale zero the dish exists but cannot be seen while the machine works.
        item->transform().SetLocalScale(engine::Vector3(0));
    }
    // Remembered so that OnDisable can return the dish if the wait below is cut short.
    cooking_ = item;
    co_await engine::WaitSeconds(timeToProcess);
    // From here the dish is headed for the stack, and OnDisable must not unspawn it any more.
    cooking_ = nullptr;
    if (machineAnimator) machineAnimator->SetBool("isProcessing", false);
    if (!item) {
        // Without a template nothing can be made; free the machine rather than hang it.
        isProcessingFood = false;
        co_return;
    }
    outputReady.Emit(item);
    currentOutput.push_back(item);
    // The place is computed after the push, because GetOutputItemPosition counts the item itself
    // as the top one.
    item->transform().SetPosition(GetOutputItemPosition(item));
    if (!firstOutputShown_) {
        // The first dish out: the tutorial points at it to be picked up.
        firstOutputShown_ = true;
        if (auto* requests = Find<UiRequests>())
            requests->ShowHintAt({Hint::Deliver, true,
                                  placeForOutputGameObj.empty() ? &transform() : placeForOutputGameObj[0], 0,
                                  0, 0});
    }
    // The cycle ends when the grow-in would, not on the tween's callback: taking
    // the item at once kills its tween, and the machine must not hang on that.
    engine::Tween::Scale(item->transform(), 1.0f, kGrowIn);
    co_await engine::WaitSeconds(kGrowIn);
    isProcessingFood = false;
}

// Hands out the newest item first and ignores both arguments, since the machine makes a single
// kind. Null tells the taker to try again later: the stack is empty or its top item is still
// moving.
Item* ProductionMachine::GetItemOutput(UnitType, EItemId) {
    if (currentOutput.empty()) return nullptr;
    Item* top = currentOutput.back();
    if (!top || top->isMoving) return nullptr;
    currentOutput.pop_back();
    return top;
}

// --- staff points

InputLocation* ProductionMachine::GetInputLocationStaff(Carrier* staff, int moveInput,
                                                        engine::Vector3& destination) {
    // Only a moveInput of 1 leads to the pick-up points; other values queue at the ordinary staff
    // points.
    if (moveInput != 1) return Station::GetInputLocationStaff(staff, moveInput, destination);
    // The pick-up points queue like the staff points; swap them in for the base's queueing.
    std::swap(inputLocationsStaff, inputLocationsStaffPickUp);
    InputLocation* p = Station::GetInputLocationStaff(staff, moveInput, destination);
    std::swap(inputLocationsStaff, inputLocationsStaffPickUp);
    return p;
}

// Staff may queue at either set of points, and being first at one of them counts as having
// arrived.
bool ProductionMachine::CheckReachedInputLocationStaff(Carrier* bot) {
    return HeadOfAny(inputLocationsStaff, bot) || HeadOfAny(inputLocationsStaffPickUp, bot);
}

void ProductionMachine::CallBackMove(Carrier* myBot) {
    if (!myBot) return;
    if (myBot->CarrierType() == UnitType::Customer) {
        Station::CallBackMove(myBot);
        return;
    }
    // The caller does not say which set the bot stood in, so both are searched. The base version
    // would look through the ordinary staff points alone.
    LeaveFirstHolding(inputLocationsStaff, myBot);
    LeaveFirstHolding(inputLocationsStaffPickUp, myBot);
}

// --- tasks

void ProductionMachine::OnJobEnded(JobHandle job) {
    // An empty handle would match the slots that hold no job, so it is turned away first.
    if (!job) return;
    for (JobHandle& j : getInput)
        if (j == job) j = {};
    if (deliverOutputTask == job) deliverOutputTask = {};
    if (getInitRaw == job) getInitRaw = {};
}

void ProductionMachine::CheckMissingInput() {
    // Resizing keeps the handles already held, so open jobs are not posted twice.
    if (getInput.size() != itemInput.size()) getInput.resize(itemInput.size(), JobHandle{});
    const size_t pools = std::min(itemPool.size(), itemInput.size());
    if (!autoInitRaw) {
        // A fetch job is posted when a pool has run completely empty, not when it is merely below
        // capacity, and only if its previous job is no longer open.
        for (size_t i = 0; i < pools; ++i)
            if (itemPool[i].inputItem.empty() && !IsJobOpen(getInput[i]))
                CreateTaskMakeFood(static_cast<int>(i));
        return;
    }
    canCreateTaskInitRaw = false;
    for (size_t i = 0; i < pools; ++i)
        canCreateTaskInitRaw = canCreateTaskInitRaw || itemPool[i].inputItem.empty();
    // Without a board nobody but the player works here: the preparation stays open until the work is done.
    const bool preparing = Find<JobBoard>() ? IsJobOpen(getInitRaw) : IsHaveTaskInitRaw;
    // filling_ covers the time in which the items are still appearing and some pools may look
    // empty.
    if (canCreateTaskInitRaw && !filling_ && !preparing) CreateTaskInitRaw();
}

void ProductionMachine::CreateTaskMakeFood(int indexOfInputItem) {
    ShowInitRawPrompt(false);
    const size_t i = static_cast<size_t>(indexOfInputItem);
    if (indexOfInputItem < 0 || i >= itemInput.size() || i >= itemPool.size()) return;
    StationRegistry* area = AreaRegistry();
    Station* storeRoom = area ? area->GetStoreRoom(itemInput[i]) : nullptr;
    // Nothing is posted without a store room; the handle stays empty, so the check tries again
    // next frame.
    if (!storeRoom) return;
    Job job;
    job.kind = JobKind::FetchIngredient;
    job.item = itemInput[i];
    // Asks for what is missing up to capacity: with capacity 5 and an empty pool, 5 items.
    job.count = capacityItemInput - static_cast<int>(itemPool[i].inputItem.size());
    job.target = storeRoom;
    getInput[i] = PostJob(job);
}

void ProductionMachine::CreateTaskDeliver() {
    // One delivery job at a time; while it is open, new dishes simply join the stack.
    if (currentOutput.empty() || IsJobOpen(deliverOutputTask) || !Unlocked) return;
    StationRegistry* area = AreaRegistry();
    Station* cashier = area ? area->GetDeliverCashier(itemOutput) : nullptr;
    if (!cashier) return;
    Job job;
    job.kind = JobKind::DeliverOutput;
    job.item = itemOutput;
    // The count is the stack's full capacity, not the number of items lying there now.
    job.count = capacityItemOutput;
    job.target = cashier;
    deliverOutputTask = PostJob(job);
}

void ProductionMachine::CreateTaskInitRaw() {
    SetFillMarker(true);
    // HandleWorking accepts work while this is set. It also stands in for the job handle when
    // there is no board, because PostJob then returns an empty one.
    IsHaveTaskInitRaw = true;
    ShowInitRawPrompt(true);
    curProgressInitRaw = 0;
    SetRing(0);
    // The player's hand work ends it as well as a robot's.
    Job job;
    job.kind = JobKind::PrepareByHand;
    getInitRaw = PostJob(job);
}

// --- hand preparation

void ProductionMachine::HandleWorking(Carrier& worker) {
    if (!autoInitRaw || !IsHaveTaskInitRaw) return;
    if (ingredientHintOn_) {
        ingredientHintOn_ = false;
        if (auto* requests = Find<UiRequests>()) requests->ShowHintAt({Hint::Ingredient, false});
    }
    // Progress counts seconds scaled by the worker's rate, so a rate of 2 finishes in half the
    // time.
    curProgressInitRaw += world()->time().deltaTime * worker.WorkRate();
    worker.WorkFeedback();
    // Half of MaxTimeInitRaw gives 180 degrees; the last step may overshoot, and SetRing clamps
    // it.
    SetRing(curProgressInitRaw / GlobalStat::MaxTimeInitRaw * 360.0f);
    if (curProgressInitRaw <= GlobalStat::MaxTimeInitRaw) return;
    // Lowered before the fill starts, so further calls return at the top and cannot start a second
    // one.
    IsHaveTaskInitRaw = false;
    ShowInitRawPrompt(false);
    SetFillMarker(false);
    filling_ = true;
    // FinishFill calls this worker back, so it must outlive the fill.
    fillWorker_ = &worker;
    fill_ = StartSequence(FillInputs());
}

engine::Sequence ProductionMachine::FillInputs() {
    const size_t pools = std::min(itemPool.size(), itemInput.size());
    // Each round lays one layer, an item per pool, and then pauses. With capacity 3 and two pools
    // that makes three rounds and six items.
    for (int j = 0; j < capacityItemInput; ++j) {
        for (size_t i = 0; i < pools; ++i) {
            Item* item = SpawnItem(itemInput[i]);
            // A kind without a template is skipped, and the other pools still fill.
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
    FinishFill();
}

void ProductionMachine::FinishFill() {
    filling_ = false;
    Carrier* worker = fillWorker_;
    // Cleared before the callback, so nothing that runs inside WorkDone can find the worker here
    // and release it again.
    fillWorker_ = nullptr;
    if (worker) worker->WorkDone();
    EndJob(getInitRaw);
}

// --- the ingredient hint

// Once, when the machine stands grown and waits for its first goods, the tutorial
// points at where they go; the goods arriving (or the hand work starting) ends it.
void ProductionMachine::CheckIngredientHint() {
    const bool empty = std::all_of(itemPool.begin(), itemPool.end(),
                                   [](const LocationItemPool& p) { return p.inputItem.empty(); });
    if (ingredientHintOn_) {
        if (empty) return;
        ingredientHintOn_ = false;
        if (auto* requests = Find<UiRequests>()) requests->ShowHintAt({Hint::Ingredient, false});
        return;
    }
    // all_of is true for an empty list, so a machine without pools is ruled out here, before
    // itemPool[0] is read below. showTut is also a scene field: set there, it suppresses the hint.
    if (showTut || !Unlocked || !empty || itemPool.empty() || isProcessingFood) return;
    // The growth tween works in floats, so a scale just short of 1 counts as grown.
    if (parentOfVisualObj && parentOfVisualObj->transform.localScale().x < 0.999f)
        return;  // still growing in
    auto* requests = Find<UiRequests>();
    if (!requests) return;
    showTut = true;
    ingredientHintOn_ = true;
    // The fill spot is preferred, then the first pool's anchor, then the machine itself.
    engine::Transform* spot = fillPosTransform         ? fillPosTransform
                              : itemPool[0].placeInput ? itemPool[0].placeInput
                                                       : &transform();
    requests->ShowHintAt({Hint::Ingredient, true, spot});
}

// --- markers

void ProductionMachine::ShowInitRawPrompt(bool on) {
    if (InitRawUI) InitRawUI->SetActive(on);
}

void ProductionMachine::SetFillMarker(bool on) {
    engine::Object* o = fillPosTransform ? fillPosTransform->gameObject() : nullptr;
    // Just the renderer is switched; the object stays active, and its transform still serves as
    // the hint's target.
    if (engine::MeshRenderer* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr) r->SetEnabled(on);
}

void ProductionMachine::SetRing(float degrees) {
    // Clamped to a full turn, which keeps the label's fill between 0 and 1: 90 degrees gives 0.25,
    // and 450 gives 1.
    ringAngle = degrees < 0 ? 0 : (degrees > 360 ? 360 : degrees);
    // The prompt's ring is what the player watches while working.
    if (auto* ring = spriteProgress ? spriteProgress->GetComponent<engine::WorldLabel>() : nullptr)
        ring->fill = ringAngle / 360.0f;
}
