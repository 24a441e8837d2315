/*
 * Describes the world at one moment as a JSON document. Balances and map progress come from the
 * preference store; stations, queues, robots, player and camera come from the live objects found
 * through the world's context. Where such an object is absent, its part is left out, empty or zero
 * instead of failing the dump. The staff listing here also serves the report's recorder, so both
 * count staff by the same rule.
 */
#include "sim/StateDump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bots/BotTask.h"
#include "bots/CustomerController.h"
#include "bots/CustomerSpawner.h"
#include "bots/StaffController.h"
#include "bots/StaffRoom.h"
#include "bots/TaskGroupController.h"
#include "data/GameEnums.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "stations/Item.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MoneyPile.h"
#include "stations/Station.h"
#include "stations/StationRegistry.h"

namespace {

// Map ids 0 to 15 are looked up in the store.
constexpr int kMaps = 16;

engine::Json Position(const engine::Vector3& p) {
    // Keeps hundredths: 2.347 becomes 2.35.
    auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    return engine::Json::array({round2(p.x), round2(p.y), round2(p.z)});
}

template <class E>
engine::Json Name(E e) {
    const char* n = engine::EnumToName(e);
    // A value without a name is written as its number, so it can still be told apart.
    return n ? engine::Json(n) : engine::Json(static_cast<int>(e));
}

engine::Json StationJson(Station& l) {
    engine::Json s;
    s["path"] = l.transform().Path();
    s["type"] = Name(l.typeLocation);
    s["area"] = l.idArea;
    s["unlocked"] = l.Unlocked;
    // The same rule as the report's station level: the upgrade index if there is a control,
    // otherwise 0 for unlocked and -1 for locked.
    s["level"] = l.upgradeControl ? l.upgradeControl->indexCurrentBuff : (l.Unlocked ? 0 : -1);
    engine::Json stock = engine::Json::object();
    // The two lists are read as pairs by index, so the loop stops at the shorter one. The key is
    // the dumped JSON value, so a named item keeps its quotes inside the key.
    for (size_t i = 0; i < l.itemPool.size() && i < l.itemInput.size(); ++i)
        stock[Name(l.itemInput[i]).dump()] = l.itemPool[i].inputItem.size();
    s["input"] = std::move(stock);
    // A regrowing source keeps one entry per spot, empty ones too: count the goods.
    s["output"] =
        std::count_if(l.currentOutput.begin(), l.currentOutput.end(), [](const Item* i) { return i; });
    // The key is absent, not zero, for a station without a pile, so an empty pile can be told from
    // none.
    if (l.locationMoney) s["pileMoney"] = l.locationMoney->CurMoney;
    return s;
}

engine::Json Robot(BotController& b, const char* kind) {
    engine::Json r;
    r["kind"] = kind;
    r["position"] = Position(b.transform().position());
    // A robot without a task gets an explicit null, while one without a location has no station
    // key.
    r["task"] = b.CurTask ? Name(b.CurTask->taskType) : engine::Json(nullptr);
    if (b.location) r["station"] = b.location->transform().Path();
    return r;
}

}  // namespace

void CollectStaff(const engine::World& world, std::vector<StaffController*>& out) {
    // Cleared before the early return, so a world without areas gives an empty list and not the
    // caller's old one. The pointers are borrowed from the rooms' lists, and inactive staff are
    // passed over.
    out.clear();
    TaskGroupController* areas = world.context().Get<TaskGroupController>();
    if (!areas) return;
    for (StationRegistry* area : areas->locationManagerLists)
        if (StaffRoom* room = StaffRoom::Of(area))
            for (StaffController* s : room->listBot)
                if (s && s->gameObject()->activeInHierarchy()) out.push_back(s);
}

engine::Json DumpWorldState(engine::World& world, double seconds) {
    const engine::PreferenceStore& store = world.store();
    engine::Json out;
    out["seconds"] = seconds;
    // Worked out from the seconds with the runner's own rounding, so 2.5 seconds give 150 frames.
    out["frames"] = static_cast<long long>(std::llround(seconds * 60));
    // The balances here are those in the store; the wallet is not asked.
    out["money"] = store.GetInt(StoreKey::SavedMoney, 0);
    out["gems"] = store.GetInt(StoreKey::SavedGem, 0);
    out["tokens"] = store.GetInt(StoreKey::SavedTokenTalent, 0);
    out["mapCurrent"] = store.GetInt(StoreKey::MapCurrent, 0);
    engine::Json maps = engine::Json::array();
    for (int m = 0; m < kMaps; ++m) {
        // A map with no stored key is left out, while one stored as anything but 1 is listed as
        // not unlocked.
        if (!store.HasKey(StoreKey::UnlockMapId(m))) continue;
        maps.push_back({{"map", m},
                        {"unlocked", store.GetInt(StoreKey::UnlockMapId(m), 0) == 1},
                        {"fundingLevel", store.GetInt(StoreKey::CurrentFundingLevelMap(m), 0)},
                        {"fundingAmount", store.GetInt(StoreKey::CurrentFundingAmount(m), 0)}});
    }
    out["maps"] = std::move(maps);
    engine::Json scenes = engine::Json::array();
    for (auto& s : world.scenes()) scenes.push_back(s->name());
    out["scenes"] = std::move(scenes);
    out["objects"] = world.ObjectCount();

    engine::Json stations = engine::Json::array();
    engine::Json queues = engine::Json::object();
    if (TaskGroupController* areas = world.context().Get<TaskGroupController>())
        for (StationRegistry* area : areas->locationManagerLists) {
            if (!area) continue;
            for (Station* l : area->ListedStations()) stations.push_back(StationJson(*l));
            for (Station* counter : area->ListCashier) {
                if (!counter) continue;
                // Counts the spawner's customers whose location is this counter, whereas the
                // report counts the bots listed at the counter's positions, so the two figures
                // need not agree. Without a spawner the counter is still listed, with 0.
                int waiting = 0;
                if (CustomerSpawner* game = world.context().Get<CustomerSpawner>())
                    for (CustomerController* c : game->ListCustomer) waiting += c && c->location == counter;
                queues[counter->transform().Path()] = waiting;
            }
        }
    out["stations"] = std::move(stations);
    out["queues"] = std::move(queues);

    engine::Json robots = engine::Json::array();
    if (CustomerSpawner* game = world.context().Get<CustomerSpawner>()) {
        for (CustomerController* c : game->ListCustomer)
            if (c) robots.push_back(Robot(*c, "customer"));
        out["customersServed"] = game->customersServed;
    } else {
        // Written without a spawner too, so the key is there in every dump.
        out["customersServed"] = 0;
    }
    std::vector<StaffController*> staff;
    CollectStaff(world, staff);
    for (StaffController* s : staff) robots.push_back(Robot(*s, "staff"));
    out["robots"] = std::move(robots);
    if (PlayerController* player = world.context().Get<PlayerController>()) {
        engine::Json carrying = engine::Json::array();
        // Keeps the order of the player's list and skips empty places.
        for (const Item* i : player->itemList)
            if (i) carrying.push_back(Name(i->itemId));
        out["player"] = {{"position", Position(player->transform().position())}, {"carrying", carrying}};
    }
    DumpDriveThrus(world, out);
    if (CameraFollow* rig = world.context().Get<CameraFollow>()) {
        const engine::Transform* followed = rig->CameraFollowObj;
        // With nothing followed this is null. The test for a target comes first in the next entry,
        // so two null pointers are not reported as following the player.
        out["camera"] = {{"following", followed ? engine::Json(followed->Path()) : engine::Json(nullptr)},
                         {"followingPlayer", followed && followed == rig->PlayerFollow},
                         {"position", Position(rig->transform().position())},
                         {"tourPlaying", rig->GetQueueRunning()}};
    }
    return out;
}
