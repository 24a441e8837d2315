/*
 * Produces items on a timer and drops them onto the output stack. Update is the only place here
 * that starts a SpawnResult sequence, and several can overlap when timeToProcess is longer than
 * processTime. An item belongs to underWay_ until its wait ends and to currentOutput afterwards,
 * and the sum of the two decides whether another may start.
 */
#include "stations/AutoProductionMachine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"

void AutoProductionMachine::Fields(engine::FieldVisitor& v) {
    ProductionMachine::Fields(v);
    v("processTime", processTime);
    v("CountProcess", CountProcess);
}

void AutoProductionMachine::Start() {
    if (!Unlocked && parentOfVisualObj) parentOfVisualObj->SetActive(false);
    CountProcess = processTime;
    if (maxText) maxText->SetActive(false);
}

void AutoProductionMachine::Unlock() {
    ProductionMachine::Unlock();
    if (parentOfVisualObj) parentOfVisualObj->SetActive(true);
}

void AutoProductionMachine::Update() {
    // Unfinished items are counted as if already stacked; otherwise overlapping sequences could
    // overfill the stack once they end.
    const int planned = static_cast<int>(currentOutput.size() + underWay_.size());
    if (!Unlocked || planned >= capacityItemOutput) return;
    CountProcess -= world()->time().deltaTime;
    if (CountProcess > 0) return;
    // Restarts from the full interval, so any overshoot of the last frame is dropped and at most
    // one item starts per frame.
    CountProcess = processTime;
    StartSequence(SpawnResult());
}

engine::Sequence AutoProductionMachine::SpawnResult() {
    Item* item = SpawnItem(itemOutput);
    if (!item) co_return;
    underWay_.push_back(item);
    item->transform().SetParent(&transform(), false);
    item->transform().SetLocalPosition(engine::Vector3(0));
    // Scale zero keeps the item out of sight until its processing time has passed.
    item->transform().SetLocalScale(engine::Vector3(0));
    co_await engine::WaitSeconds(timeToProcess);
    underWay_.erase(std::find(underWay_.begin(), underWay_.end(), item));
    currentOutput.push_back(item);
    item->isMoving = true;
    const engine::Transform& from = machineAnimator ? machineAnimator->transform() : transform();
    item->transform().SetPosition(from.position());
    engine::Tween::Jump(item->transform(), GetOutputItemPosition(item), 1.0f, 1, timeScale);
    // The jump and the growth both get timeScale, so the end of the growth also marks the landing
    // and clears isMoving.
    engine::Tween::Scale(item->transform(), 1.0f, timeScale).OnComplete([item] { item->isMoving = false; });
}

void AutoProductionMachine::OnDisable() {
    // Disabling stops the sequences: their unfinished goods go back to the pool.
    ProductionMachine::OnDisable();
    const engine::World* w = gameObject()->world();
    // During teardown nothing is handed to the pool; the list is just cleared.
    if (w && !w->isTearingDown())
        for (Item* item : underWay_) ObjectPoolManager::Unspawn(item->gameObject());
    underWay_.clear();
}
