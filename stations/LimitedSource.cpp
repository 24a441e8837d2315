#include "stations/LimitedSource.h"

#include "bots/ActionCarry.h"
#include "bots/ActionMove.h"
#include "bots/ActionQueueUp.h"
#include "bots/BotTask.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "bots/TaskGroupController.h"
#include "foundation/PrefabRegistry.h"

void LimitedSource::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("AnimHarvest", AnimHarvest);
    v("respawnItemTime", respawnItemTime);
    v("countRespawn", countRespawn);
    v("posSpawnItem", posSpawnItem);
    v("scaleUpTime", scaleUpTime);
}

void LimitedSource::Start() {
    // One entry per spot, whatever the scene listed.
    if (currentOutput.size() < posSpawnItem.size()) currentOutput.resize(posSpawnItem.size(), nullptr);
    if (countRespawn <= 0) countRespawn = respawnItemTime;
}

int LimitedSource::FirstEmptySpot() const {
    for (size_t i = 0; i < currentOutput.size(); ++i)
        if (!currentOutput[i]) return static_cast<int>(i);
    return -1;
}

void LimitedSource::Update() {
    if (FirstEmptySpot() < 0) {
        if (!deliverOutputTask || deliverOutputTask->TaskComplete) CreateTask();
        return;
    }
    countRespawn -= world()->time().deltaTime;
    if (countRespawn > 0) return;
    countRespawn = respawnItemTime;
    SpawnItem();
}

void LimitedSource::SpawnItem() {
    const int spot = FirstEmptySpot();
    if (spot < 0) return;
    PrefabRegistry* templates = PrefabRegistry::Instance();
    engine::Object* o = templates ? templates->GetItem(itemOutput) : nullptr;
    Item* item = o ? o->GetComponent<Item>() : nullptr;
    if (!item) return;
    const size_t i = static_cast<size_t>(spot);
    currentOutput[i] = item;
    engine::Transform* at = i < posSpawnItem.size() && posSpawnItem[i] ? posSpawnItem[i] : &transform();
    o->transform.SetParent(at, false);
    o->transform.SetLocalPosition(engine::Vector3(0));
    o->transform.SetLocalScale(engine::Vector3(0));
    item->isMoving = true;
    engine::Tween::Scale(o->transform, 1.0f, scaleUpTime).OnComplete([item] { item->isMoving = false; });
}

Item* LimitedSource::GetItemOutput(UnitType, EItemId) {
    for (Item*& spot : currentOutput) {
        if (!spot || spot->isMoving) continue;
        Item* item = spot;
        spot = nullptr;
        return item;
    }
    return nullptr;
}

void LimitedSource::CreateTask() {
    TaskGroupController* g = TaskGroupController::Instance;
    StationRegistry* area = g ? g->GetLocationManager(idArea) : nullptr;
    Station* kitchen = area ? area->GetKitchenNeeding(itemOutput) : nullptr;
    if (!kitchen) return;
    BotTask* task = BotTask::Create(TaskType::Cook, this, idArea);
    task->priority = 1;
    ActionMove* move = task->AddAction<ActionMove>();
    move->location = this;
    ActionWaitPickUp* harvest = task->AddAction<ActionWaitPickUp>();
    harvest->listPickUp.Set(itemOutput, kitchen->GetAmountNeeded(itemOutput));
    // The step keeps the text pointer; this station's field outlives its tasks.
    harvest->animation = AnimHarvest.c_str();
    harvest->isAnimation = !AnimHarvest.empty();
    harvest->animationDelay = 1;
    harvest->waitTime = 3;
    ActionWaitToMove* toKitchen = task->AddAction<ActionWaitToMove>();
    toKitchen->typeLocation = StationType::Kitchen;
    toKitchen->location = kitchen;
    ActionPutDown* put = task->AddAction<ActionPutDown>();
    put->idOfNeedItem = itemOutput;
    put->waitTime = GlobalStat::waitBeforeCancelTask;
    deliverOutputTask = task;
    g->AddTask(task);
}

void LimitedSource::CheckTaskComplete(BotTask* task) {
    if (task && task == deliverOutputTask) deliverOutputTask = nullptr;
}
