#include "bots/JobSteps.h"

#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionMove.h"
#include "bots/ActionQueueUp.h"
#include "bots/BotTask.h"
#include "foundation/GlobalStat.h"
#include "stations/Station.h"

namespace {

ActionQueueUp* QueueAt(BotTask* task, StationType type, Station* station) {
    ActionQueueUp* step = task->AddAction<ActionQueueUp>();
    step->typeLocation = type;
    step->location = station;
    return step;
}

ActionPickUp* PickUp(BotTask* task, EItemId item, int count) {
    ActionPickUp* step = task->AddAction<ActionPickUp>();
    step->listPickUp.Set(item, count);
    return step;
}

ActionPutDown* PutDown(BotTask* task, EItemId item, float waitTime) {
    ActionPutDown* step = task->AddAction<ActionPutDown>();
    step->idOfNeedItem = item;
    step->waitTime = waitTime;
    return step;
}

// To the store room, take what the kitchen lacks, back to the kitchen, put it in.
void FetchIngredient(BotTask* task, const Job& job) {
    task->startPointMatching = 2;  // a robot already carrying the goods starts at the way back
    task->listItemIdMatching.assign(1, job.item);
    QueueAt(task, StationType::StoreRoom, job.target);
    PickUp(task, job.item, job.count)->waitTime = 2;
    QueueAt(task, StationType::Kitchen, job.poster);
    PutDown(task, job.item, 2);
}

// At the kitchen's pick-up points, take its output, to the counter, put it in.
void DeliverOutput(BotTask* task, const Job& job) {
    task->startPointMatching = 2;
    task->listItemIdMatching.assign(1, job.item);
    QueueAt(task, StationType::Kitchen, job.poster)->moveInput = 1;
    PickUp(task, job.item, job.count)->waitTime = 1;
    QueueAt(task, StationType::Cashier, job.target);
    PutDown(task, job.item, 1);
}

// At the kitchen's pick-up points, take what the poster lacks, then queue at the poster itself:
// another station of its kind would take the goods the poster asked for.
void StockUp(BotTask* task, const Job& job) {
    task->startPointMatching = 2;
    task->listItemIdMatching.assign(1, job.item);
    QueueAt(task, StationType::Kitchen, job.target)->moveInput = 1;
    PickUp(task, job.item, job.count)->waitTime = 2;
    QueueAt(task, job.poster ? job.poster->typeLocation : StationType::None, job.poster);
    PutDown(task, job.item, 2);
}

// To each loose item listed (rings left in the sea), pick it up; then to the poster, put them in.
void Collect(BotTask* task, const Job& job) {
    task->CanBackTask = false;
    for (Item* item : job.items) {
        if (!item || item->itemId != job.item) continue;
        task->AddAction<ActionMoveToItem>()->itemTarget = item;
        task->AddAction<ActionItemPickUp>()->itemToPickUp = item;
    }
    task->AddAction<ActionMove>()->location = job.poster;
    PutDown(task, job.item, 2);
}

void PrepareByHand(BotTask* task, const Job& job) {
    QueueAt(task, StationType::Kitchen, job.poster);
    task->AddAction<ActionWorking>();
}

void CleanUp(BotTask* task, const Job& job) {
    task->CanBackTask = false;
    task->priority = 5;
    task->listItemIdMatching.assign(1, job.item);
    QueueAt(task, StationType::None, job.poster);
    ActionPickUp* pick = PickUp(task, job.item, job.count);
    pick->skipWeight = true;
    pick->skipWaitTime = true;
}

// Walk to the source, harvest what the kitchen needs, wait for room at the kitchen, put it in.
void Harvest(BotTask* task, const Job& job) {
    task->priority = 1;
    task->AddAction<ActionMove>()->location = job.poster;
    ActionWaitPickUp* harvest = task->AddAction<ActionWaitPickUp>();
    harvest->listPickUp.Set(job.item, job.count);
    harvest->animation = job.animation ? job.animation : "";
    harvest->isAnimation = job.animation && *job.animation;
    harvest->animationDelay = 1;
    harvest->waitTime = 3;
    ActionWaitToMove* toKitchen = task->AddAction<ActionWaitToMove>();
    toKitchen->typeLocation = StationType::Kitchen;
    toKitchen->location = job.target;
    PutDown(task, job.item, GlobalStat::waitBeforeCancelTask);
}

TaskType TaskTypeOf(JobKind kind) {
    switch (kind) {
        case JobKind::FetchIngredient:
        case JobKind::PrepareByHand:
            return TaskType::MakeFood;
        case JobKind::DeliverOutput:
        case JobKind::StockUp:
            return TaskType::Deliver;
        case JobKind::CleanUp:
        case JobKind::Collect:
            return TaskType::Clean;
        case JobKind::Harvest:
            return TaskType::Cook;
    }
    return TaskType::Default;
}

}  // namespace

BotTask* BuildJobTask(BotTaskPool& pool, const Job& job) {
    BotTask* task = pool.Create(TaskTypeOf(job.kind), job.poster, job.idArea);
    switch (job.kind) {
        case JobKind::FetchIngredient:
            FetchIngredient(task, job);
            break;
        case JobKind::DeliverOutput:
            DeliverOutput(task, job);
            break;
        case JobKind::PrepareByHand:
            PrepareByHand(task, job);
            break;
        case JobKind::CleanUp:
            CleanUp(task, job);
            break;
        case JobKind::Harvest:
            Harvest(task, job);
            break;
        case JobKind::StockUp:
            StockUp(task, job);
            break;
        case JobKind::Collect:
            Collect(task, job);
            break;
    }
    return task;
}
