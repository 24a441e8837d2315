/*
 * Sells stocked goods to customers one item at a time, with countTime as the gate between sales.
 * GetItemOutput starts the countdown, Update runs it down, and CanGetItem(UnitType) refuses until
 * it has ended and a cashier or the player is present. GetItemOutput checks neither condition
 * itself, so callers must ask CanGetItem first. The serving spot's trigger keeps
 * playerAtServingSpot current.
 */
#include "stations/CashierStation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Wallet.h"
#include "stations/Carrier.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/NotifyItemPool.h"
#include "stations/Payout.h"
#include "stations/StationRegistry.h"

namespace {

bool IsPlayer(const engine::Collider* other) {
    if (!other) return false;
    const engine::Object* o = other->gameObject();
    return o->CompareTag("Player") || o->layer == engine::Layers::NameToLayer("Player");
}

}  // namespace

void CashierStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("playerAtServingSpot", playerAtServingSpot);
    v("cashierPerson", cashierPerson);
    v("doorStation", doorStation);
    v("countTime", countTime);
    v("maxCustomersQueued", maxCustomersQueued);
    v("cashierFromLevel", cashierFromLevel);
}

// Without a money pile the payment is dropped. The bonus is overridden when the map provides
// PayoutBonuses; otherwise the terms keep what PayoutTermsFor gave them.
void CashierStation::PayMoney(int money, engine::Transform* SpawnPos) {
    if (!locationMoney) return;
    PayoutTerms terms = PayoutTermsFor(money);
    if (const PayoutBonuses* bonuses = Find<PayoutBonuses>()) terms.bonus = bonuses->currentBonusPrice;
    locationMoney->AddMoney(PayoutAmount(terms), SpawnPos);
}

bool CashierStation::HasCashier() const {
    return cashierPerson && cashierPerson->gameObject()->activeInHierarchy();
}

bool CashierStation::CanGetItem(UnitType caller) {
    return countTime <= 0 && caller == UnitType::Customer && (HasCashier() || playerAtServingSpot);
}

// Tells whether the counter takes this kind of goods at all, whatever is in stock.
bool CashierStation::CanGetItem(EItemId idOfItem) {
    for (EItemId id : itemInput)
        if (id == idOfItem) return true;
    return false;
}

Item* CashierStation::GetItemOutput(UnitType, EItemId idOfItem) {
    for (LocationItemPool& pool : itemPool) {
        if (pool.inputItem.empty()) continue;
        // Goods leave from the back of a pool, so a pool can sell just the kind lying on top.
        Item* top = pool.inputItem.back();
        if (!top || top->itemId != idOfItem) continue;
        // A matching item that is still moving ends the search, and the customer has to ask again.
        // No checkout time is charged for that.
        if (top->isMoving) return nullptr;
        pool.inputItem.pop_back();
        countTime = timeToProcess;
        static const int kTrigger = engine::Animator::StringToHash("Trigger");
        if (cashierPerson && cashierPerson->HasParameter(kTrigger)) cashierPerson->SetTrigger(kTrigger);
        return top;
    }
    return nullptr;
}

bool CashierStation::CanMoveTo(Carrier* bot) {
    if (!Unlocked) return false;
    // Staff need a standing point with nobody at it; other callers need just an unlocked counter.
    if (!bot || bot->CarrierType() != UnitType::Staff) return true;
    for (InputLocation* p : inputLocationsStaff)
        if (p && p->listBot.empty()) return true;
    return false;
}

bool CashierStation::CanMoveTo(UnitType unitType) {
    if (!Unlocked) return false;
    if (unitType != UnitType::Customer) return true;
    size_t queued = 0;
    for (InputLocation* p : inputLocationsCustomer)
        if (p) queued += p->listBot.size();
    // The limit covers all customer points together: with a limit of 6, queues of 3 and 2 still
    // admit one more. Clamping at 0 keeps a negative limit from turning into a huge unsigned
    // number.
    return queued < static_cast<size_t>(std::max(0, maxCustomersQueued));
}

void CashierStation::Start() {
    wantedGoods.Release();
}

void CashierStation::Update() {
    if (countTime > 0) countTime -= world()->time().deltaTime;
    ShowCashierByLevel();
    wantedGoods.Update(*this);
}

void CashierStation::ShowCashierByLevel() {
    if (!cashierPerson || cashierFromLevel < 0 || !upgradeControl) return;
    // With cashierFromLevel 2 the model is hidden at upgrade index 1 and shown from 2 on.
    // HasCashier reads that same active state, so showing the model is what lets the counter sell
    // unattended.
    const bool hired = upgradeControl->indexCurrentBuff >= cashierFromLevel;
    engine::Object* model = cashierPerson->gameObject();
    if (model->activeSelf() != hired) model->SetActive(hired);
}

void CashierServingSpot::OnTriggerEnter(engine::Collider* other) {
    if (cashier && IsPlayer(other)) cashier->playerAtServingSpot = true;
}

void CashierServingSpot::OnTriggerExit(engine::Collider* other) {
    if (cashier && IsPlayer(other)) cashier->playerAtServingSpot = false;
}
