/*
 * Runs a table through its cycle: customers take seats, food is laid out in one column per kind,
 * the meal is eaten and paid for, and litter is left to be cleaned. Each customer who starts
 * working restarts the eating sequence, which goes on only once all seats are filled. Litter in
 * currentOutput then bars new customers and makes Update post a cleaning task, held in getOutPut.
 * Staff or the player run up TimeInterval until the litter may be taken, and taking the last piece
 * ends the cleaning.
 */
#include "stations/BanAnLocation.h"

#include <algorithm>
#include <cmath>

#include "bots/ActionCarry.h"
#include "bots/ActionMoveXepHang.h"
#include "bots/BotController.h"
#include "bots/BotTask.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "progression/MapController.h"
#include "foundation/ObjectPoolManager.h"
#include "bots/TaskGroupController.h"
#include "foundation/TemplateManager.h"
#include "player/PlayerController.h"
#include "player/PlayerStatManager.h"
#include "stations/LocationManager.h"
#include "stations/LocationMoney.h"

namespace {

// Returns null when there is no group controller or the number is outside the list, so callers
// must check the result.
LocationManager* AreaOf(int idArea) {
    TaskGroupController* g = TaskGroupController::Instance;
    if (!g || idArea < 0 || idArea >= static_cast<int>(g->locationManagerLists.size())) return nullptr;
    return g->locationManagerLists[static_cast<size_t>(idArea)];
}

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void BanAnLocation::Fields(engine::FieldVisitor& v) {
    Location::Fields(v);
    v("NeedCleanUI", NeedCleanUI);
    v("spriteProgress", spriteProgress);
    v("PlaceStartDatDo", PlaceStartDatDo);
    v("fxCleanBan", fxCleanBan);
}

// Pays for the whole meal, so totalFood must still hold its count when this runs. With income 1, a
// profitMultiplier of 50, tips of 0.25, money 10 and 3 items eaten, 1.75 * 10 * 3 = 52.5 is
// floored to 52. Without player stats, income counts as 1 and tips as 0.
void BanAnLocation::PayMoney(int money, engine::Transform* SpawnPos) {
    if (!locationMoney) return;
    const PlayerStatManager* stats = PlayerStatManager::Instance;
    const double income = stats ? stats->currentBonusIncome : 1.0;
    const double tips = stats ? stats->bonnusTips : 0.0;
    const double amount = std::floor(income * (1.0 + profitMultiplier / 100.0 + tips) * money * totalFood);
    locationMoney->AddMoney(static_cast<int>(amount), SpawnPos);
}

// --- seats

bool BanAnLocation::CanMoveTo(BotController* bot) {
    if (!Unlocked || !bot) return false;
    if (bot->unitType == UnitType::Customer) {
        // A table with litter takes no customers, even if seats are free, and tells the bot why.
        if (!currentOutput.empty()) {
            bot->reasonCantMove = EReasonCantMove::NeedClean;
            return false;
        }
        for (InputLocation* seat : inputLocationsCustomer)
            if (seat && (seat->listBot.empty() || seat->Contains(bot))) return true;
        // FullSlot is only a default: a reason the bot already carries is kept.
        if (bot->reasonCantMove == EReasonCantMove::None) bot->reasonCantMove = EReasonCantMove::FullSlot;
        return false;
    }
    // Anyone else comes to clean, one at a time.
    for (InputLocation* p : inputLocationsStaff)
        if (p && !p->listBot.empty() && !p->Contains(bot)) return false;
    // A cleaner is let in only while there is litter, and only if no other bot holds a staff
    // place.
    return !currentOutput.empty();
}

// Claims a seat as well as finding one: the customer is added to the seat's list before its
// position is handed back. With no seat the destination is zeroed and null returned, so the caller
// must test the pointer and not the position.
InputLocation* BanAnLocation::GetInputLocationCustomer(BotController* customer,
                                                       engine::Vector3& destination) {
    for (InputLocation* seat : inputLocationsCustomer) {
        if (!seat || !(seat->listBot.empty() || seat->Contains(customer))) continue;
        seat->AddBot(customer);
        destination = seat->transform().position();
        return seat;
    }
    destination = engine::Vector3(0);
    return nullptr;
}

// Sitting is not enough: each seat needs a bot, and each of its bots must already be working. One
// missing or empty seat makes the answer false, so a half-filled table waits.
bool BanAnLocation::EveryoneSeated() const {
    for (const InputLocation* seat : inputLocationsCustomer) {
        if (!seat || seat->listBot.empty()) return false;
        for (const BotController* b : seat->listBot)
            if (!b || !b->IsWorking) return false;
    }
    return true;
}

// --- food

engine::Vector3 BanAnLocation::FoodPosition(size_t kind, size_t index, float height) const {
    const engine::Transform* centre = PlaceStartDatDo ? PlaceStartDatDo : &transform();
    const engine::Vector3 forward = centre->forward();
    // The cast to int comes before the subtraction, so an empty list gives -1, clamped to 0, and
    // not a huge unsigned number. Three kinds give 2, which puts the columns at -1, 0 and +1
    // spacings from the centre along its forward axis; a single kind sits on the centre.
    const float kinds = static_cast<float>(std::max<int>(static_cast<int>(CurListDoAn.size()) - 1, 0));
    return centre->position() - forward * (kinds * 0.5f * GlobalStat::SpacingItem) +
           forward * (static_cast<float>(kind) * GlobalStat::SpacingItem) +
           engine::Vector3(0, height * static_cast<float>(index), 0);
}

void BanAnLocation::LayOutFood() {
    for (size_t n = 0; n < CurListDoAn.size(); ++n) {
        const std::vector<Item*>& items = CurListDoAn[n].second;
        for (size_t k = 0; k < items.size(); ++k) {
            Item* item = items[k];
            // A flying item lands where GetInputItemLocation says; only resting food moves here.
            if (item && !item->isMoving) item->transform().SetPosition(FoodPosition(n, k, item->height));
        }
    }
}

// Stacks the item on the column of its kind, or opens a new column at the end. Only a new kind
// changes the row's centring, so only then is the resting food laid out again.
void BanAnLocation::AddItem(Item* item) {
    if (!item) return;
    item->transform().SetParent(&transform(), true);
    for (FoodColumn& column : CurListDoAn)
        if (column.first == item->itemId) {
            column.second.push_back(item);
            return;
        }
    CurListDoAn.emplace_back(item->itemId, std::vector<Item*>{item});
    LayOutFood();
}

engine::Vector3 BanAnLocation::GetInputItemLocation(Item* item) {
    if (!item) return engine::Vector3(0);
    for (size_t n = 0; n < CurListDoAn.size(); ++n) {
        const std::vector<Item*>& items = CurListDoAn[n].second;
        if (CurListDoAn[n].first != item->itemId) continue;
        const auto at = std::find(items.begin(), items.end(), item);
        // An item not yet in its column gets the next free place: find then returns the end, so
        // with two items stacked the index is 2 and the spot is two heights up.
        return FoodPosition(n, static_cast<size_t>(at - items.begin()), item->height);
    }
    return PlaceStartDatDo ? PlaceStartDatDo->position() : transform().position();
}

int BanAnLocation::FoodCount() const {
    int n = 0;
    for (const FoodColumn& column : CurListDoAn) n += static_cast<int>(column.second.size());
    return n;
}

engine::Vector3 BanAnLocation::GetOutputItemLocation(Item*) {
    engine::Transform* anchor = placeForOutputGameObj.empty() ? nullptr : placeForOutputGameObj[0];
    return anchor ? anchor->position() : transform().position();
}

// --- eating

void BanAnLocation::CallBackWorking(BotController* bot) {
    if (!bot || bot->unitType != UnitType::Customer) return;
    if (CorTieuThuVatPham) StopSequence(CorTieuThuVatPham);
    // An item cut off mid-bite was already counted: it goes straight back to the pool.
    if (eating_) FinishEating(eating_);
    CorTieuThuVatPham = StartSequence(IETieuThuVatPham());
}

void BanAnLocation::FinishEating(Item* item) {
    engine::Tween::KillTweensOf(&item->transform());
    ObjectPoolManager::Unspawn(item->gameObject());
    item->transform().SetLocalScale(engine::Vector3(1));  // whole again when the pool hands it out
    eating_ = nullptr;
}

engine::Sequence BanAnLocation::IETieuThuVatPham() {
    // The seat check is repeated over one frame per seat, so the meal starts only if everybody
    // stays seated for that long.
    co_await engine::NextFrame();
    for (size_t i = 0; i < inputLocationsCustomer.size(); ++i) {
        if (!EveryoneSeated()) co_return;
        co_await engine::NextFrame();
    }
    // Litter means this meal is over already: a late call must not serve it twice.
    if (!EveryoneSeated() || !currentOutput.empty()) co_return;
    // Eaten items leave their list at once, so a restarted meal never eats one twice;
    // indices, since food set down meanwhile may grow the list.
    for (size_t n = 0; n < CurListDoAn.size(); ++n) {
        while (!CurListDoAn[n].second.empty()) {
            Item* item = CurListDoAn[n].second.back();
            CurListDoAn[n].second.pop_back();
            if (!item) continue;
            // Counted before the wait and cleared only after payment, so a restart in mid-meal
            // keeps what was eaten so far.
            ++totalFood;
            // Remembers the item now that no column holds it; CallBackWorking needs this to return
            // it to the pool if the sequence is stopped during the wait.
            eating_ = item;
            engine::Tween::Scale(item->transform(), 0.0f, timeToProcess);
            co_await engine::WaitSeconds(timeToProcess);
            FinishEating(item);
        }
        co_await engine::NextFrame();
    }
    CurListDoAn.clear();
    co_await engine::NextFrame();
    for (InputLocation* seat : inputLocationsCustomer) {
        if (seat)
            for (BotController* b : seat->listBot) {
                if (!b) continue;
                // Customers are released seat by seat, a frame apart, before the money is paid and
                // the litter appears.
                b->IsWorkingComplete = true;
                b->emotionType = EEmotionType::Happy;
                b->timeDurationEmote = GlobalStat::TimeDurationEmote;
                b->ActiveUIChat3D();
            }
        co_await engine::NextFrame();
    }
    // GetTips supplies the amount per item here, and PayMoney multiplies it by totalFood. Without
    // a MapController the amount is 0.
    const int tips = MapController::Instance ? MapController::Instance->GetTips(this) : 0;
    PayMoney(tips, &transform());
    totalFood = 0;
    SpawnLitter();
    CorTieuThuVatPham = {};
}

void BanAnLocation::SpawnLitter() {
    TemplateManager* templates = TemplateManager::Instance();
    engine::Object* o = templates ? templates->GetItem(EItemId::Garbage) : nullptr;
    Item* litter = o ? o->GetComponent<Item>() : nullptr;
    if (!litter) {
        // A pooled object without an Item component cannot serve as litter, so it goes back and
        // the table stays clean.
        if (o) ObjectPoolManager::Unspawn(o);
        return;
    }
    o->transform.SetParent(&transform(), true);
    o->transform.SetLocalScale(engine::Vector3(0));
    o->transform.SetPosition(GetOutputItemLocation(litter));
    litter->isMoving = false;
    AddItemOutput(litter);
    engine::Tween::Scale(o->transform, 1.0f, 1.0f);
}

// --- cleaning

void BanAnLocation::Update() {
    CreateTaskClean();
    // The arc is in degrees: half of the cleaning time gives 180.
    if (spriteProgress && spriteProgress->activeSelf())
        progressArc = TimeInterval / GlobalStat::MaxTimeCleanBanAn * 360.0f;
}

void BanAnLocation::CreateTaskClean() {
    // This runs each frame, so the open task in getOutPut is what prevents a second one for the
    // same litter.
    if (currentOutput.empty() || getOutPut) return;
    LocationManager* area = AreaOf(idArea);
    // No task is made until the area has a ThungRac location; the check is repeated on later
    // frames.
    if (!area || !area->GetLocationThungRac()) return;
    BotTask* task = BotTask::Create(TaskType::Clean, this, idArea);
    task->CanBackTask = false;
    task->priority = 5;
    task->listItemIdMatching.assign(1, EItemId::Garbage);
    task->AddAction<ActionMoveXepHang>()->location = this;
    ActionPickUp* pick = task->AddAction<ActionPickUp>();
    pick->listPickUp.Set(EItemId::Garbage, static_cast<int>(currentOutput.size()));
    pick->skipWeight = true;
    pick->skipWaitTime = true;
    getOutPut = task;
    if (TaskGroupController::Instance) TaskGroupController::Instance->AddTask(task);
    progressArc = 0;
    SetActive(NeedCleanUI, true);
    // The cleaning time restarts with each new task, not when the litter is picked up.
    TimeInterval = 0;
}

// Each call adds to the cleaning time as well as asking, so it must be called once per frame while
// somebody cleans. It turns true only after TimeInterval has passed the limit, and then stays true
// for further pieces until a new task resets the time.
bool BanAnLocation::CanGetItem(UnitType caller) {
    if (currentOutput.empty()) {
        SetActive(fxCleanBan, false);
        return false;
    }
    if (caller == UnitType::Player) {
        const PlayerController* player = PlayerController::instance;
        // A player carrying anything other than garbage makes no progress; the time so far is
        // kept.
        if (player)
            for (const Item* i : player->itemList)
                if (i && i->itemId != EItemId::Garbage) return false;
        TimeInterval += engine::Time::deltaTime;
    } else {
        TimeInterval += engine::Time::deltaTime * GlobalStat::botTaskEffective;
    }
    if (TimeInterval <= GlobalStat::MaxTimeCleanBanAn) {
        SetActive(fxCleanBan, true);
        return false;
    }
    SetActive(fxCleanBan, false);
    return true;
}

Item* BanAnLocation::GetItemOutput(UnitType unitType, EItemId idOfItem) {
    Item* top = Location::GetItemOutput(unitType, idOfItem);
    // While litter remains, the progress display and the task stay as they are; only taking the
    // last piece closes the cleaning.
    if (!top || !currentOutput.empty()) return top;
    SetActive(NeedCleanUI, false);
    if (unitType == UnitType::Player && getOutPut) {
        // Nobody runs the task the player finished: it goes back to the free list.
        BotTask* task = getOutPut;
        task->OnTaskComplete();
        BotTask::Release(task);
    }
    return top;
}

void BanAnLocation::CheckTaskComplete(BotTask* task) {
    // Only the table's own open task clears the slot; after that, remaining litter can get a new
    // task.
    if (task && task == getOutPut) getOutPut = nullptr;
}

void BanAnLocation::DisableFx() {
    SetActive(fxCleanBan, false);
}

void BanAnLocation::OnDestroy() {
    // Nobody else holds the open task while there is no staff queue to post it to.
    if (getOutPut) {
        // Cleared before the release so that the task keeps no pointer to a table that is going
        // away.
        getOutPut->source = nullptr;
        BotTask::Release(getOutPut);
        getOutPut = nullptr;
    }
}
