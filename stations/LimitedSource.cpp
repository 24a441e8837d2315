/*
 * Grows goods on fixed spots and calls for a harvest once the spots are full. While a spot is
 * empty, Update runs a countdown and SpawnItem fills the first gap; once none is left, the
 * countdown stands still and CreateTask looks for a kitchen. GetItemOutput empties a spot, which
 * lets the countdown go on.
 */
#include "stations/LimitedSource.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"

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
    // A positive countdown from the scene is kept; at zero the first item would appear on the
    // first update instead of after a full interval.
    if (countRespawn <= 0) countRespawn = respawnItemTime;
}

int LimitedSource::FirstEmptySpot() const {
    for (size_t i = 0; i < currentOutput.size(); ++i)
        if (!currentOutput[i]) return static_cast<int>(i);
    return -1;
}

void LimitedSource::Update() {
    // A source not built yet grows nothing and calls no harvester to its hidden spots.
    if (!Unlocked) return;
    if (FirstEmptySpot() < 0) {
        // With no kitchen in need no job is posted, so the search repeats each frame until one is.
        if (!IsJobOpen(deliverOutputTask)) CreateTask();
        return;
    }
    countRespawn -= world()->time().deltaTime;
    if (countRespawn > 0) return;
    // Reset before spawning, so a failed spawn waits a whole interval before the next try.
    countRespawn = respawnItemTime;
    SpawnItem();
}

void LimitedSource::SpawnItem() {
    const int spot = FirstEmptySpot();
    if (spot < 0) return;
    PrefabRegistry* templates = Find<PrefabRegistry>();
    engine::Object* o = templates ? templates->GetItem(itemOutput) : nullptr;
    Item* item = o ? o->GetComponent<Item>() : nullptr;
    if (!item) return;
    const size_t i = static_cast<size_t>(spot);
    currentOutput[i] = item;
    // A spot without an anchor grows its item at the station itself.
    engine::Transform* at = i < posSpawnItem.size() && posSpawnItem[i] ? posSpawnItem[i] : &transform();
    o->transform.SetParent(at, false);
    o->transform.SetLocalPosition(engine::Vector3(0));
    o->transform.SetLocalScale(engine::Vector3(0));
    // Keeps GetItemOutput from handing the item out until it has grown to full size.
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
    StationRegistry* area = AreaRegistry();
    Station* kitchen = area ? area->GetKitchenNeeding(itemOutput) : nullptr;
    if (!kitchen) return;
    Job job;
    job.kind = JobKind::Harvest;
    job.item = itemOutput;
    job.count = kitchen->GetAmountNeeded(itemOutput);
    job.target = kitchen;
    // The steps keep the text pointer; this station's field outlives its jobs.
    job.animation = AnimHarvest.c_str();
    deliverOutputTask = PostJob(job);
}

void LimitedSource::OnJobEnded(JobHandle job) {
    // The end of another job must not clear the handle, or Update would post a second harvest
    // beside the open one.
    if (job && job == deliverOutputTask) deliverOutputTask = {};
}
