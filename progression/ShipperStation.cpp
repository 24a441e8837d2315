/*
 * Runs a courier's visit as a cycle of phases: Absent while the cooldown counts, Arriving,
 * Ordering during a short pause, Open while food is delivered, then Leaving and back to Absent.
 * Update moves the timers and notices the end of each walk, while the MakeOrder and Leave
 * sequences make the changes that need a wait. An open order ends by expiry or by the last
 * delivery in AddItem; both go through EndOrder and then Leave. listPickUp holds what is wanted
 * and itemPool what was given, and the bubble, the staff jobs and the completion test all follow
 * from those two.
 */
#include "progression/ShipperStation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bots/TaskGroupController.h"
#include "bots/UIOrder3D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/TaskProgress.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "stations/PrefabRegistry.h"
#include "stations/StationRegistry.h"

namespace {
constexpr float kOrderPause = 1.0f;  // the courier catches its breath before it orders
// phase_ is still Open during this wait; Leave changes it only afterwards.
constexpr float kLeaveWait = 0.5f;
}  // namespace

void ShipperStation::Fields(engine::FieldVisitor& v) {
    Station::Fields(v);
    v("courier", courier);
    v("anim", anim);
    v("order3D", order3D);
    v("aIPath", aIPath);
    v("Speed", Speed);
    v("SpawnPos", SpawnPos);
    v("WaitPos", WaitPos);
    v("interactShow", interactShow);
    v("gemRewardStar", gemRewardStar);
}

void ShipperStation::Awake() {
    Station::Awake();
    // The first station to wake takes the context's slot, and OnDestroy withdraws only if this
    // station is the one holding it.
    if (!context()->Get<ShipperStation>()) context()->Provide(this);
    if (courier) courier->SetActive(false);
    if (interactShow) interactShow->SetActive(false);
}

void ShipperStation::Start() {
    const MapController* map = Find<MapController>();
    // The first courier also waits a full cooldown after the scene starts.
    countTimeShipper = map ? map->shipperData.ShipperCoolDown : 0;
    if (aIPath) aIPath->maxSpeed = Speed;
    WatchPlayer();
}

void ShipperStation::OnDestroy() {
    zoneWatch_.Reset();
    if (context()->Get<ShipperStation>() == this) context()->Withdraw(this);
    Station::OnDestroy();
}

void ShipperStation::WatchPlayer() {
    PlayerController* player = Find<PlayerController>();
    // Connects at most once. Without a player nothing is watched, and a later call can try again.
    if (!player || zoneWatch_.connected()) return;
    ShipperStation* self = this;
    // Standing in the drop zone opens the order's popup; stepping out closes it.
    zoneWatch_.Connect(*context(), *player, player->workZoneChanged, [self](Station& station, bool in) {
        // The player reports every work zone through this one signal, so other stations' zones are
        // dropped here.
        if (&station != self) return;
        UiRequests* requests = self->Find<UiRequests>();
        if (!requests) return;
        if (in && self->OrderOpen())
            requests->OpenPopup(PopupRequest{PopupId::Shipper, self, self->amountToClaim});
        else if (!in)
            requests->ClosePopup(PopupId::Shipper, self);
    });
}

float ShipperStation::ExistTime() const {
    const MapController* map = Find<MapController>();
    return map ? map->shipperData.ShipperExistTime : 0;
}

// ---- the order as others read it

int ShipperStation::Wanted(EItemId food) const {
    // The first match is enough, because MakeOrder never puts the same food on two lines.
    for (const ShipperOrderLine& line : listPickUp)
        if (line.food == food) return line.count;
    return 0;
}

int ShipperStation::getItemCount(EItemId food) const {
    // itemInput and itemPool run in parallel: entry i names the food that pool i holds. The double
    // bound covers lists of different length.
    for (size_t i = 0; i < itemInput.size() && i < itemPool.size(); ++i)
        if (itemInput[i] == food) return static_cast<int>(itemPool[i].inputItem.size());
    return 0;
}

void ShipperStation::GetRemainAmount(std::vector<ShipperOrderLine>& out) const {
    out.clear();
    for (const ShipperOrderLine& line : listPickUp) {
        // Covered lines are left out: 5 wanted with 3 held gives 2, and 5 held gives no entry.
        const int missing = line.count - getItemCount(line.food);
        if (missing > 0) out.push_back({line.food, missing});
    }
}

void ShipperStation::ShowBubble(bool on) {
    if (!order3D) return;
    // Hiding keeps the bubble's rows: the order still stands.
    order3D->gameObject()->SetActive(on && !order3D->itemOrders.empty());
}

bool ShipperStation::IsRefillable(EItemId id) {
    if (!OrderOpen()) return false;
    // A food without an input entry here can't be counted by getItemCount, so it is refused even
    // if it is on the order.
    if (std::find(itemInput.begin(), itemInput.end(), id) == itemInput.end()) return false;
    return getItemCount(id) < Wanted(id);
}

int ShipperStation::GetAmountNeeded(EItemId id) {
    return IsRefillable(id) ? Wanted(id) - getItemCount(id) : 0;
}

// ---- the courier's comings and goings

bool ShipperStation::LevelAllows() const {
    const MapController* map = Find<MapController>();
    // An exist time of 0 in the map's data switches couriers off altogether.
    return map && map->shipperData.ShipperExistTime > 0 &&
           map->funding.currentFundingLevel >= map->shipperData.LevelToUnlock;
}

bool ShipperStation::CountdownRuns() const {
    if (!LevelAllows()) return false;
    // Once a kitchen has opened on this map it counts for good (the registry stores as much).
    if (kitchenSeen_) return true;
    TaskGroupController* areas = Find<TaskGroupController>();
    // Asked again on each call until the first yes, which kitchenSeen_ then keeps.
    kitchenSeen_ = areas && areas->AnyKitchenAvailable();
    return kitchenSeen_;
}

void ShipperStation::Instantiate() {
    ordered = false;
    complete_ = false;
    listPickUp.clear();
    if (order3D) order3D->ActiveOrderUI(false);
    // Set to the full time here, but Update takes from it only once the order is Open, so the walk
    // and the pause cost the player nothing.
    timeLeft = ExistTime();
    phase_ = Phase::Arriving;
    if (courier) {
        if (SpawnPos) courier->transform.SetPosition(SpawnPos->position());
        courier->SetActive(true);
    }
    if (aIPath) {
        aIPath->maxSpeed = Speed;
        // The agent is moved along with the transform, and before WalkTo gives it a destination,
        // so that the route starts at the spawn point.
        if (SpawnPos) aIPath->Warp(SpawnPos->position());
    }
    WalkTo(WaitPos);
    SetAnim("Carrying", false);
}

void ShipperStation::WalkTo(engine::Transform* target) {
    // Set even without a target; Arrived and the end of the walk off turn it back.
    SetAnim("Walking", true);
    if (!target) return;
    if (aIPath) {
        aIPath->isStopped = false;
        aIPath->SetDestination(target->position());
    } else if (courier) {
        courier->transform.SetPosition(target->position());  // no legs: it is there at once
    }
}

void ShipperStation::SetAnim(const char* name, bool on) {
    if (anim) anim->SetBool(name, on);
}

void ShipperStation::Update() {
    const float dt = world()->time().deltaTime;
    // The stand shows from the funding level couriers come at.
    if (parentOfVisualObj && phase_ == Phase::Absent && parentOfVisualObj->activeSelf() != LevelAllows())
        parentOfVisualObj->SetActive(!parentOfVisualObj->activeSelf());
    if (phase_ == Phase::Absent) {
        // The cooldown is held, not restarted, while couriers aren't allowed yet.
        if (!CountdownRuns()) return;
        countTimeShipper -= dt;
        if (countTimeShipper <= 0) Instantiate();
        return;
    }
    // The test on timeLeft makes expiry happen once: the phase stays Open during the leave wait,
    // but the time is already 0. complete_ likewise stops the clock after a full delivery, so the
    // time left can't run out during that wait.
    if (phase_ == Phase::Open && !complete_ && timeLeft > 0) {
        timeLeft -= dt;
        if (timeLeft <= 0) {
            // Expired: the courier goes without paying.
            timeLeft = 0;
            EndOrder();
            leaving_ = StartSequence(Leave(kLeaveWait));
        }
    }
    const bool walking = phase_ == Phase::Arriving || phase_ == Phase::Leaving;
    // An agent must hold a path before its arrival counts. Without an agent WalkTo has already
    // placed the courier, so the walk is over at once.
    const bool reached = !aIPath || (aIPath->hasPath() && aIPath->reachedDestination());
    if (walking && reached) {
        if (aIPath) aIPath->ResetPath();
        if (phase_ == Phase::Arriving)
            Arrived();
        else {
            // Walked off: what it was given goes back to the pool, and the next one is on its way.
            SetAnim("Walking", false);
            const MapController* map = Find<MapController>();
            // The cooldown starts when the courier is gone, so the time between two couriers is
            // the whole visit plus this.
            countTimeShipper = map ? map->shipperData.ShipperCoolDown : 0;
            for (LocationItemPool& pool : itemPool) {
                for (Item* item : pool.inputItem)
                    if (item) ObjectPoolManager::Unspawn(item->gameObject());
                // Cleared right after the items are unspawned, so the next visit doesn't count or
                // touch objects the pool may hand out again.
                pool.inputItem.clear();
            }
            if (courier) courier->SetActive(false);
            phase_ = Phase::Absent;
            return;
        }
    }
    HandlePopUpNotice(dt);
}

void ShipperStation::Arrived() {
    SetAnim("Walking", false);
    if (courier && WaitPos) courier->transform.SetRotation(WaitPos->rotation());
    // Has to change before the sequence starts: still Arriving, Update would see the finished walk
    // again and start a second order.
    phase_ = Phase::Ordering;
    StartSequence(MakeOrder());
}

engine::Sequence ShipperStation::MakeOrder() {
    ordered = true;
    delayShowPopupCount = GlobalStat::ShipperPopUpWait;
    co_await engine::WaitSeconds(kOrderPause);

    listPickUp.clear();
    idOfFoodAvailable.clear();
    const MapController* map = Find<MapController>();
    // The row is copied, so the order doesn't depend on the map's data afterwards. With no
    // matching row the values of the previous order stay in use.
    if (const ShipperFundingData* row = map ? map->GetCurrentShipperData() : nullptr) currentData = *row;
    // The foods some area can cook, each once, in the price list's order.
    PrefabRegistry* templates = Find<PrefabRegistry>();
    TaskGroupController* areas = Find<TaskGroupController>();
    if (templates && areas)
        for (const PriceOfFood& dish : templates->thisMapPrice.listOfPrice) {
            if (std::find(idOfFoodAvailable.begin(), idOfFoodAvailable.end(), dish.idOfFood) !=
                idOfFoodAvailable.end())
                continue;
            for (StationRegistry* area : areas->locationManagerLists)
                if (area && area->HasKitchenFor(dish.idOfFood)) {
                    idOfFoodAvailable.push_back(dish.idOfFood);
                    break;
                }
        }
    engine::Random& random = world()->random();
    if (order3D) order3D->ActiveOrderUI(true);
    // Each food drawn is taken off the list, so an order has no repeats and may be shorter than
    // maxFood: with 2 foods cookable and maxFood 3 it gets 2 lines.
    for (int i = 0; i < currentData.maxFood && !idOfFoodAvailable.empty(); ++i) {
        const int count = shipper::DrawCount(random, currentData.minOrder, currentData.maxOrder);
        const int pick = random.Range(0, static_cast<int>(idOfFoodAvailable.size()));
        const EItemId food = idOfFoodAvailable[static_cast<size_t>(pick)];
        idOfFoodAvailable.erase(idOfFoodAvailable.begin() + pick);
        listPickUp.push_back({food, count});
        if (order3D) order3D->AddOrderUI3D(food, count, -1);
    }
    for (LocationItemPool& pool : itemPool) pool.inputItem.clear();

    std::map<EItemId, int> order;
    for (const ShipperOrderLine& line : listPickUp) order[line.food] += line.count;
    const Wallet* wallet = Find<Wallet>();
    // Needed before the phase turns Open, since the popup opened from the drop zone shows this
    // amount.
    amountToClaim = shipper::OrderReward(wallet ? wallet->GetTotalPrice(order) : 0, currentData.baseBonus,
                                         currentData.MultiplyBonus);
    ++orderNumber;
    // From here the countdown runs and deliveries are wanted, so the lines and the reward must be
    // complete by now.
    phase_ = Phase::Open;
    // Comes after the rows were added, because ShowBubble keeps an empty bubble hidden.
    ShowBubble(true);

    // The camera shows the first courier ever where it stands.
    engine::PreferenceStore& store = world()->store();
    if (!store.GetBool(StoreKey::ShowCamShipper, false)) {
        // Saved before the camera is looked up, so it counts as shown even in a scene without
        // CameraFollow.
        store.SetBool(StoreKey::ShowCamShipper, true);
        if (CameraFollow* cam = Find<CameraFollow>())
            cam->ShowShipper(courier ? &courier->transform : &transform());
    }
    if (interactShow) interactShow->SetActive(true);
    reminderDue.Emit();
    // Last, as the jobs are built from the finished listPickUp.
    PostStaffJobs();
}

// Used for both endings. The phase changes only after the wait, and the walk is set up in the same
// step, so Update doesn't see Leaving with the old destination.
engine::Sequence ShipperStation::Leave(float wait) {
    co_await engine::WaitSeconds(wait);
    phase_ = Phase::Leaving;
    WalkTo(SpawnPos);
    if (interactShow) interactShow->SetActive(false);
}

// Takes down what an open order shows and the jobs it posted. It leaves phase_ alone, so the
// caller has to start Leave.
void ShipperStation::EndOrder() {
    ShowBubble(false);
    if (order3D) order3D->ActiveOrderUI(false);
    EndStaffJobs();
    if (UiRequests* requests = Find<UiRequests>()) requests->ClosePopup(PopupId::Shipper, this);
}

// ---- deliveries

void ShipperStation::AddItem(Item* item) {
    if (!item) return;
    // The base class stores the item first, so the counts read below include it.
    Station::AddItem(item);
    SetAnim("Carrying", true);
    // Items handed over after completion are kept and shown as carried, but can't complete the
    // order a second time.
    if (complete_) return;
    const EItemId food = item->itemId;
    const int held = getItemCount(food);
    if (order3D) order3D->PickUpItem(food, held);
    for (const ShipperOrderLine& line : listPickUp)
        if (getItemCount(line.food) < line.count) return;
    // An order without lines passes the loop above untouched; this test keeps it from paying out
    // on any item given.
    if (!listPickUp.empty()) CompleteOrder();
}

void ShipperStation::CompleteOrder() {
    // Set first, so nothing called below can lead back into a second completion through AddItem.
    complete_ = true;
    EndOrder();
    if (TaskProgress* tasks = Find<TaskProgress>()) tasks->Report(DailyTaskType::Shipper, 1);
    // The time left was last lowered by Update and decides the pay: with 20 of 100 seconds left
    // the order earns 2 stars, and an amount of 500 becomes 600.
    reward = shipper::RewardFor(timeLeft, ExistTime(), amountToClaim, gemRewardStar);
    // Paid now, before any popup shows it: the money counts as in flight until the claim lands it.
    Wallet* wallet = Find<Wallet>();
    if (wallet) {
        wallet->CreditMoneyInFlight(reward.money);
        if (reward.gems > 0) wallet->ChangeGem(reward.gems, false);
    }
    UiRequests* requests = Find<UiRequests>();
    // The popup is opened only if something answers it. Otherwise nobody would claim, so the money
    // is landed here instead of staying in flight.
    if (requests && requests->IsAnswered(PopupId::ShipperComplete))
        requests->OpenPopup(PopupRequest{PopupId::ShipperComplete, this, reward.money});
    else if (wallet)
        wallet->LandMoneyInFlight(reward.money);
    // Doesn't wait for the popup: the courier leaves whether or not the reward was claimed.
    leaving_ = StartSequence(Leave(kLeaveWait));
}

engine::Vector3 ShipperStation::GetInputItemLocation(Item* item) {
    // Everything given forms one stack on the first pool's place.
    engine::Transform* place = itemPool.empty() ? nullptr : itemPool[0].placeInput;
    engine::Vector3 at = place ? place->position() : transform().position();
    bool first = true;
    for (const LocationItemPool& pool : itemPool) {
        if (pool.inputItem.empty() || !pool.inputItem[0]) continue;
        const float h = pool.inputItem[0]->height;
        // Each pool adds its count times the height of its first item, and the first filled pool
        // gives one layer back so that a single item lies at the base. With 2 and 3 items of
        // height 0.2 the result is 0.4 - 0.2 + 0.6 = 0.8, the place of the fifth item.
        at.y += h * static_cast<float>(pool.inputItem.size());
        if (first) at.y -= h;
        first = false;
    }
    (void)item;
    return at;
}

// ---- staff

void ShipperStation::PostStaffJobs() {
    // Sized to the order so that handle i belongs to line i. Lines without a kitchen in this
    // station's area keep an empty handle.
    staffJobs_.assign(listPickUp.size(), JobHandle{});
    TaskGroupController* areas = Find<TaskGroupController>();
    StationRegistry* area = areas ? areas->AreaRegistry(idArea) : nullptr;
    if (!area || inputLocationsStaff.empty()) return;
    for (size_t i = 0; i < listPickUp.size(); ++i) {
        Station* kitchen = area->GetLocationByItemOutput(StationType::Kitchen, listPickUp[i].food);
        if (!kitchen) continue;
        Job job;
        job.kind = JobKind::FetchIngredient;  // from the kitchen to here, as from a store room to a kitchen
        job.item = listPickUp[i].food;
        job.count = listPickUp[i].count;
        // The target is where the food is fetched from, not where it goes.
        job.target = kitchen;
        staffJobs_[i] = PostJob(job);
    }
}

void ShipperStation::EndStaffJobs() {
    for (JobHandle& job : staffJobs_) EndJob(job);
    staffJobs_.clear();
}

void ShipperStation::OnJobEnded(JobHandle job) {
    for (JobHandle& j : staffJobs_)
        if (j == job) j = {};
}

// ---- the off-screen reminder

bool ShipperStation::CourierOnScreen() const {
    const engine::Camera* cam = engine::Camera::Main(*world());
    // With no camera or no courier the answer is yes, which keeps the reminder quiet.
    if (!cam || !courier) return true;
    // A phone held upright: the viewport is 9 wide for 16 high.
    constexpr float kWidth = 9.0f / 16.0f;
    engine::Vector2 screen{0, 0};
    if (!cam->WorldToScreenPoint(courier->transform.position(), {kWidth, 1.0f}, screen)) return false;
    // Both become fractions of the screen, with y flipped. A screen.x of 0.1125 gives 0.1125 /
    // 0.5625 = 0.2, which is inside the view but under the 0.25 limit below, so it counts as off
    // screen.
    const float x = screen.x / kWidth, y = 1.0f - screen.y;
    return x > 0.25f && x < 1.0f && y > 0.0f && y < 0.8f;
}

void ShipperStation::HandlePopUpNotice(float dt) {
    if (!OrderOpen()) return;
    if (CourierOnScreen()) {
        // Any frame in view refills the wait, so only an unbroken time off screen leads to a
        // reminder.
        delayShowPopupCount = GlobalStat::ShipperPopUpWait;
        return;
    }
    delayShowPopupCount -= dt;
    if (delayShowPopupCount > 0) return;
    // Refilled before the signal, so the reminder repeats at the same interval while the courier
    // stays out of view.
    delayShowPopupCount = GlobalStat::ShipperPopUpWait;
    reminderDue.Emit();
}
