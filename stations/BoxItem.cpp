#include "stations/BoxItem.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ResourceManager.h"

bool BoxSlot::Takes(EItemId id) const {
    for (EItemId i : idItem)
        if (i == id) return true;
    return false;
}

engine::Vector3 BoxSlot::GetOutputItemLocation(float height) {
    const int n = static_cast<int>(place.size());
    if (n == 0) return engine::Vector3(0);
    engine::Transform* anchor = place[static_cast<size_t>(quantity % n)];
    const engine::Vector3 base = anchor ? anchor->position() : engine::Vector3(0);
    return base + engine::Vector3(0, static_cast<float>(quantity / n) * height, 0);
}

void BoxItem::Fields(engine::FieldVisitor& v) {
    Item::Fields(v);
    v("boxSlots", boxSlots);
    v("isWrap", isWrap);
    v("Nap", Nap);
    v("placeFlyNap", placeFlyNap);
    v("placeDayNap", placeDayNap);
    v("idOfBox", idOfBox);
    v("scaleUpTime", scaleUpTime);
    v("daynapTime", daynapTime);
}

int BoxItem::GetMoney() {
    if (!ResourceManager::Instance) return 0;
    int total = Item::GetMoney();
    for (Item* i : myitem)
        if (i) total += i->GetMoney();
    return total;
}

std::pair<bool, BoxSlot*> BoxItem::CheckAvailable(EItemId id) {
    for (BoxSlot& slot : boxSlots)
        if (slot.Takes(id) && !slot.checkFull()) return {true, &slot};
    return {false, nullptr};
}

bool BoxItem::AllSlotsFull() const {
    for (const BoxSlot& slot : boxSlots)
        if (!slot.checkFull()) return false;
    return true;
}

void BoxItem::AddItem(Item* a) {
    if (!a) return;
    myitem.push_back(a);
    a->transform().SetParent(&transform(), true);
    if (AllSlotsFull() && !isWrap && !wrapping_) wrapping_ = StartSequence(Wraps());
}

engine::Sequence BoxItem::Wraps() {
    if (Nap) {
        engine::Transform& lid = Nap->transform;
        Nap->SetActive(true);
        lid.SetLocalScale(engine::Vector3(0));
        BoxItem* self = this;
        engine::Tween::Scale(lid, 1.0f, scaleUpTime).SetEase(engine::EaseType::InOutBack).OnComplete([self] {
            for (Item* i : self->myitem)
                if (i) i->gameObject()->SetActive(false);
            if (self->Nap)
                engine::Tween::LocalMove(self->Nap->transform, self->placeDayNap, self->daynapTime);
        });
    }
    co_await engine::WaitSeconds(scaleUpTime + daynapTime + 0.05f);
    isWrap = true;
    wrapping_ = {};
}

void BoxItem::InitBox() {
    if (!Nap) return;
    engine::Tween::KillTweensOf(&Nap->transform);
    Nap->SetActive(false);
    Nap->transform.SetLocalPosition(placeFlyNap);
    Nap->transform.SetLocalScale(engine::Vector3(0));
}

void BoxItem::Reset() {
    if (wrapping_) {
        StopSequence(wrapping_);
        wrapping_ = {};
    }
    for (BoxSlot& slot : boxSlots) slot.quantity = 0;
    InitBox();
    for (Item* i : myitem)
        if (i) ObjectPoolManager::Unspawn(i->gameObject());
    myitem.clear();
}

engine::Sequence BoxPizza::Wraps() {
    if (Nap) engine::Tween::LocalRotate(Nap->transform, placeDayNap, daynapTime);
    co_await engine::WaitSeconds(daynapTime + 0.25f);
    isWrap = true;
    wrapping_ = {};
}

void BoxPizza::InitBox() {
    if (!Nap) return;
    engine::Tween::KillTweensOf(&Nap->transform);
    Nap->transform.SetLocalEulerAngles(placeFlyNap);
}
