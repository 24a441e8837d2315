/*
 * Makes goods on a timer, with no input taken. Update counts down and starts one SpawnResult
 * sequence per round; each sequence holds its item in underWay_ while it is being made, then moves
 * it to currentOutput and animates it onto the stack. Both lists count against the capacity, and
 * OnDisable empties underWay_ because the sequences that would do so have stopped.
 */
#include "stations/AutoCheBien.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"

void AutoCheBien::Fields(engine::FieldVisitor& v) {
    FryingMachine::Fields(v);
    v("processTime", processTime);
    v("CountProcess", CountProcess);
}

void AutoCheBien::Start() {
    if (!Unlocked && parentOfVisualObj) parentOfVisualObj->SetActive(false);
    // Overwrites any loaded countdown, so the first item starts a full processTime after Start.
    CountProcess = processTime;
    if (maxText) maxText->SetActive(false);
}

void AutoCheBien::UnLock() {
    FryingMachine::UnLock();
    if (parentOfVisualObj) parentOfVisualObj->SetActive(true);
}

void AutoCheBien::Update() {
    const int planned = static_cast<int>(currentOutput.size() + underWay_.size());
    // At capacity 4, three stacked and one under way already block a new start. Returning before
    // the subtraction also freezes the countdown.
    if (!Unlocked || planned >= capactiyItemOutput) return;
    CountProcess -= engine::Time::deltaTime;
    if (CountProcess > 0) return;
    CountProcess = processTime;
    StartSequence(SpawnResult());
}

engine::Sequence AutoCheBien::SpawnResult() {
    Item* item = SpawnItem(itemOutput);
    if (!item) co_return;
    underWay_.push_back(item);
    item->transform().SetParent(&transform(), false);
    item->transform().SetLocalPosition(engine::Vector3(0));
    item->transform().SetLocalScale(engine::Vector3(0));
    co_await engine::WaitSeconds(timeToProcess);
    // No wait separates the erase from the push below, so Update never sees the item missing from
    // both lists.
    underWay_.erase(std::find(underWay_.begin(), underWay_.end(), item));
    currentOutput.push_back(item);
    item->isMoving = true;
    const engine::Transform& from = BepAnimator ? BepAnimator->transform() : transform();
    item->transform().SetPosition(from.position());
    engine::Tween::Jump(item->transform(), GetOutputItemLocation(item), 1.0f, 1, timeScale);
    engine::Tween::Scale(item->transform(), 1.0f, timeScale).OnComplete([item] { item->isMoving = false; });
}

void AutoCheBien::OnDisable() {
    // Disabling stops the sequences: their unfinished goods go back to the pool.
    FryingMachine::OnDisable();
    const engine::World* w = gameObject()->world();
    if (w && !w->isTearingDown())
        for (Item* item : underWay_) ObjectPoolManager::Unspawn(item->gameObject());
    underWay_.clear();
}
