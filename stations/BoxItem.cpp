/*
 * Packs goods into a delivery box and shuts it. CheckAvailable finds a slot for a kind, the slot
 * gives the landing place, and AddItem takes the landed item and starts CloseBox once all slots
 * are full. The closing sequence sets isClosed only after the lid has finished moving. Reset stops
 * it and returns the contents to the pool.
 */
#include "stations/BoxItem.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Wallet.h"

bool BoxSlot::Takes(EItemId id) const {
    for (EItemId i : idItem)
        if (i == id) return true;
    return false;
}

engine::Vector3 BoxSlot::GetOutputItemPosition(float height) {
    const int n = static_cast<int>(place.size());
    if (n == 0) return engine::Vector3(0);
    // Uses quantity as the index of the next item. With 4 anchors and quantity 5, it picks the
    // second anchor (5 % 4 = 1) and goes one height up (5 / 4 = 1).
    engine::Transform* anchor = place[static_cast<size_t>(quantity % n)];
    const engine::Vector3 base = anchor ? anchor->position() : engine::Vector3(0);
    return base + engine::Vector3(0, static_cast<float>(quantity / n) * height, 0);
}

void BoxItem::Fields(engine::FieldVisitor& v) {
    Item::Fields(v);
    v("boxSlots", boxSlots);
    v("isClosed", isClosed);
    v("lid", lid);
    v("lidOpenPose", lidOpenPose);
    v("lidClosedPose", lidClosedPose);
    v("idOfBox", idOfBox);
    v("scaleUpTime", scaleUpTime);
    v("lidCloseTime", lidCloseTime);
}

// Adds the packed items to the box's own price; without a Wallet the whole sum is 0.
int BoxItem::GetMoney() {
    if (!Find<Wallet>()) return 0;
    int total = Item::GetMoney();
    for (Item* i : packedItems)
        if (i) total += i->GetMoney();
    return total;
}

std::pair<bool, BoxSlot*> BoxItem::CheckAvailable(EItemId id) {
    for (BoxSlot& slot : boxSlots)
        if (slot.Takes(id) && !slot.checkFull()) return {true, &slot};
    return {false, nullptr};
}

// A box with no slots counts as full, so its first item starts the closing.
bool BoxItem::AllSlotsFull() const {
    for (const BoxSlot& slot : boxSlots)
        if (!slot.checkFull()) return false;
    return true;
}

void BoxItem::AddItem(Item* a) {
    if (!a) return;
    packedItems.push_back(a);
    a->transform().SetParent(&transform(), true);
    // The slot's quantity is not raised here, so it must already include this item. wrapping_
    // stops a second closing from starting while one runs.
    if (AllSlotsFull() && !isClosed && !wrapping_) wrapping_ = StartSequence(CloseBox());
}

engine::Sequence BoxItem::CloseBox() {
    if (lid) {
        engine::Transform& lidTransform = lid->transform;
        lid->SetActive(true);
        lidTransform.SetLocalScale(engine::Vector3(0));
        BoxItem* self = this;
        engine::Tween::Scale(lidTransform, 1.0f, scaleUpTime)
            .SetEase(engine::EaseType::InOutBack)
            .OnComplete([self] {
                // The contents are hidden only once the lid has grown to full size, just before it
                // drops.
                for (Item* i : self->packedItems)
                    if (i) i->gameObject()->SetActive(false);
                if (self->lid)
                    engine::Tween::LocalMove(self->lid->transform, self->lidClosedPose, self->lidCloseTime);
            });
    }
    // Covers both lid tweens plus a margin: 0.3 and 0.2 seconds give a wait of 0.55. A box without
    // a lid waits as long.
    co_await engine::WaitSeconds(scaleUpTime + lidCloseTime + 0.05f);
    isClosed = true;
    wrapping_ = {};
}

void BoxItem::InitBox() {
    if (!lid) return;
    engine::Tween::KillTweensOf(&lid->transform);
    lid->SetActive(false);
    lid->transform.SetLocalPosition(lidOpenPose);
    lid->transform.SetLocalScale(engine::Vector3(0));
}

void BoxItem::Reset() {
    if (wrapping_) {
        StopSequence(wrapping_);
        wrapping_ = {};
    }
    for (BoxSlot& slot : boxSlots) slot.quantity = 0;
    // Ends any lid tween before the contents are returned and the list is emptied.
    InitBox();
    for (Item* i : packedItems)
        if (i) ObjectPoolManager::Unspawn(i->gameObject());
    packedItems.clear();
}

engine::Sequence BoxPizza::CloseBox() {
    // Here lidClosedPose holds angles, whereas BoxItem uses it as a position; the contents also
    // stay visible.
    if (lid) engine::Tween::LocalRotate(lid->transform, lidClosedPose, lidCloseTime);
    co_await engine::WaitSeconds(lidCloseTime + 0.25f);
    isClosed = true;
    wrapping_ = {};
}

void BoxPizza::InitBox() {
    if (!lid) return;
    engine::Tween::KillTweensOf(&lid->transform);
    lid->transform.SetLocalEulerAngles(lidOpenPose);
}
