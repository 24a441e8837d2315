/*
 * Runs a venue's flow of customers, from the timed spawn through the choice of activities to the
 * exit. Update makes an attempt when the countdown has run out and ListCustomer is below
 * MaxCountCustomer. Fast-food customers start with a fixed chain of steps; beach customers start
 * with no task, and GetTaskCustomer draws one from the table loaded in Start. When nothing can be
 * drawn, CustomerLeave sends them to a door, and CustomerComplete takes them off the list, which
 * makes room for the next.
 */
#include "bots/GameController.h"

#include <algorithm>

#include "bots/ActionActivity.h"
#include "bots/ActionCarry.h"
#include "bots/ActionCustomer.h"
#include "bots/ActionMove.h"
#include "bots/ActionMoveIn.h"
#include "bots/ActionMoveXepHang.h"
#include "bots/BotTask.h"
#include "bots/CustomerController.h"
#include "data/MapOrderItemData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "progression/MapController.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/SceneController.h"
#include "bots/TaskGroupController.h"
#include "foundation/TemplateManager.h"
#include "player/PlayerController.h"
#include "stations/CashierLocation.h"
#include "stations/Location.h"
#include "stations/LocationManager.h"

namespace {

// Without a MapController the map counts as 0, so the first entry is used. Null means there is no
// manager or no entry for the map.
const MapOrderItemCfgStr* CurrentMapOrders() {
    if (!MapManager::instance) return nullptr;
    const int map = MapController::Instance ? MapController::Instance->currentMap : 0;
    const auto& all = MapManager::instance->mapOrderItemData.mapOrderItemCfgStrs;
    if (map < 0 || map >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(map)];
}

bool Contains(const std::vector<TaskType>& list, TaskType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

void GameController::Fields(engine::FieldVisitor& v) {
    v("typeTheme", typeTheme);
    v("MaxTimeSpawnCustomer", MaxTimeSpawnCustomer);
    v("playerSpawn", playerSpawn);
    v("MaxCountCustomer", MaxCountCustomer);
    v("TimeInterval", TimeInterval);
}

GameController* GameController::Instance() {
    // Awake sets m_instance, so the search through the scene roots serves calls made before that.
    // A controller found this way is returned but not stored, and with several the first in scene
    // order wins.
    if (m_instance) return m_instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (const auto& scene : world->scenes())
        for (engine::Transform* root : scene->roots())
            if (auto* gc = root->gameObject()->GetComponentInChildren<GameController>(true)) return gc;
    return nullptr;
}

void GameController::Awake() {
    m_instance = this;
    if (SceneController::Instance) mainCam = SceneController::Instance->myCam;
}

void GameController::OnDestroy() {
    // Cleared only by its current owner: if a new controller woke before the old one is destroyed,
    // the old one must not wipe the new one's registration.
    if (m_instance == this) m_instance = nullptr;
}

void GameController::Start() {
    if (PlayerController::instance && playerSpawn) PlayerController::instance->SetPlayerSpawn(playerSpawn);
    indexArea = GetIdArea();
    // An empty name skips the load. If the table holds no activities, the total in GetTaskCustomer
    // stays 0 and customers are sent to a door.
    if (MapManager::instance && !MapManager::instance->taskCustomerData.empty()) {
        std::string error;
        if (!taskCustomerData.Load(gameObject()->world()->options().assetRoot,
                                   MapManager::instance->taskCustomerData, error))
            engine::Log::Error(error);
    }
}

// The countdown falls frame by frame, and the update after it has reached 0 or less makes the
// attempt. The reset follows a failed attempt as well, so a full or closed venue is not tried
// again in every frame.
void GameController::Update() {
    if (static_cast<int>(ListCustomer.size()) >= MaxCountCustomer) return;  // at the cap the clock stands
    if (TimeInterval > 0) {
        TimeInterval -= engine::Time::deltaTime;
        return;
    }
    SpawnCustomer();
    TimeInterval = MaxTimeSpawnCustomer;
}

int GameController::GetIdArea() {
    TaskGroupController* tg = TaskGroupController::Instance;
    return tg ? tg->GetIdArea() : 0;
}

LocationManager* GameController::Area(int id) const {
    TaskGroupController* tg = TaskGroupController::Instance;
    if (!tg || id < 0 || id >= static_cast<int>(tg->locationManagerLists.size())) return nullptr;
    return tg->locationManagerLists[static_cast<size_t>(id)];
}

// --- spawning

CustomerController* GameController::SpawnCustomer() {
    return typeTheme == ETheme::Beach ? SpawnBeach() : SpawnFastFood();
}

void GameController::OrderCandidates(LocationManager* area, Location* counter,
                                     std::vector<const OrderItemCfgStr*>& out) {
    // Cleared first, so an early return leaves an empty list and not the dishes of an earlier
    // call; SpawnFastFood then sums to 0 and stops.
    out.clear();
    const MapOrderItemCfgStr* orders = CurrentMapOrders();
    if (!orders || !area || !counter) return;
    for (const OrderItemCfgStr& cfg : orders->ListOrderItemCfg)
        if (area->IsHaveBep(cfg.ItemId) && counter->CanGetItem(cfg.ItemId)) out.push_back(&cfg);
}

std::array<int, 2> GameController::OrderCountRange() {
    const MapOrderItemCfgStr* orders = CurrentMapOrders();
    if (!orders || orders->fundingLevelOrders.empty()) return {0, 0};
    const int map = MapController::Instance ? MapController::Instance->currentMap : 0;
    // Needs no null check, since CurrentMapOrders returned data and does so only with a manager
    // present.
    const int level = MapManager::instance->GetCurrentFundingLevel(map);
    // The first entry at or above the funding level wins, which relies on ascending levels. With
    // entries for 1, 4 and 8, level 4 takes entry 4, level 5 takes entry 8, and level 10 finds no
    // match and takes the last.
    for (const FundingLevelOrder& f : orders->fundingLevelOrders)
        if (f.level >= level) return f.orderCount;
    return orders->fundingLevelOrders.back().orderCount;
}

Location* GameController::CounterDoor(LocationManager* area, Location* counter) {
    if (!area || !counter) return nullptr;
    // A cashier's own door is returned as it stands, even if null, with no search for another;
    // SpawnFastFood then gives up.
    if (auto* cashier = dynamic_cast<CashierLocation*>(counter)) return cashier->locationCuaRaVao;
    // A plain counter names no door: the area's door nearest to it serves.
    return area->GetLocationNearest(TypeLocation::CuaRaVao, &counter->transform());
}

// Places a customer at the door, which must not be null, and clears its task, activities and
// order. It is not yet counted: the spawn methods set the visit's flags and add it to
// ListCustomer.
CustomerController* GameController::TakeCustomer(Location* door) {
    TemplateManager* tm = TemplateManager::Instance();
    engine::Object* o = tm ? tm->GetCustomer() : nullptr;
    CustomerController* c = o ? o->GetComponent<CustomerController>() : nullptr;
    if (!c) {
        // Handed back, so a failed take does not leave an unused object behind.
        if (o) ObjectPoolManager::Unspawn(o);
        engine::Log::Error("GameController: the customer template has no CustomerController");
        return nullptr;
    }
    o->transform.SetParent(&transform(), true);
    const engine::Vector3 at = door->transform().position();
    if (c->aIPath)
        c->aIPath->Warp(at);
    else
        o->transform.SetPosition(at);
    c->idArea = indexArea;
    c->DropTask();
    c->taskTypes.clear();
    c->listOrder.Clear();
    return c;
}

CustomerController* GameController::SpawnFastFood() {
    LocationManager* area = Area(indexArea);
    if (!area) return nullptr;
    Location* counter = area->GetLocationCashier(UnitType::Customer);
    Location* door = CounterDoor(area, counter);
    if (!counter || !door) return nullptr;
    OrderCandidates(area, counter, candidates_);
    float sum = 0;
    for (const OrderItemCfgStr* c : candidates_) sum += c->RandomRate;
    // Checked before TakeCustomer, so a counter without a dish of positive weight costs no
    // customer.
    if (sum <= 0) return nullptr;

    CustomerController* c = TakeCustomer(door);
    if (!c) return nullptr;
    BotTask* task = BotTask::Create(TaskType::Default, nullptr, indexArea);
    // The steps are added in the order of the visit, from the queue to getting up after the meal.
    // The queue has its counter already, while the place to eat is given by type and not picked
    // here.
    task->AddAction<ActionMoveXepHang>()->location = counter;
    task->AddAction<ActionOrder>();
    task->AddAction<ActionWaitToMove>()->typeLocation = TypeLocation::BanAn;
    task->AddAction<ActionMoveIn>()->animBot = AnimBot::Move;
    auto* putDown = task->AddAction<ActionPutDown>();
    putDown->waitTime = 2;
    putDown->idOfNeedItem = EItemId::None;
    task->AddAction<ActionWorking>()->animBot = AnimBot::Eat;
    task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
    c->CurTask = task;
    c->botStart = false;
    c->locationComplete = door;
    c->paid = false;
    ListCustomer.push_back(c);
    ++customersEntered;
    return c;
}

CustomerController* GameController::SpawnBeach() {
    LocationManager* area = Area(indexArea);
    Location* door = area ? area->GetLocationCuaRaVao() : nullptr;
    if (!door) return nullptr;
    CustomerController* c = TakeCustomer(door);
    if (!c) return nullptr;
    // Left null so that CustomerLeave looks for the door nearest to where the customer is by then.
    c->locationComplete = nullptr;
    // Keeps RaVe out of the draw in GetTaskCustomer while it is set.
    c->botStart = true;
    if (c->chat3D) c->chat3D->gameObject()->SetActive(false);
    c->paid = false;
    ListCustomer.push_back(c);
    ++customersEntered;
    return c;
}

void GameController::CustomerComplete(CustomerController* customer) {
    if (!customer) return;
    auto it = std::find(ListCustomer.begin(), ListCustomer.end(), customer);
    // The counters change only for a customer still on the list, so a second call adds nothing to
    // them.
    if (it != ListCustomer.end()) {
        ListCustomer.erase(it);
        ++(customer->paid ? customersLeftServed : customersLeftUnserved);
    }
    // The task is released after this frame's step has returned, so dropping it here is safe.
    customer->DropTask();
    ObjectPoolManager::Unspawn(customer->gameObject());
}

// --- the next activity

BotTask* GameController::GetTaskCustomer(CustomerController* customer) {
    if (!customer) return nullptr;
    listTaskCanGetCur.clear();
    float total = 0;
    if (MapManager::instance) {
        for (const TaskCfgStr& cfg : taskCustomerData.data) {
            if (Contains(customer->taskTypes, cfg.taskType)) continue;
            if (customer->botStart && cfg.taskType == TaskType::RaVe) continue;
            bool blocked = false;
            // One match is enough to block: with listBlock {ThuePhao, ChupAnh} and taskTypes
            // {ChupAnh}, the activity is out.
            for (TaskType b : cfg.listBlock) blocked = blocked || Contains(customer->taskTypes, b);
            if (blocked) continue;
            listTaskCanGetCur.push_back(&cfg);
            total += cfg.rateUp;
        }
    }
    if (total > 0) {
        float remaining = total;
        for (const TaskCfgStr* cfg : listTaskCanGetCur) {
            // Rolling anew over the remaining weight keeps the odds in proportion. With weights 1,
            // 1 and 2 the first is taken with 1/4, the second with 3/4 x 1/3 = 1/4, and the third
            // with the remaining 1/2. A roll of 0 passes over the candidate without reducing the
            // weight.
            const float r = engine::Random::Global().Range(0.0f, remaining);
            if (r > 0 && r <= cfg->rateUp) {
                // RaVe has no script, so drawing it breaks out of the loop and the customer leaves
                // by the last line.
                if (!HasScript(cfg->taskType)) break;
                return ScriptOf(cfg->taskType, customer);  // null: its station is busy, ask again
            }
            if (r > 0) remaining -= cfg->rateUp;
        }
    }
    return CustomerLeave(customer);
}

BotTask* GameController::CustomerLeave(CustomerController* customer) {
    // The door found is stored on the customer, so a later call uses it again. With no door there
    // is no task, and the caller gets null.
    if (!customer->locationComplete) {
        LocationManager* area = Area(customer->idArea);
        customer->locationComplete =
            area ? area->GetLocationNearest(TypeLocation::CuaRaVao, &customer->transform()) : nullptr;
    }
    if (!customer->locationComplete) return nullptr;
    BotTask* task = BotTask::Create(TaskType::RaVe, nullptr, customer->idArea);
    task->AddAction<ActionMove>()->location = customer->locationComplete;
    task->AddAction<ActionComplete>();
    return task;
}

// --- the activity scripts (the station found only proves the activity is possible now)

bool GameController::HasScript(TaskType type) {
    // Keep this list in step with the cases of ScriptOf. A drawn type missing here makes the
    // customer leave, while one without a case there returns null as if its station were busy.
    switch (type) {
        case TaskType::BoiBien:
        case TaskType::XayLauDaiCat:
        case TaskType::NamNghiBaiBien:
        case TaskType::OrderNuocBaiBien:
        case TaskType::ThuePhao:
        case TaskType::NhayBarBeach:
        case TaskType::ChupAnh:
            return true;
        default:
            return false;
    }
}

namespace {

// Into the water, about, back to its edge and out.
void AddSwim(BotTask* task, Location* sea) {
    task->AddAction<ActionMove>()->location = sea;
    auto* in = task->AddAction<ActionMoveIn>();
    in->MaxRange = 5;
    in->animBot = AnimBot::Swim;
    task->AddAction<ActionSwim>();
    task->AddAction<ActionMoveInputLocation>()->animBot = AnimBot::Swim;
    task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
}

// Queue at a station of `type` chosen when the step runs, onto it, stay, off it.
void AddStay(BotTask* task, TypeLocation type) {
    task->AddAction<ActionMoveXepHang>()->typeLocation = type;
    task->AddAction<ActionMoveIn>()->animBot = AnimBot::Move;
    task->AddAction<ActionWorking>()->animBot = AnimBot::None;
    task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
}

}  // namespace

// Finds the stations first and creates the task only once they are there, so a null result leaves
// no half-built task. The location in a is the main station; b is a second one that two of the
// activities need.
BotTask* GameController::ScriptOf(TaskType type, CustomerController* customer) {
    LocationManager* area = Area(customer->idArea);
    if (!area) return nullptr;
    Location* a = nullptr;
    Location* b = nullptr;
    switch (type) {
        case TaskType::BoiBien:
            a = area->GetLocation(TypeLocation::BaiBien, UnitType::Customer);
            break;
        case TaskType::XayLauDaiCat:
            a = area->GetLocationCanMove(TypeLocation::LauDaiCat, customer);
            break;
        case TaskType::NamNghiBaiBien:
            // Both stations must be there, and a is cleared when b is missing so that one check
            // below is enough. AddStay gets only the type of the second, so the place found in b
            // is not reserved.
            a = area->GetLocationCanMove(TypeLocation::Cashier, customer);
            b = a ? area->GetLocation(TypeLocation::GheNghiBaiBien, UnitType::Customer) : nullptr;
            if (!b) a = nullptr;
            break;
        case TaskType::OrderNuocBaiBien:
            a = area->GetLocationCanMove(TypeLocation::BanNuocBaiBien, customer);
            break;
        case TaskType::ThuePhao:
            a = area->GetPhaoStation();
            // A locked station is still accepted if GhostStore is set. Here b is more than a test:
            // AddSwim sends the customer to that very place.
            if (a && !a->Unlocked && !a->GhostStore) a = nullptr;
            b = a ? area->GetLocation(TypeLocation::BaiBien, UnitType::Customer) : nullptr;
            if (!b) a = nullptr;
            break;
        case TaskType::NhayBarBeach:
            a = area->GetLocationCanMove(TypeLocation::BarBeach, customer);
            break;
        case TaskType::ChupAnh:
            a = area->GetLocation(TypeLocation::PhotoBooth, UnitType::Customer);
            break;
        default:
            break;
    }
    if (!a) return nullptr;
    BotTask* task = BotTask::Create(type, nullptr, customer->idArea);
    switch (type) {
        case TaskType::BoiBien:
            AddSwim(task, a);
            break;
        case TaskType::XayLauDaiCat:
            task->AddAction<ActionMoveXepHang>()->location = a;
            task->AddAction<ActionWorking>()->animBot = AnimBot::XayLauDaiCat;
            break;
        case TaskType::NamNghiBaiBien:
            task->AddAction<ActionMoveXepHang>()->location = a;
            task->AddAction<ActionPayMoney>();
            AddStay(task, TypeLocation::GheNghiBaiBien);
            break;
        case TaskType::OrderNuocBaiBien:
            AddStay(task, TypeLocation::BanNuocBaiBien);
            break;
        case TaskType::ThuePhao:
            // Picking up comes before paying, and the item is put down after the swim, so these
            // steps must keep their order.
            task->AddAction<ActionMoveXepHang>()->location = a;
            task->AddAction<ActionPickUp>()->listPickUp.Set(a->itemOutput, 1);
            task->AddAction<ActionPayMoney>();
            AddSwim(task, b);
            task->AddAction<ActionItemPutDown>();
            break;
        case TaskType::NhayBarBeach:
            task->AddAction<ActionMoveXepHang>()->typeLocation = TypeLocation::BarBeach;
            task->AddAction<ActionDancing>();
            break;
        case TaskType::ChupAnh: {
            // Set by type, so the station in a only showed that one was available when the task
            // was built.
            task->AddAction<ActionMoveNearest>()->typeLocation = TypeLocation::PhotoBooth;
            task->AddAction<ActionMoveIn>()->animBot = AnimBot::Move;
            task->AddAction<ActionWorking>()->animBot = AnimBot::TaoDang;
            task->AddAction<ActionMoveOut>()->animBot = AnimBot::Move;
            break;
        }
        default:
            break;
    }
    return task;
}
