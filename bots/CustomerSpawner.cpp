/*
 * Keeps a venue stocked with customers, gives them their activities and takes them back when they
 * leave. Update makes one spawn attempt when the countdown is spent and the cap allows it, and the
 * attempt checks the stations it needs before a customer is taken. A fast-food customer enters
 * with its whole visit scripted, while a beach customer enters without a task and gets one from a
 * weighted draw over the table loaded in Start. Customers stay in ListCustomer until
 * CustomerComplete removes them, and the cap is measured against that list.
 */
#include "bots/CustomerSpawner.h"

#include <algorithm>

#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionCustomer.h"
#include "bots/ActionMove.h"
#include "bots/ActionMoveIn.h"
#include "bots/ActionQueueUp.h"
#include "bots/BotTask.h"
#include "bots/CustomerController.h"
#include "bots/TaskGroupController.h"
#include "data/MapOrderItemData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "foundation/LoadedMap.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/SceneController.h"
#include "stations/CashierStation.h"
#include "stations/MapEconomy.h"
#include "stations/MapPlayer.h"
#include "stations/PrefabRegistry.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"

namespace {

// Null when there is no map manager or the loaded map's index has no entry; both callers treat
// that as a map without dishes. The pointer leads into the manager's own table.
const MapOrderItemCfgStr* CurrentMapOrders(const engine::Component& from) {
    auto* maps = from.Find<MapManager>();
    if (!maps) return nullptr;
    const int map = LoadedMapIndex(*from.context());
    const auto& all = maps->mapOrderItemData.mapOrderItemCfgStrings;
    if (map < 0 || map >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(map)];
}

bool Contains(const std::vector<TaskType>& list, TaskType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

void CustomerSpawner::Fields(engine::FieldVisitor& v) {
    v("typeTheme", typeTheme);
    v("MaxTimeSpawnCustomer", MaxTimeSpawnCustomer);
    v("playerSpawn", playerSpawn);
    v("MaxCountCustomer", MaxCountCustomer);
    v("customerCapByLevel", customerCapByLevel);
    v("TimeInterval", TimeInterval);
    v("loungerPrice", loungerPrice);
    v("swimRingPrice", swimRingPrice);
}

void CustomerSpawner::Awake() {
    // OnDestroy withdraws this registration, so the two calls must stay paired.
    context()->Provide(this);
    BotTaskPool::Of(*world());  // the session has its task pool before the first customer
    if (Find<SceneController>()) mainCam = Find<SceneController>()->myCam;
}

void CustomerSpawner::OnDestroy() {
    context()->Withdraw(this);
}

void CustomerSpawner::Start() {
    if (Find<MapPlayer>() && playerSpawn) Find<MapPlayer>()->SetPlayerSpawn(playerSpawn);
    indexArea = GetIdArea();
    if (const MapManager* maps = Find<MapManager>()) {
        const std::string& table = maps->TaskCustomerDataOf(LoadedMapIndex(*context()));
        std::string error;
        if (!table.empty() &&
            !taskCustomerData.Load(gameObject()->world()->options().assetRoot, table, error))
            engine::Log::Error(error);
    }
}

// The frame that takes the countdown to zero or below still returns, so the attempt comes on the
// next update. The clock restarts whether or not a customer came, so a failed attempt waits
// MaxTimeSpawnCustomer again.
void CustomerSpawner::Update() {
    if (static_cast<int>(ListCustomer.size()) >= CustomerCap()) return;  // at the cap the clock stands
    if (TimeInterval > 0) {
        TimeInterval -= world()->time().deltaTime;
        return;
    }
    SpawnCustomer();
    TimeInterval = MaxTimeSpawnCustomer;
}

int CustomerSpawner::CustomerCap() const {
    if (customerCapByLevel.empty()) return MaxCountCustomer;
    const MapManager* maps = Find<MapManager>();
    const int stored = maps ? maps->GetCurrentFundingLevel(LoadedMapIndex(*context())) : 0;
    const size_t level = static_cast<size_t>(std::max(0, stored));
    // Negative levels count as 0 and levels past the end use the last entry: with caps {4, 6, 9},
    // level 1 gives 6, and level 7 gives index min(7, 2) = 2, so 9. The empty check above matters
    // because size() - 1 would wrap around on an empty vector.
    return customerCapByLevel[std::min(level, customerCapByLevel.size() - 1)];
}

int CustomerSpawner::GetIdArea() const {
    TaskGroupController* tg = Find<TaskGroupController>();
    return tg ? tg->GetIdArea() : 0;
}

StationRegistry* CustomerSpawner::Area(int id) const {
    TaskGroupController* tg = Find<TaskGroupController>();
    if (!tg || id < 0 || id >= static_cast<int>(tg->locationManagerLists.size())) return nullptr;
    return tg->locationManagerLists[static_cast<size_t>(id)];
}

// --- spawning

CustomerController* CustomerSpawner::SpawnCustomer() {
    return typeTheme == ETheme::Beach ? SpawnBeach() : SpawnFastFood();
}

void CustomerSpawner::OrderCandidates(const engine::Component& from, StationRegistry* area, Station* counter,
                                      std::vector<const OrderItemCfgStr*>& out) {
    out.clear();
    const MapOrderItemCfgStr* orders = CurrentMapOrders(from);
    if (!orders || !area || !counter) return;
    for (const OrderItemCfgStr& cfg : orders->ListOrderItemCfg)
        if (area->HasKitchenFor(cfg.ItemId) && counter->CanGetItem(cfg.ItemId)) out.push_back(&cfg);
}

std::array<int, 2> CustomerSpawner::OrderCountRange(const engine::Component& from) {
    const MapOrderItemCfgStr* orders = CurrentMapOrders(from);
    if (!orders || orders->fundingLevelOrders.empty()) return {0, 0};
    const int map = LoadedMapIndex(*from.context());
    const int level = from.Find<MapManager>()->GetCurrentFundingLevel(map);
    // Takes the first entry whose level is at or above the funding level, so the entries need to
    // be in rising order. With entries for 2, 5 and 9, level 3 gets the range of entry 5, and
    // level 12 falls through to the last one.
    for (const FundingLevelOrder& f : orders->fundingLevelOrders)
        if (f.level >= level) return f.orderCount;
    return orders->fundingLevelOrders.back().orderCount;
}

Station* CustomerSpawner::CounterDoor(StationRegistry* area, Station* counter) {
    if (!area || !counter) return nullptr;
    if (auto* cashier = dynamic_cast<CashierStation*>(counter)) return cashier->doorStation;
    // A plain counter names no door: the area's door nearest to it serves.
    return area->GetLocationNearest(StationType::Door, &counter->transform());
}

// Takes a customer, puts it at the door and wipes what a past visit left on it. The door must not
// be null. The caller still has to set paid and botStart and add the customer to ListCustomer.
CustomerController* CustomerSpawner::TakeCustomer(Station* door) {
    PrefabRegistry* tm = Find<PrefabRegistry>();
    engine::Object* o = tm ? tm->GetCustomer() : nullptr;
    CustomerController* c = o ? o->GetComponent<CustomerController>() : nullptr;
    if (!c) {
        if (o) ObjectPoolManager::Unspawn(o);
        engine::Log::Error("GameController: the customer template has no CustomerController");
        return nullptr;
    }
    o->transform.SetParent(&transform(), true);
    const engine::Vector3 at = door->transform().position();
    // A customer with a navigation agent is moved through the agent, so that agent and object
    // agree on the position; the transform is set directly only without one.
    if (c->aIPath)
        c->aIPath->Warp(at);
    else
        o->transform.SetPosition(at);
    c->idArea = indexArea;
    // A customer from the pool may last have stood at a station of a map unloaded since.
    c->location = c->locationComplete = nullptr;
    c->inputLocation = nullptr;
    c->DropTask();
    c->taskTypes.clear();
    c->listOrder.Clear();
    return c;
}

CustomerController* CustomerSpawner::SpawnFastFood() {
    StationRegistry* area = Area(indexArea);
    if (!area) return nullptr;
    Station* counter = area->GetLocationCashier(UnitType::Customer);
    Station* door = CounterDoor(area, counter);
    // Counts a customer as turned away when the registry offers no counter although at least one
    // cashier is unlocked. With all of them locked the attempt fails uncounted.
    if (!counter && std::any_of(area->ListCashier.begin(), area->ListCashier.end(),
                                [](const Station* l) { return l && l->Unlocked; }))
        ++customersTurnedAway;
    if (!counter || !door) return nullptr;
    OrderCandidates(*this, area, counter, candidates_);
    float sum = 0;
    for (const OrderItemCfgStr* c : candidates_) sum += c->RandomRate;
    // Without a dish of positive weight there is nothing to order, so the attempt ends before a
    // customer is taken.
    if (sum <= 0) return nullptr;

    CustomerController* c = TakeCustomer(door);
    if (!c) return nullptr;
    BotTask* task = BotTaskPool::Of(*world()).Create(TaskType::Default, nullptr, indexArea);
    // The steps of the whole visit, in order: queue, order, wait for a table, sit down, put the
    // food down, eat and get up. The counter is fixed now, but the table is given by type and is
    // not chosen here.
    task->AddAction<ActionQueueUp>()->location = counter;
    task->AddAction<ActionOrder>();
    task->AddAction<ActionWaitToMove>()->typeLocation = StationType::DiningTable;
    task->AddAction<ActionMoveIn>()->animBot = AnimBot::Move;
    auto* putDown = task->AddAction<ActionPutDown>();
    putDown->waitTime = 2;
    putDown->idOfNeedItem = EItemId::None;
    task->AddAction<ActionWorking>()->animBot = AnimBot::Eat;
    task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
    c->CurTask = task;
    c->botStart = false;
    // The entry door is kept as the exit, so CustomerLeave skips its search for the nearest one.
    c->locationComplete = door;
    c->paid = false;
    ListCustomer.push_back(c);
    ++customersEntered;
    return c;
}

CustomerController* CustomerSpawner::SpawnBeach() {
    StationRegistry* area = Area(indexArea);
    Station* door = area ? area->GetDoor() : nullptr;
    if (!door) return nullptr;
    CustomerController* c = TakeCustomer(door);
    if (!c) return nullptr;
    c->locationComplete = nullptr;
    // While this is set, GetTaskCustomer keeps GoHome out of the draw.
    c->botStart = true;
    if (c->chat3D) c->chat3D->gameObject()->SetActive(false);
    c->paid = false;
    ListCustomer.push_back(c);
    ++customersEntered;
    return c;
}

void CustomerSpawner::CustomerComplete(CustomerController* customer) {
    if (!customer) return;
    auto it = std::find(ListCustomer.begin(), ListCustomer.end(), customer);
    // Counted only if still listed, so a repeated call cannot count the same visit twice; paid
    // decides which of the two counters goes up.
    if (it != ListCustomer.end()) {
        ListCustomer.erase(it);
        ++(customer->paid ? customersLeftServed : customersLeftUnserved);
    }
    // The task is released after this frame's step has returned, so dropping it here is safe.
    customer->DropTask();
    // Pooled, it outlives this map: it must not keep pointing at the station it left from.
    customer->location = nullptr;
    ObjectPoolManager::Unspawn(customer->gameObject());
}

// --- the next activity

BotTask* CustomerSpawner::GetTaskCustomer(CustomerController* customer) {
    // Gathers the activities open to this customer, draws one by weight and returns its script.
    // Null means there is no customer, the drawn activity has no station now, or there is no door
    // to leave by.
    if (!customer) return nullptr;
    listTaskCanGetCur.clear();
    float total = 0;
    if (Find<MapManager>()) {
        for (const TaskCfgStr& cfg : taskCustomerData.data) {
            if (Contains(customer->taskTypes, cfg.taskType)) continue;
            if (customer->botStart && cfg.taskType == TaskType::GoHome) continue;
            bool blocked = false;
            for (TaskType b : cfg.listBlock) blocked = blocked || Contains(customer->taskTypes, b);
            if (blocked) continue;
            listTaskCanGetCur.push_back(&cfg);
            total += cfg.rateUp;
        }
    }
    if (total > 0) {
        float remaining = total;
        for (const TaskCfgStr* cfg : listTaskCanGetCur) {
            // A fresh roll over the weight still left gives the candidates their fair shares. With
            // weights 2, 3 and 5 the first is taken with 2/10, the second with 8/10 x 3/8 = 3/10,
            // and the third otherwise, as its roll cannot exceed 5. A roll of 0 skips the
            // candidate and leaves the remaining weight unchanged.
            const float r = world()->random().Range(0.0f, remaining);
            if (r > 0 && r <= cfg->rateUp) {
                // GoHome has no script, so drawing it, like other unscripted types, ends the loop
                // and leads to CustomerLeave.
                if (!HasScript(cfg->taskType)) break;
                return ScriptOf(cfg->taskType, customer);  // null: its station is busy, ask again
            }
            if (r > 0) remaining -= cfg->rateUp;
        }
    }
    return CustomerLeave(customer);
}

BotTask* CustomerSpawner::CustomerLeave(CustomerController* customer) {
    if (!customer->locationComplete) {
        StationRegistry* area = Area(customer->idArea);
        customer->locationComplete =
            area ? area->GetLocationNearest(StationType::Door, &customer->transform()) : nullptr;
    }
    if (!customer->locationComplete) return nullptr;
    BotTask* task = BotTaskPool::Of(*world()).Create(TaskType::GoHome, nullptr, customer->idArea);
    task->AddAction<ActionMove>()->location = customer->locationComplete;
    task->AddAction<ActionComplete>();
    return task;
}

// --- the activity scripts (the station found only proves the activity is possible now)

bool CustomerSpawner::HasScript(TaskType type) {
    // Has to list the same types as ScriptOf. A type left out here sends the customer home, while
    // one listed here without a case there gives null, which reads as a busy station.
    switch (type) {
        case TaskType::Swim:
        case TaskType::BuildSandCastle:
        case TaskType::LieOnLounger:
        case TaskType::OrderDrink:
        case TaskType::RentSwimRing:
        case TaskType::DanceAtBar:
        case TaskType::TakePhoto:
            return true;
        default:
            return false;
    }
}

namespace {

// Into the water, about, back to its edge and out.
void AddSwim(BotTask* task, Station* sea) {
    task->AddAction<ActionMove>()->location = sea;
    auto* in = task->AddAction<ActionMoveIn>();
    in->MaxRange = 5;
    in->animBot = AnimBot::Swim;
    task->AddAction<ActionSwim>();
    task->AddAction<ActionMoveInputLocation>()->animBot = AnimBot::Swim;
    task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
}

// Queue at a station of `type` chosen when the step runs, onto it, stay, off it.
void AddStay(BotTask* task, StationType type) {
    task->AddAction<ActionQueueUp>()->typeLocation = type;
    task->AddAction<ActionMoveIn>()->animBot = AnimBot::Move;
    task->AddAction<ActionWorking>()->animBot = AnimBot::None;
    task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
}

}  // namespace

// The first switch looks for stations and the second builds the steps. The task is created between
// them, so a failed search returns null without having created one.
BotTask* CustomerSpawner::ScriptOf(TaskType type, CustomerController* customer) {
    StationRegistry* area = Area(customer->idArea);
    if (!area) return nullptr;
    Station* a = nullptr;
    Station* b = nullptr;
    switch (type) {
        case TaskType::Swim:
            a = area->GetLocation(StationType::Sea, UnitType::Customer);
            break;
        case TaskType::BuildSandCastle:
            a = area->GetLocationCanMove(StationType::SandCastle, customer);
            break;
        case TaskType::LieOnLounger:
            // Needs both a desk to pay at and a lounger. The lounger in b is only a test, and
            // clearing a lets the single check below cover both.
            a = area->GetLocationCanMove(StationType::Cashier, customer);
            b = a ? area->GetLocation(StationType::BeachLounger, UnitType::Customer) : nullptr;
            if (!b) a = nullptr;
            break;
        case TaskType::OrderDrink:
            a = area->GetLocationCanMove(StationType::BeachDrinksTable, customer);
            break;
        case TaskType::RentSwimRing:
            a = area->GetSwimRingStation();
            // A locked stand still serves if openWhileLocked is set. The sea in b is needed too
            // and, unlike the lounger, it is used later as the place to swim.
            if (a && !a->Unlocked && !a->openWhileLocked) a = nullptr;
            b = a ? area->GetLocation(StationType::Sea, UnitType::Customer) : nullptr;
            if (!b) a = nullptr;
            break;
        case TaskType::DanceAtBar:
            a = area->GetLocationCanMove(StationType::BeachBar, customer);
            break;
        case TaskType::TakePhoto:
            a = area->GetLocation(StationType::PhotoBooth, UnitType::Customer);
            break;
        default:
            break;
    }
    if (!a) return nullptr;
    BotTask* task = BotTaskPool::Of(*world()).Create(type, nullptr, customer->idArea);
    switch (type) {
        case TaskType::Swim:
            AddSwim(task, a);
            break;
        case TaskType::BuildSandCastle:
            task->AddAction<ActionQueueUp>()->location = a;
            task->AddAction<ActionWorking>()->animBot = AnimBot::BuildSandCastle;
            break;
        case TaskType::LieOnLounger:
            task->AddAction<ActionQueueUp>()->location = a;
            task->AddAction<ActionPayMoney>()->moneyToPay = loungerPrice;
            AddStay(task, StationType::BeachLounger);
            break;
        case TaskType::OrderDrink:
            AddStay(task, StationType::BeachDrinksTable);
            break;
        case TaskType::RentSwimRing:
            // The item is picked up before it is paid for and put down after the swim, so
            // ActionItemPutDown has to stay last.
            task->AddAction<ActionQueueUp>()->location = a;
            task->AddAction<ActionPickUp>()->listPickUp.Set(a->itemOutput, 1);
            task->AddAction<ActionPayMoney>()->moneyToPay = swimRingPrice;
            AddSwim(task, b);
            task->AddAction<ActionItemPutDown>();
            break;
        case TaskType::DanceAtBar:
            task->AddAction<ActionQueueUp>()->typeLocation = StationType::BeachBar;
            task->AddAction<ActionDancing>();
            break;
        case TaskType::TakePhoto: {
            task->AddAction<ActionQueueUpNearest>()->typeLocation = StationType::PhotoBooth;
            task->AddAction<ActionMoveIn>()->animBot = AnimBot::Move;
            task->AddAction<ActionWorking>()->animBot = AnimBot::Pose;
            task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
            break;
        }
        default:
            break;
    }
    return task;
}
