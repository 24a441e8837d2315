// The player's carried stack: taking goods, giving them to stations, re-laying
// and bending the stack.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/TaskProgress.h"
#include "foundation/UiRequests.h"
#include "player/PlayerController.h"

namespace {
const engine::Quaternion kIdentity(1, 0, 0, 0);

// Litter is told by itemId here, while FindLitterBin goes by the item's type. Null slots are
// skipped.
bool HoldsLitter(const std::vector<Item*>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const Item* i) { return i && i->itemId == EItemId::Garbage; });
}

bool Accepts(const Station& station, EItemId id) {
    return std::find(station.itemInput.begin(), station.itemInput.end(), id) != station.itemInput.end();
}
}  // namespace

// False for empty hands and for a stack made up of `id` alone.
bool PlayerController::CarriesOtherThan(EItemId id) const {
    return std::any_of(itemList.begin(), itemList.end(),
                       [id](const Item* i) { return i && i->itemId != id; });
}

bool PlayerController::PickUpRefusedByLitter() const {
    // Litter and food never share a stack.
    const bool litter = HoldsLitter(itemList);
    // A litter source is refused only when the hands already hold something else; empty hands or a
    // litter stack may take more. Needs a non-null currLocation, which PickUp checks first.
    if (currLocation->itemOutput == EItemId::Garbage) return !litter && !itemList.empty();
    return litter;
}

void PlayerController::PickUp(Item* NonLocationItem) {
    if (NoPickUp || isPickUp) return;
    // A loose item passed in skips the capacity, station and litter checks below; only NoPickUp,
    // isPickUp and the item's own isMoving can hold it back.
    Item* item = NonLocationItem;
    if (!item) {
        if (handleWeight >= maximumCapacity || !currLocation || !currLocation->CanGetItem(*this)) return;
        if (PickUpRefusedByLitter()) return;
        item = currLocation->GetItemOutput(UnitType::Player, currLocation->itemOutput);
    }
    if (!item || item->isMoving) return;

    RequestSound(*this, Sound::PickUp);
    if (auto* uiRequests = Find<UiRequests>()) uiRequests->ShowHint(Hint::Deliver, true);
    // Set until the landing callback runs, so the repeated calls from FixedUpdate start one flight
    // at a time.
    isPickUp = true;
    SetAnimBool(GlobalStat::anim_Carrying, true);
    item->BeginTransfer(placeCarryCurrent);
    // Worked out before push_back, while back() is still the old top. With the top at y 0.6 and a
    // new item 0.2 high, the landing is y 0.8, local to placeCarryCurrent.
    const engine::Vector3 landing =
        itemList.empty() ? engine::Vector3(0)
                         : itemList.back()->transform().localPosition() + engine::Vector3(0, item->height, 0);
    itemList.push_back(item);
    // Counted at take-off, so the capacity check and the max label already include an item that is
    // still in the air.
    handleWeight += item->weight;
    ShowMaxText();
    if (item->boxCollider) item->boxCollider->SetEnabled(false);

    // The player may have started or stopped walking during the flight, so UpdateItemMove picks
    // the leaning or the resting pose at landing, not at take-off.
    item->JumpTo(landing, true, 2, GlobalStat::flyTime, [this](Item* landed) {
        landed->transform().SetRotation(transform().rotation());
        isPickUp = false;
        landed->originPos = landed->transform().localPosition();
        UpdateItemMove(landed);
        RequestHaptic(*this);
    });
}

Item* PlayerController::ChoosePutDownItem() const {
    // A litter bin takes the top item whatever it is. The caller has made sure that the stack is
    // not empty.
    if (currLocation->typeLocation == StationType::LitterBin) return itemList.back();
    // Searched from the top down, so the highest item that the station both accepts and can refill
    // goes first, even from the middle of the stack.
    for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
        Item* item = *it;
        if (item && Accepts(*currLocation, item->itemId) && currLocation->IsRefillable(item->itemId))
            return item;
    }
    return nullptr;
}

void PlayerController::PutDown() {
    if (itemList.empty() || isPutDown || !currLocation) return;
    Item* item = ChoosePutDownItem();
    if (!item || item->isMoving) return;

    RequestSound(*this, Sound::PutDown);
    if (auto* uiRequests = Find<UiRequests>()) uiRequests->ShowHint(Hint::Deliver, false);
    isPutDown = true;
    item->isMoving = true;
    currLocation->AddItem(item);
    // Erased before the re-lay, so the others close the gap and SortItemCarry gives this item no
    // place. Its own jump starts after that, out of reach of the re-lay's KillTweensOf.
    itemList.erase(std::find(itemList.begin(), itemList.end(), item));
    SortItemCarry();
    handleWeight -= item->weight;
    ShowMaxText();
    if (itemList.empty()) SetAnimBool(GlobalStat::anim_Carrying, false);

    const EItemId id = item->itemId;
    item->JumpTo(
        currLocation->GetInputItemLocation(item), false, 2, GlobalStat::flyTime, [this, id](Item* landed) {
            if (Find<TaskProgress>())
                Find<TaskProgress>()->Report(
                    id == GlobalStat::TrashId ? DailyTaskType::ClearTrash : DailyTaskType::TransferItem, 1);
            isPutDown = false;
            landed->transform().SetRotation(kIdentity);
            RequestHaptic(*this);
        });
}

void PlayerController::HandleWorking() {
    if (currLocation) currLocation->HandleWorking(*this);
}

void PlayerController::ClearHand() {
    for (Item* item : itemList) {
        if (!item) continue;
        // The flight is stopped before the item goes back to the pool, or it would go on moving a
        // pooled object. A stopped pick-up does not land, so isPickUp is cleared by hand below.
        engine::Tween::KillTweensOf(&item->transform());
        item->isMoving = false;
        ObjectPoolManager::Unspawn(item->gameObject());
    }
    itemList.clear();
    handleWeight = 0;
    isPickUp = false;
    if (maxText) maxText->SetActive(false);
    SetAnimBool(GlobalStat::anim_Carrying, false);
}

// With heights 0.2, 0.3 and 0.4, index 2 gives 0.5 and index 0 gives 0. Null slots add nothing.
float PlayerController::HeightBelow(size_t index) const {
    float sum = 0;
    for (size_t k = 0; k < index && k < itemList.size(); ++k) sum += itemList[k] ? itemList[k]->height : 0;
    return sum;
}

void PlayerController::SortItemCarry() {
    for (size_t i = 0; i < itemList.size(); ++i) {
        Item* item = itemList[i];
        if (!item) continue;
        // An older tween would pull against the new one, so it is dropped before the item glides
        // to its place.
        engine::Tween::KillTweensOf(&item->transform());
        item->transform().SetParent(placeCarryCurrent, true);
        // PutDown refuses a moving item, so the next hand-over from the stack waits until this
        // glide is done.
        item->isMoving = true;
        item->transform().SetLocalRotation(kIdentity);
        const engine::Vector3 place(0, HeightBelow(i), 0);
        item->originPos = place;
        engine::Tween::LocalMove(item->transform(), place, GlobalStat::flyTime).OnComplete([item] {
            item->isMoving = false;
        });
    }
    // A pick-up whose flight was cut short by the re-lay has landed for good.
    isPickUp = false;
}

// --- bending the stack while walking

engine::Vector3 PlayerController::SwayTarget(size_t index) const {
    // The offset grows with the square of the height in the stack. Dividing by at least 10 keeps
    // short stacks nearly straight: index 5 of 8 gives k 0.5 and z -0.2, while index 9 of 10 gives
    // z -0.648.
    const float n = static_cast<float>(std::max<size_t>(itemList.size(), 10));
    const float k = static_cast<float>(index) / n;
    return itemList[index]->originPos + engine::Vector3(0, 0, -0.8f * k * k);
}

void PlayerController::SwayItem(size_t index) {
    Item* item = itemList[index];
    // The rest pose: each item sits on the one below it.
    item->originPos = index == 0 ? engine::Vector3(0)
                                 : itemList[index - 1]->originPos + engine::Vector3(0, item->height, 0);
    const engine::Vector3 target = SwayTarget(index);
    const engine::Vector3 lean = target - itemList[0]->originPos;
    float f = 0;
    // The bottom item has no lean vector, and normalizing zero would give NaN, so its angle stays
    // 0. For an item 1.0 up and 0.2 back, the tilt is about 11.3 degrees.
    if (glm::length(lean) > 1e-6f) {
        const float c = std::clamp(glm::dot(glm::normalize(lean), engine::Vector3(0, 1, 0)), -1.0f, 1.0f);
        f = std::acos(c) * engine::math::kRad2Deg;
    }
    item->StartAutoMove(target, engine::Vector3(-f, 0, 0));
}

void PlayerController::StartItemCurve() {
    // Runs bottom up because SwayItem builds each originPos from the one below, which must be
    // fresh by then.
    for (size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i]) SwayItem(i);
}

void PlayerController::StopItemCurve() {
    for (Item* item : itemList)
        if (item) item->BackToOrigin();
}

void PlayerController::UpdateItemMove(Item* item) {
    const auto it = std::find(itemList.begin(), itemList.end(), item);
    // An item that has left the stack has no pose to take.
    if (it == itemList.end()) return;
    const size_t i = static_cast<size_t>(it - itemList.begin());
    if (moving) {
        SwayItem(i);
        return;
    }
    item->originPos =
        i == 0 ? engine::Vector3(0) : itemList[i - 1]->originPos + engine::Vector3(0, item->height, 0);
    item->BackToOrigin();
}
