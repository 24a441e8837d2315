/*
 * Holds what stations share: queues at standing points, input pools, the output stack, jobs,
 * payment and unlocking. A carrier joins a queue through JoinQueue, asks the CheckReached methods
 * whether it is first, and leaves through CallBackMove, which makes those behind it move up. Goods
 * enter through AddItem into the pool paired by index with itemInput and leave from the end of
 * currentOutput. Jobs go to the JobBoard found in the context, and without one the station works
 * on without posting. Unlock sets the flag at once and finishes the rest after the visual has
 * grown.
 */
#include "stations/Station.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/tween/Tween.h"
#include "stations/Carrier.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/Payout.h"
#include "stations/StationAreas.h"

namespace {

// Null for an empty list. An entry may be null as well, so callers check the result.
InputLocation* RandomPoint(std::vector<InputLocation*>& points, engine::Random& random) {
    if (points.empty()) return nullptr;
    return points[static_cast<size_t>(random.Range(0, static_cast<int>(points.size())))];
}

// Without a point the answer is the world origin, which a caller cannot tell from a real position.
engine::Vector3 PositionOf(const InputLocation* p) {
    return p ? p->transform().position() : engine::Vector3(0);
}

}  // namespace

void Station::Fields(engine::FieldVisitor& v) {
    v("AutoUnlock", AutoUnlock);
    v("profitMultiplier", profitMultiplier);
    v("timeToProcess", timeToProcess).AtLeast(0.0f);
    v("upgradeControl", upgradeControl);
    v("itemPool", itemPool);
    v("itemOutput", itemOutput);
    v("locationId", locationId);
    v("itemInput", itemInput);
    v("currentOutput", currentOutput);
    v("inputLocationsStaff", inputLocationsStaff);
    v("inputLocationsCustomer", inputLocationsCustomer);
    v("capacityItemInput", capacityItemInput).AtLeast(0);
    v("capacityItemOutput", capacityItemOutput).AtLeast(0);
    v("baseCapacity", baseCapacity).AtLeast(0);
    v("placeForOutputGameObj", placeForOutputGameObj);
    v("parentOfVisualObj", parentOfVisualObj);
    v("levelVisual", levelVisual);
    v("idArea", idArea);
    v("typeLocation", typeLocation);
    v("SpacingBot", SpacingBot);
    v("openWhileLocked", openWhileLocked);
    v("locationMoney", locationMoney);
    v("Unlocked", Unlocked);
    // This is the duration of the unlock growth, hence the bound above zero.
    v("timeScale", timeScale).Above(0.0f);
}

// Looks exactly two levels up, from the zone to its parent to the station's object. A zone nested
// deeper or shallower finds no station.
Station* Station::FromZone(const engine::Collider* zone) {
    if (!zone) return nullptr;
    const engine::Transform* p = zone->transform().parent();
    p = p ? p->parent() : nullptr;
    return p ? p->gameObject()->GetComponent<Station>() : nullptr;
}

void Station::Awake() {
    // A station that unlocks by itself is open from the start and does not pass through Unlock, so
    // it has no growth animation and no FinishUnlock. The others hide their visual until they are
    // unlocked.
    if (!AutoUnlock) {
        if (parentOfVisualObj) parentOfVisualObj->SetActive(false);
    } else {
        Unlocked = true;
    }
}

void Station::PayMoney(int money, engine::Transform* SpawnPos) {
    // Without a money pile there is nowhere to put the payment, so none is made.
    if (!locationMoney) return;
    PayoutTerms terms = PayoutTermsFor(money);
    terms.markupOnPrice = true;
    locationMoney->AddMoney(PayoutAmount(terms), SpawnPos);
}

// Fills in the income multiplier, the station's markup and the price. The bonus stays 0 and the
// servings 1 unless the caller changes them; without PayoutBonuses the income stays 1.
PayoutTerms Station::PayoutTermsFor(int money) const {
    PayoutTerms terms;
    if (const PayoutBonuses* bonuses = Find<PayoutBonuses>()) terms.income = bonuses->currentBonusIncome;
    terms.profitPercent = profitMultiplier;
    terms.money = money;
    return terms;
}

// --- jobs

JobHandle Station::PostJob(Job job) {
    JobBoard* board = Find<JobBoard>();
    if (!board) return {};
    // Poster and area are stamped here, so callers describe just the work. OnDestroy later ends
    // the jobs by this same station pointer.
    job.poster = this;
    job.idArea = idArea;
    return board->Post(job);
}

// False without a board, which means that callers asking each frame will try to post again.
bool Station::IsJobOpen(JobHandle h) const {
    const JobBoard* board = Find<JobBoard>();
    return board && board->IsOpen(h);
}

void Station::EndJob(JobHandle& h) {
    const JobHandle job = h;
    // The caller's own handle is emptied before the board is told, so a callback arriving during
    // End finds no job in it.
    h = {};
    if (JobBoard* board = Find<JobBoard>()) board->End(job);
}

StationRegistry* Station::AreaRegistry() const {
    const StationAreas* areas = Find<StationAreas>();
    return areas ? areas->AreaRegistry(idArea) : nullptr;
}

void Station::OnDestroy() {
    // Jobs point back to their poster, so they must not outlast it.
    if (JobBoard* board = Find<JobBoard>()) board->EndAllOf(this);
}

// --- standing points and queues

InputLocation* Station::ChooseStandingPoint(std::vector<InputLocation*>& points, Carrier* bot) {
    int index = -1;
    for (size_t i = 0; i < points.size(); ++i) {
        InputLocation* p = points[i];
        if (!p) continue;
        if (p->listBot.empty()) {
            index = static_cast<int>(i);
        } else if (p->Contains(bot)) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) return RandomPoint(points, world()->random());
    return points[static_cast<size_t>(index)];
}

// Unlike ChooseStandingPoint this gives no preference to empty points: a bot that is not queued
// gets a random one, which can differ from call to call.
InputLocation* Station::PointHoldingOrRandom(std::vector<InputLocation*>& points, Carrier* bot) {
    for (InputLocation* p : points)
        if (p && p->Contains(bot)) return p;
    return RandomPoint(points, world()->random());
}

InputLocation* Station::JoinQueue(std::vector<InputLocation*>& points, Carrier* bot,
                                  engine::Vector3& destination) {
    InputLocation* point = ChooseStandingPoint(points, bot);
    if (!point) return nullptr;
    // Read before AddBot changes the queue. A bot already in line keeps its place, and a new one
    // gets the place behind the last.
    const int at = point->IndexOf(bot);
    const int k = at >= 0 ? at : static_cast<int>(point->listBot.size());
    point->AddBot(bot);
    engine::Vector3 forward = point->transform().forward();
    // A zero vector cannot be normalised without producing NaN, so it is left as it is and the bot
    // stands at the point itself.
    if (glm::dot(forward, forward) > 0) forward = glm::normalize(forward);
    // The line runs backwards from the point: with a spacing of 1.5 and two bots ahead, k is 2 and
    // the spot lies 3 units behind.
    destination = point->transform().position() - SpacingBot * static_cast<float>(k) * forward;
    return point;
}

// Gives a random point's position without joining its queue; the overload taking a carrier does
// join.
engine::Vector3 Station::GetInputLocationStaff() {
    return PositionOf(RandomPoint(inputLocationsStaff, world()->random()));
}

// The move kind is ignored here; ProductionMachine overrides this to send one kind to its pick-up
// points.
InputLocation* Station::GetInputLocationStaff(Carrier* staff, int, engine::Vector3& destination) {
    return JoinQueue(inputLocationsStaff, staff, destination);
}

engine::Vector3 Station::GetInputLocationCustomer() {
    return PositionOf(RandomPoint(inputLocationsCustomer, world()->random()));
}

InputLocation* Station::GetInputLocationCustomer(Carrier* customer, engine::Vector3& destination) {
    return JoinQueue(inputLocationsCustomer, customer, destination);
}

// Asks without joining, so a queued bot gets its own point. The staff versions use the choice that
// prefers empty points, the customer versions the one that does not.
engine::Transform* Station::GetPositionMoveInStaff(Carrier* bot) {
    InputLocation* p = ChooseStandingPoint(inputLocationsStaff, bot);
    return p ? p->GetPositionMoveIn() : nullptr;
}

engine::Transform* Station::GetPositionMoveOutStaff(Carrier* bot) {
    InputLocation* p = ChooseStandingPoint(inputLocationsStaff, bot);
    return p ? p->GetPositionMoveOut() : nullptr;
}

engine::Transform* Station::GetPositionMoveInCustomer(Carrier* bot) {
    InputLocation* p = PointHoldingOrRandom(inputLocationsCustomer, bot);
    return p ? p->GetPositionMoveIn() : nullptr;
}

engine::Transform* Station::GetPositionMoveOutCustomer(Carrier* bot) {
    InputLocation* p = PointHoldingOrRandom(inputLocationsCustomer, bot);
    return p ? p->GetPositionMoveOut() : nullptr;
}

engine::Transform* Station::GetTransformInputLocationStaff(Carrier* bot) {
    InputLocation* p = ChooseStandingPoint(inputLocationsStaff, bot);
    return p ? &p->transform() : nullptr;
}

engine::Transform* Station::GetTransformInputLocationCustomer(Carrier* bot) {
    InputLocation* p = PointHoldingOrRandom(inputLocationsCustomer, bot);
    return p ? &p->transform() : nullptr;
}

bool Station::CheckReachedInputLocationStaff(Carrier* bot) {
    // Being first in line is what counts, not distance: the bot's position is not looked at.
    for (InputLocation* p : inputLocationsStaff)
        if (p && !p->listBot.empty() && p->listBot[0] == bot) return true;
    return false;
}

bool Station::CheckReachedInputLocationCustomer(Carrier* bot) {
    for (InputLocation* p : inputLocationsCustomer)
        if (p && !p->listBot.empty() && p->listBot[0] == bot) return true;
    return false;
}

void Station::CallBackMove(Carrier* myBot) {
    if (!myBot) return;
    // The carrier's type picks the list, and whoever is not a customer is looked for among the
    // staff points.
    std::vector<InputLocation*>& points =
        myBot->CarrierType() == UnitType::Customer ? inputLocationsCustomer : inputLocationsStaff;
    for (InputLocation* p : points) {
        if (!p || !p->RemoveBot(myBot)) continue;
        // Everyone behind asks again for their (now nearer) spot. The restarted
        // steps only re-target, they never leave this queue while we walk it.
        for (size_t i = 0; i < p->listBot.size(); ++i) {
            if (Carrier* b = p->listBot[i]) b->RetakePlace();
        }
        return;
    }
}

bool Station::IsHaveBot(UnitType unitType) {
    const std::vector<InputLocation*>* points = nullptr;
    if (unitType == UnitType::Staff) points = &inputLocationsStaff;
    if (unitType == UnitType::Customer) points = &inputLocationsCustomer;
    // Unit types other than staff and customers have no points here.
    if (!points) return false;
    for (InputLocation* p : *points)
        if (p && !p->listBot.empty()) return true;
    return false;
}

// --- goods

LocationItemPool* Station::PoolOf(EItemId id) {
    // Input kinds and pools are paired by index, and entries beyond the shorter list are ignored.
    // With a kind listed twice the first pool is returned. The pointer goes into itemPool, so it
    // must not be kept across BuildItemPools.
    for (size_t i = 0; i < itemInput.size() && i < itemPool.size(); ++i)
        if (itemInput[i] == id) return &itemPool[i];
    return nullptr;
}

void Station::BuildItemPools(const std::vector<engine::Transform*>& anchors) {
    // The new pools start empty, in anchor order, which has to match the order of itemInput. Items
    // listed in the old pools are not handed back here.
    itemPool.clear();
    itemPool.reserve(anchors.size());
    for (engine::Transform* a : anchors) {
        LocationItemPool pool;
        pool.placeInput = a;
        itemPool.push_back(std::move(pool));
    }
}

// False both for a full pool and for a kind the station does not take.
bool Station::IsRefillable(EItemId id) {
    LocationItemPool* pool = PoolOf(id);
    return pool && static_cast<int>(pool->inputItem.size()) < capacityItemInput;
}

int Station::GetAmountNeeded(EItemId id) {
    for (size_t i = 0; i < itemInput.size() && i < itemPool.size(); ++i) {
        const int size = static_cast<int>(itemPool[i].inputItem.size());
        // With capacity 5 and 2 items present the answer is 3. A full pool is passed over, so if
        // the kind is listed again, the next pool's room is given.
        if (itemInput[i] == id && size < capacityItemInput) return capacityItemInput - size;
    }
    return 0;
}

void Station::AddItem(Item* itemMove) {
    if (!itemMove) return;
    itemMove->transform().SetParent(&transform(), true);
    if (LocationItemPool* pool = PoolOf(itemMove->itemId)) {
        pool->inputItem.push_back(itemMove);
        return;
    }
    // A value without a name is logged as its number.
    const char* name = engine::EnumToName(itemMove->itemId);
    engine::Log::Debug(gameObject()->name, " does not accept item: ",
                       name ? std::string(name) : std::to_string(static_cast<int>(itemMove->itemId)));
}

void Station::AddItemOutput(Item* item) {
    if (!item) return;
    item->transform().SetParent(&transform(), true);
    currentOutput.push_back(item);
}

engine::Vector3 Station::GetInputItemLocation(Item* item) {
    if (!item) return engine::Vector3(0);
    LocationItemPool* pool = PoolOf(item->itemId);
    if (!pool) return engine::Vector3(0);
    const engine::Vector3 base = pool->placeInput ? pool->placeInput->position() : transform().position();
    // Expects the item to be in the pool already, so it counts those below it: as the third item
    // with a height of 0.4 it goes 0.8 above the anchor. The size becomes an int before the
    // subtraction, so an empty pool gives -1 rather than a huge unsigned number.
    const float below = static_cast<float>(static_cast<int>(pool->inputItem.size()) - 1);
    return base + engine::Vector3(0, item->height * below, 0);
}

engine::Vector3 Station::GetOutputItemPosition(Item* item) {
    const int n = static_cast<int>(placeForOutputGameObj.size());
    // The item should be on the stack already, as its top; the lower bound keeps an empty stack at
    // place 0.
    const int k = std::max(0, static_cast<int>(currentOutput.size()) - 1);
    const float height = item ? item->height : 1.0f;
    // Items go round the anchors and then start a new layer. With 3 anchors the eighth item has k
    // = 7, so it lands on anchor 1 in layer 2, two item heights up. Without anchors they form one
    // pile at the station.
    engine::Transform* anchor = n > 0 ? placeForOutputGameObj[static_cast<size_t>(k % n)] : nullptr;
    const engine::Vector3 base = anchor ? anchor->position() : transform().position();
    const int layer = n > 0 ? k / n : k;
    return base + engine::Vector3(0, height * static_cast<float>(layer), 0);
}

bool Station::CanGetItem(const Carrier& taker) {
    // Goes through the overload for unit types, so a station that overrides that one answers here
    // too.
    return CanGetItem(taker.CarrierType());
}

Item* Station::GetItemOutput(UnitType, EItemId) {
    if (currentOutput.empty()) return nullptr;
    Item* top = currentOutput.back();
    // A flying item still belongs to its flight: the taker tries again next frame.
    if (top && top->isMoving) return nullptr;
    currentOutput.pop_back();
    return top;
}

// --- unlocking

void Station::Unlock() {
    // Set before the growth begins, so code that tests it, such as ProductionMachine::Unlock right
    // after this call, already sees an open station.
    Unlocked = true;
    if (!parentOfVisualObj) {
        FinishUnlock();
        return;
    }
    engine::Transform& visual = parentOfVisualObj->transform;
    // Shrunk before it is activated, so the visual does not flash up at its old size.
    visual.SetLocalScale(engine::Vector3(0));
    parentOfVisualObj->SetActive(true);
    Station* self = this;
    engine::Tween::Scale(visual, 1.0f, timeScale).SetEase(engine::EaseType::InOutBack).OnComplete([self] {
        self->FinishUnlock();
    });
}

// Runs when the growth has ended, or at once for a station without a visual.
void Station::FinishUnlock() {
    if (upgradeControl) upgradeControl->RecheckCollider();
    if (locationMoney) locationMoney->SpawnSaveMoney();
}
