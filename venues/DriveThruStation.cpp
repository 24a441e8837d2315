/*
 * Runs a packing line: a box grows in, food jumps from the input pools into it one piece at a
 * time, and a closed box moves to the output, where a customer takes it. Update drives all of this
 * by polling, and the tween and jump callbacks clear the flags it waits for. `isPlacing` is the
 * shared lock: it is held while food flies and from the hand-over until the next box has grown in.
 * Alongside, jobs are posted for input pools that run empty.
 */
#include "venues/DriveThruStation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Wallet.h"
#include "stations/BoxItem.h"
#include "stations/MoneyPile.h"
#include "stations/NotifyItemPool.h"
#include "stations/Payout.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"

void DriveThruStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("placeSpawnBox", placeSpawnBox);
    v("placeSpawnBoxWrap", placeSpawnBoxWrap);
    v("idOfBox", idOfBox);
    v("cashier", cashier);
    v("countTime", countTime);
}

void DriveThruStation::Start() {
    Station::Start();
    // One handle per input kind, at the same index as `itemInput` and `itemPool`.
    getInput.assign(itemInput.size(), JobHandle{});
    wantedGoods.Release();
}

void DriveThruStation::Update() {
    // No new box comes while one is being packed or still waits at the window.
    if (Unlocked && !currentBox && currentOutput.empty()) SpawnBox();
    PackNext();
    HandOver();
    if (Unlocked) CheckMissingInput();
    if (countTime > 0) countTime -= world()->time().deltaTime;
    wantedGoods.Update(*this);
}

// --- the box

void DriveThruStation::SpawnBox() {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    engine::Object* o = templates ? templates->GetBox(idOfBox) : nullptr;
    BoxItem* box = o ? o->GetComponent<BoxItem>() : nullptr;
    if (!box) {
        // A pooled object without a BoxItem goes straight back, or each later try would take
        // another one out.
        if (o) ObjectPoolManager::Unspawn(o);
        return;
    }
    // Set before the box has grown, so the next Update does not spawn a second one. `isMoving`
    // keeps food out until the tween ends.
    currentBox = box;
    o->SetActive(true);
    o->transform.SetParent(&transform(), false);
    o->transform.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    box->isMoving = true;
    box->isClosed = false;
    o->transform.SetPosition(placeSpawnBox ? placeSpawnBox->position() : transform().position());
    o->transform.SetLocalScale(engine::Vector3(0));
    DriveThruStation* self = this;
    engine::Tween::Scale(o->transform, 1.0f, GlobalStat::flyTime)
        .SetEase(engine::EaseType::InOutBack)
        .OnComplete([self, box] {
            box->isMoving = false;
            box->isClosed = false;
            self->isPlacing = false;
        });
}

// Moves at most one piece per call. Kinds are tried in index order, so an earlier kind goes first
// as long as it has stock and the box has room for it.
void DriveThruStation::PackNext() {
    if (countTime > 0 || isPlacing || !currentBox || currentBox->isClosed || currentBox->isMoving) return;
    const size_t kinds = std::min(itemInput.size(), itemPool.size());
    for (size_t i = 0; i < kinds; ++i) {
        std::vector<Item*>& pool = itemPool[i].inputItem;
        if (pool.empty()) continue;
        checkBox = currentBox->CheckAvailable(itemInput[i]);
        if (!checkBox.first) continue;
        Item* food = pool.back();
        if (!food || food->isMoving) return;  // still landing in the pool: next frame
        isPlacing = true;
        // Taken out of the pool before the jump, so nothing else can pick the flying piece from
        // it.
        pool.pop_back();
        BoxSlot* slot = checkBox.second;
        BoxItem* box = currentBox;
        const engine::Vector3 to = slot->GetOutputItemPosition(food->height);
        food->BeginTransfer(&box->transform());
        TriggerClerk();
        DriveThruStation* self = this;
        // The slot counts the piece only on landing, which is why the lock must hold for the whole
        // flight. The pause of `timeToProcess` also starts here, not at take-off.
        food->JumpTo(to, false, 1, GlobalStat::flyTime, [self, slot, box](Item* landed) {
            slot->quantity += 1;
            self->isPlacing = false;
            box->AddItem(landed);
            self->countTime = self->timeToProcess;
        });
        return;
    }
}

// A closed box waits in `currentBox` while the output is at capacity.
void DriveThruStation::HandOver() {
    if (static_cast<int>(currentOutput.size()) >= capacityItemOutput) return;
    if (!currentBox || !currentBox->isClosed || isPlacing) return;
    isPlacing = true;  // until the next box has grown in
    currentOutput.push_back(currentBox);
    currentBox = nullptr;
}

void DriveThruStation::TriggerClerk() {
    static const int kTrigger = engine::Animator::StringToHash("Trigger");
    if (cashier && cashier->HasParameter(kTrigger)) cashier->SetTrigger(kTrigger);
}

// --- the window

bool DriveThruStation::CanGetItem(UnitType caller) {
    return caller == UnitType::Customer;
}

// Removing the last box lets the next Update spawn a new one. A box that is still moving is
// refused and can be asked for again later.
Item* DriveThruStation::GetItemOutput(UnitType unitType, EItemId) {
    if (unitType != UnitType::Customer || currentOutput.empty()) return nullptr;
    Item* top = currentOutput.back();
    if (!top || top->isMoving) return nullptr;
    TriggerClerk();
    currentOutput.pop_back();
    return top;
}

int DriveThruStation::PaymentFor(int money) const {
    // The window's own rate: income times (price bonus + 1 + its markup), rounded down.
    PayoutTerms terms = PayoutTermsFor(money);
    if (const PayoutBonuses* bonuses = Find<PayoutBonuses>()) terms.bonus = bonuses->currentBonusPrice;
    terms.markupOnPrice = false;
    return PayoutAmount(terms);
}

void DriveThruStation::PayMoney(int money, engine::Transform* SpawnPos) {
    if (!locationMoney || money <= 0) return;
    // Rounding down can leave 0, and then no money is added to the pile.
    const int amount = PaymentFor(money);
    if (amount > 0) locationMoney->AddMoney(amount, SpawnPos);
}

// --- staff

void DriveThruStation::CheckMissingInput() {
    if (getInput.size() != itemInput.size()) getInput.resize(itemInput.size(), JobHandle{});
    const size_t kinds = std::min(itemInput.size(), itemPool.size());
    for (size_t i = 0; i < kinds; ++i)
        if (itemPool[i].inputItem.empty() && !IsJobOpen(getInput[i])) CreateTaskMakeFood(static_cast<int>(i));
}

void DriveThruStation::CreateTaskMakeFood(int indexOfInputItem) {
    const size_t i = static_cast<size_t>(indexOfInputItem);
    if (indexOfInputItem < 0 || i >= itemInput.size() || i >= itemPool.size()) return;
    StationRegistry* area = AreaRegistry();
    Station* kitchen = area ? area->GetLocationByItemOutput(StationType::Kitchen, itemInput[i]) : nullptr;
    // The handle stays as it was, so the check in Update tries again next frame.
    if (!kitchen) return;
    Job job;
    job.kind = JobKind::StockUp;
    job.item = itemInput[i];
    // Orders enough to fill the pool: a capacity of 8 with nothing in stock asks for 8.
    job.count = capacityItemInput - static_cast<int>(itemPool[i].inputItem.size());
    job.target = kitchen;
    if (getInput.size() != itemInput.size()) getInput.resize(itemInput.size(), JobHandle{});
    getInput[i] = PostJob(job);
}

// Forgets the ended job. If the pool is still empty, the next check can post a new one.
void DriveThruStation::OnJobEnded(JobHandle job) {
    if (!job) return;
    for (JobHandle& j : getInput)
        if (j == job) j = {};
}
