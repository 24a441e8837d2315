// The robot's carried stack: taking goods from stations and from the floor,
// giving them to stations or dropping them, and laying out the columns.
#include <algorithm>
#include <cfloat>

#include "bots/BotController.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "foundation/GlobalStat.h"
#include "stations/Item.h"
#include "stations/PrefabRegistry.h"
#include "stations/Station.h"

namespace {

const int kIsCleaning = engine::Animator::StringToHash("isCleaning");
const engine::Quaternion kIdentity(1, 0, 0, 0);

// Loose goods lie under the template registry's object (the pool root).
engine::Transform* LooseRoot(const engine::Component& from) {
    PrefabRegistry* t = from.Find<PrefabRegistry>();
    return t ? &t->transform() : nullptr;
}

}  // namespace

int BotController::CountCarry(EItemId id) const {
    for (const CarryColumn& c : CurListItemCarry)
        if (c.itemId == id) return static_cast<int>(c.items.size());
    return 0;
}

// Finds the column for an item type or appends an empty one, which the caller must fill. The
// reference points into CurListItemCarry, so adding or erasing a column can invalidate it.
CarryColumn& BotController::ColumnFor(EItemId id) {
    for (CarryColumn& c : CurListItemCarry)
        if (c.itemId == id) return c;
    CarryColumn column;
    column.itemId = id;
    if (!spareColumns_.empty()) {
        column.items = std::move(spareColumns_.back());
        spareColumns_.pop_back();
    }
    CurListItemCarry.push_back(std::move(column));
    // One more column shifts the centring, so the items already held are laid out again.
    HandleSortPosItemCarry();
    return CurListItemCarry.back();
}

engine::Vector3 BotController::ColumnBase(size_t column) const {
    const float k = static_cast<float>(column);
    // Centres the columns on the anchor: three give half = 1 and offsets of -1, 0 and 1 spacings,
    // two give -0.5 and 0.5. The clamp covers an empty list.
    const float half =
        static_cast<float>(std::max<int>(static_cast<int>(CurListItemCarry.size()) - 1, 0)) / 2.0f;
    // Local to the carry anchor, whose forward axis is its local z.
    return engine::Vector3(0, 0, GlobalStat::SpacingItem * (k - half));
}

void BotController::HandleSortPosItemCarry() {
    for (size_t k = 0; k < CurListItemCarry.size(); ++k) {
        const engine::Vector3 base = ColumnBase(k);
        std::vector<Item*>& items = CurListItemCarry[k].items;
        for (size_t i = 0; i < items.size(); ++i) {
            Item* item = items[i];
            if (!item || item->isMoving) continue;  // a flight lands on its own spot
            item->transform().SetLocalPosition(base +
                                               engine::Vector3(0, item->height * static_cast<float>(i), 0));
        }
    }
}

// Removes the last item of the first column that matches, with None matching any column, and takes
// its weight off the robot. It does not check for a flight, so callers test isMoving first.
Item* BotController::TakeTop(EItemId id) {
    for (size_t k = 0; k < CurListItemCarry.size(); ++k) {
        CarryColumn& c = CurListItemCarry[k];
        if (c.items.empty() || (id != EItemId::None && c.itemId != id)) continue;
        Item* item = c.items.back();
        c.items.pop_back();
        if (c.items.empty()) {
            // The emptied list is saved before the erase, which destroys or overwrites the column
            // that c refers to. ColumnFor reuses its storage.
            spareColumns_.push_back(std::move(c.items));
            CurListItemCarry.erase(CurListItemCarry.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (item) CurrentWeightCarry -= static_cast<float>(item->weight);
        return item;
    }
    return nullptr;
}

// The receiver lists the item at once (weight included) and marks it flying;
// the landing only clears the flight. So a flight cut short (the robot back in
// its pool) never loses the item.
void BotController::FlyToStack(Item* item, float duration) {
    // isGetItem holds back further takes and put-downs until the landing, or the start of a new
    // step, clears it.
    WaitTime = 0;
    isGetItem = true;
    ActiveFXPickUp();
    CarryColumn& column = ColumnFor(item->itemId);
    size_t k = 0;
    while (&CurListItemCarry[k] != &column) ++k;
    // Worked out before push_back, so the size is the index the new item will have: on top of two
    // items, a height of 0.5 gives a landing at 1.0.
    const engine::Vector3 landing =
        ColumnBase(k) + engine::Vector3(0, item->height * static_cast<float>(column.items.size()), 0);
    item->BeginTransfer(CarryRoot());
    // Dropping the item on the floor turns the collider back on.
    if (item->boxCollider) item->boxCollider->SetEnabled(false);
    column.items.push_back(item);
    CurrentWeightCarry += static_cast<float>(item->weight);
    BotController* self = this;
    item->JumpTo(landing, true, 2, duration, [self](Item* landed) { self->OnPickUpLanded(landed); });
}

void BotController::OnPickUpLanded(Item* item) {
    item->transform().SetLocalRotation(kIdentity);
    // The wait is counted from the landing, not from the start of the flight.
    WaitTime = 0;
    isGetItem = false;
    FXPickUpItem(item);
}

// Whether a take from the station may start now: nothing in flight, a station that
// lets this bot take, room in the arms (a full bot ends the action).
bool BotController::ReadyToTake(bool skipWeight) {
    if (isGetItem) return false;
    if (!location) {
        CancelTask();
        return false;
    }
    // The station is asked before the weight is checked, so a full robot that the station refuses
    // keeps its action.
    if (!location->CanGetItem(*this)) return false;
    if (IsMaxCarry() && !skipWeight) {
        CompleteCurrentAction();
        return false;
    }
    return true;
}

void BotController::HandlePickUp(EItemId idOfItem, bool skipWeight) {
    if (!ReadyToTake(skipWeight)) return;
    Item* item = location->GetItemOutput(unitType, idOfItem);
    if (!item || item->isMoving) return;
    FlyToStack(item, GlobalStat::botFlyTime);
}

void BotController::HandleClean(bool skipWeight) {
    // Set before the tests so that the animation also runs while an item is in flight.
    SetAnimBool(kIsCleaning, true);
    if (!ReadyToTake(skipWeight)) return;
    Item* item = location->GetItemOutput(unitType, EItemId::None);
    if (!item) {
        // Unlike in HandlePickUp, getting no item ends the action here.
        CompleteCurrentAction();
        return;
    }
    if (item->isMoving) return;
    FlyToStack(item, GlobalStat::flyTime);
}

void BotController::HandlePickUpItem(Item* item) {
    if (isGetItem || !item || item->isMoving) return;
    if (item->transform().parent() != LooseRoot(*this)) return;  // someone else has it
    // The item must fit whole: with 4 of 5 carried, a weight of 1 is taken and a weight of 2 is
    // refused. After a refusal the current step checks whether it is finished.
    if (CurrentWeightCarry + static_cast<float>(item->weight) > MaximumCarry) {
        if (CurAction) CurAction->CheckFinished(this);
        return;
    }
    FlyToStack(item, GlobalStat::botFlyTime);
}

void BotController::HandleDelayGetItem(float delay, const char* animName) {
    if (unitModel && unitModel->animator && !IsMaxCarry() && animName && *animName)
        SetAnimTrigger(engine::Animator::StringToHash(animName));
    // Zero or more arms the timer that Update counts down. The clamp matters because a negative
    // value would mean that no pickup is pending.
    delayGetItemLeft_ = std::max(0.0f, delay);
}

void BotController::HandlePutDown(EItemId idOfItem) {
    if (isGetItem) return;
    if (!location) {
        CancelTask();
        return;
    }
    Item* item = nullptr;
    for (const CarryColumn& c : CurListItemCarry)
        if (!c.items.empty() && (idOfItem == EItemId::None || c.itemId == idOfItem)) {
            // Only looked at here, so that the refusals below leave the stack as it was.
            item = c.items.back();
            break;
        }
    if (!item) {
        CompleteCurrentAction();
        return;
    }
    if (item->isMoving) return;  // still landing on us
    if (!location->IsRefillable(item->itemId)) {
        CompleteCurrentAction();
        return;
    }
    WaitTime = 0;
    isGetItem = true;
    TakeTop(item->itemId);
    item->BeginTransfer(&location->transform());
    // The station is given the item at take-off, not at the landing, so a flight cut short does
    // not leave it without an owner.
    location->AddItem(item);
    BotController* self = this;
    item->JumpTo(location->GetInputItemLocation(item), false, 2, GlobalStat::botFlyTime,
                 [self](Item* landed) { self->OnPutDownLanded(landed); });
}

// Drops one item on the floor, from the first filled column, with no station involved.
void BotController::HandlePutDown() {
    if (isGetItem) return;
    Item* item = nullptr;
    for (const CarryColumn& c : CurListItemCarry)
        if (!c.items.empty()) {
            item = c.items.back();
            break;
        }
    if (!item) {
        CompleteCurrentAction();
        return;
    }
    if (item->isMoving) return;
    isGetItem = true;
    TakeTop(item->itemId);
    item->BeginTransfer(LooseRoot(*this));
    if (item->boxCollider) item->boxCollider->SetEnabled(true);
    engine::Random& r = world()->random();
    const engine::Vector3 spot =
        transform().position() + engine::Vector3(r.Range(-1.0f, 1.0f), 0, r.Range(-1.0f, 1.0f));
    BotController* self = this;
    item->JumpTo(spot, false, 2, GlobalStat::botFlyTime,
                 [self](Item* landed) { self->OnPutDownLanded(landed); });
}

void BotController::OnPutDownLanded(Item* item) {
    WaitTime = 0;
    isGetItem = false;
    item->transform().SetRotation(kIdentity);
    // The weight came off at the start of the flight, so the carrying animation ends only once the
    // last item has landed.
    if (CurrentWeightCarry <= 0) SetBoolCarry(false);
}

void BotController::SetBoolSwim(bool on) {
    engine::Animator* a = Anim();
    if (on) {
        SetAnimTrigger(engine::Animator::StringToHash("SwimTrigger"));
        if (a) a->speed = RunAnimSpeed;
        bool hung = false;
        engine::Transform* hip = unitModel ? unitModel->transform().Find("hipMount") : nullptr;
        // Rings move to the hip but stay in their column, so counts and weight do not change.
        // Without a ring or a hip mount, hung stays false.
        for (const CarryColumn& c : CurListItemCarry) {
            if (c.itemId != EItemId::SwimRing || !hip) continue;
            for (Item* ring : c.items) {
                if (!ring) continue;
                ring->transform().SetParent(hip, false);
                ring->transform().SetLocalPosition(engine::Vector3(0));
                hung = true;
            }
        }
        SetAnimBool(engine::Animator::StringToHash("HasSwimRing"), hung);
    } else {
        if (a) a->speed = 1;
        SetAnimBool(engine::Animator::StringToHash("HasSwimRing"), false);
    }
    SetAnimBool(engine::Animator::StringToHash("Swim"), on);
}
