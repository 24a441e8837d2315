/*
 * Hires an area's robots, turns stored upgrade levels into robot count, speed and capacity, and
 * drives the upgrade popup and its notice dot. Robots come in through PrepareBot, reached from
 * either AreaNumbered or Start, and later through purchases of the number track; both paths go
 * through SpawnBot and Take. Levels live in the world's preference store, and botConfigs
 * translates a level into a bonus or a price, so a level must be written before the figures are
 * recomputed. The room also hands robots their rest places when StaffController asks.
 */
#include "bots/StaffRoom.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "bots/CustomerSpawner.h"
#include "bots/StaffController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "stations/MapEconomy.h"
#include "stations/StationRegistry.h"

namespace {

// CheckNotice walks this list, so a new upgrade track has to be added here before its price can
// light the dot.
constexpr BotBuffType kTracks[] = {BotBuffType::BuffNumber, BotBuffType::BuffSpeed,
                                   BotBuffType::BuffCapacity};

void PlaceAt(StaffController* bot, const engine::Vector3& at) {
    if (bot->aIPath)
        bot->aIPath->Warp(at);
    else
        bot->transform().SetPosition(at);
}

}  // namespace

void StaffRoom::Fields(engine::FieldVisitor& v) {
    v("botConfigs", botConfigsAsset);
    v("templateBot", templateBot);
    v("templateBotClean", templateBotClean);
    v("id", id);
    v("typeOfBot", typeOfBot);
    v("restPlace", restPlace);
}

// Grows linearly: a value of 5 on map 2 costs 5 * 3 = 15. The product is taken in 64 bits and
// capped, so it cannot wrap.
int StaffRoom::GemPrice(int value, int map) {
    const int64_t p = static_cast<int64_t>(value) * (map + 1);
    return static_cast<int>(std::min<int64_t>(p, INT_MAX));
}

// A value of 100 on map 3 costs 100 * 8 = 800. Clamping the shift to 0..30 keeps it defined and
// the 64-bit product in range; a negative map is priced like map 0.
int StaffRoom::MoneyPrice(int value, int map) {
    const int64_t p = static_cast<int64_t>(value) * (int64_t{1} << std::clamp(map, 0, 30));
    return static_cast<int>(std::min<int64_t>(p, INT_MAX));  // a huge price stays huge, never negative
}

int StaffRoom::CurrentMap() const {
    return LoadedMapIndex(*context());
}

// 2.5 gives 2 and 3.5 gives 4.
int StaffRoom::ToCount(float value) {
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode sends halves to even
}

StaffRoom* StaffRoom::Of(const StationRegistry* area) {
    return area ? dynamic_cast<StaffRoom*>(area->staffRoom) : nullptr;
}

// The number is stored before hiring because Take copies it into each robot's idArea, which picks
// the queue the robot works from.
void StaffRoom::AreaNumbered(int idArea) {
    id = idArea;
    if (gameObject()->activeInHierarchy()) PrepareBot();
}

void StaffRoom::Awake() {
    // An empty asset name skips the load; a failed load is logged and the room carries on.
    if (!botConfigsAsset.empty()) {
        std::string error;
        engine::World* w = gameObject()->world();
        if (w && !botConfigs.Load(w->options().assetRoot, botConfigsAsset, error))
            engine::Log::Error("Staff room ", gameObject()->name, ": ", error);
    }
    // The HUD's staff button opens the room that bound it last.
    if (UiRequests* requests = Find<UiRequests>())
        requests->BindButton(HudButton::Staff, this, [this] { ShowPopUp(); });
}

void StaffRoom::Start() {
    PrepareBot();
    CheckNotice();
}

void StaffRoom::OnDestroy() {
    // The HUD outlives the map: its button must not call a room that is gone.
    UiRequests* requests = Find<UiRequests>();
    if (!requests) return;
    requests->UnbindButton(HudButton::Staff, this);
    // Asked after this room's own binding is removed, otherwise that binding would count. The dot
    // stays as it is while another room still holds the button.
    if (!requests->IsBound(HudButton::Staff)) requests->SetNotice(Notice::UpgradeStaff, false);
    requests->ClosePopup(PopupId::StaffUpgrade, this);
}

// --- stored levels

const std::string& StaffRoom::BuffKey(BotBuffType type) const {
    // Read on every money change (the notice dot): the key texts are composed once per map.
    const int map = CurrentMap();
    const auto i = static_cast<size_t>(type);
    // The table is rebuilt when the map changes. It is indexed by the enum's value, so the tracks
    // must run from 0 up to BuffCapacity; a type outside it gets scratchKey_, which the next such
    // call overwrites.
    if (keysMap_ != map || buffKeys_.size() <= i) {
        keysMap_ = map;
        buffKeys_.clear();
        for (int t = 0; t <= static_cast<int>(BotBuffType::BuffCapacity); ++t)
            buffKeys_.push_back(StoreKey::BotBuff(map, static_cast<BotBuffType>(t)));
    }
    if (i >= buffKeys_.size()) {
        scratchKey_ = StoreKey::BotBuff(map, type);
        return scratchKey_;
    }
    return buffKeys_[i];
}

// A track with nothing stored reads as level 0.
int StaffRoom::GetBuffTypeIndex(BotBuffType type) const {
    return world()->store().GetInt(BuffKey(type), 0);
}

void StaffRoom::SetBuffTypeIndex(BotBuffType type, int level) {
    world()->store().SetInt(BuffKey(type), level);
}

float StaffRoom::GetBuffType(BotBuffType type) const {
    return botConfigs.GetBonusAmount(type, GetBuffTypeIndex(type));
}

// --- robots

void StaffRoom::PrepareBot() {
    if (prepared_) return;  // the registry and the room's own start both ask
    prepared_ = true;
    UpgradeBotQuant = ToCount(GetBuffType(BotBuffType::BuffNumber));
    UpgradeStat();
    for (int i = 0; i < UpgradeBotQuant; ++i) SpawnBot();
}

// Leaves the robot count alone: PrepareBot and OnClickSuccessBuy change that themselves.
void StaffRoom::UpgradeStat() {
    UpgradeBotSpeed = GetBuffType(BotBuffType::BuffSpeed);
    UpgradeBotCapacity = ToCount(GetBuffType(BotBuffType::BuffCapacity));
}

StaffController* StaffRoom::SpawnBot() {
    // Read before Take raises countBot, so it is the new robot's slot in typeOfBot and restPlace.
    // With two entries in typeOfBot, slots 0 and 1 get the listed work, while slot 2 gets a
    // standard robot with Default work at a randomly chosen place.
    const size_t n = static_cast<size_t>(countBot);
    StaffController* bot = nullptr;
    if (n < typeOfBot.size()) {
        bot = typeOfBot[n] == TaskType::Clean ? GetBotClean() : GetBot();
        if (!bot) return nullptr;
        if (n < restPlace.size() && restPlace[n]) PlaceAt(bot, restPlace[n]->position());
        bot->UpdateStat();
        bot->myTaskType = typeOfBot[n];
    } else {
        bot = GetBot();
        if (!bot) return nullptr;
        if (!restPlace.empty()) {
            const int k = world()->random().Range(0, static_cast<int>(restPlace.size()));
            if (engine::Transform* t = restPlace[static_cast<size_t>(k)]) PlaceAt(bot, t->position());
        }
        bot->UpdateStat();
        bot->myTaskType = TaskType::Default;
    }
    return bot;
}

StaffController* StaffRoom::GetBot() {
    return Take(templateBot, false);
}

// Without a cleaning prefab the standard one is used; SpawnBot sets the kind of work either way.
StaffController* StaffRoom::GetBotClean() {
    return Take(templateBotClean.empty() ? templateBot : templateBotClean, true);
}

// Reuses an inactive robot from the list before spawning, and reuse leaves countBot unchanged.
// `clean` only words the error message.
StaffController* StaffRoom::Take(const std::string& prefab, bool clean) {
    for (StaffController* b : listBot) {
        if (!b || b->gameObject()->activeSelf()) continue;
        b->gameObject()->SetActive(true);
        b->idArea = id;
        return b;
    }
    CustomerSpawner* gc = Find<CustomerSpawner>();
    engine::Transform* parent = gc ? &gc->transform() : transform().parent();
    engine::Object* o = ObjectPoolManager::Spawn(*world(), prefab, engine::Vector3(0),
                                                 engine::Quaternion(1, 0, 0, 0), parent);
    if (!o) return nullptr;
    auto* bot = o->GetComponent<StaffController>();
    if (!bot) {
        engine::Log::Error("Staff room ", gameObject()->name, ": the ", clean ? "cleaning " : "",
                           "robot template '", prefab, "' has no StaffController");
        // Goes back to the pool so no stray object stays in the scene. countBot has not moved yet,
        // so the next SpawnBot tries the same slot.
        ObjectPoolManager::Unspawn(o);
        return nullptr;
    }
    o->name += std::to_string(countBot);
    ++countBot;
    listBot.push_back(bot);
    bot->idArea = id;
    // Starting as resting makes HandleTask look in the queue first instead of beginning a rest
    // walk; with nothing queued the robot stays where it was placed.
    bot->isResting = true;
    return bot;
}

// A robot's place follows the order in which robots first asked and stays the same on later rests.
// Latecomers share the last place: with three places, the fifth robot has k = 4 and gets index 2.
// The room's own position serves when no place is set.
engine::Vector3 StaffRoom::getRestPlace(StaffController* bot) {
    size_t k = 0;
    while (k < staffAtRestList.size() && staffAtRestList[k] != bot) ++k;
    if (k == staffAtRestList.size()) staffAtRestList.push_back(bot);
    if (restPlace.empty()) return transform().position();
    engine::Transform* t = restPlace[std::min(k, restPlace.size() - 1)];
    return t ? t->position() : transform().position();
}

// --- purchases and the popup

void StaffRoom::OnClickSuccessBuy(BotBuffType type) {
    // The level is stored first because UpgradeStat reads it back. Payment is not taken here.
    SetBuffTypeIndex(type, GetBuffTypeIndex(type) + 1);
    UpgradeStat();
    if (type == BotBuffType::BuffNumber) {
        ++UpgradeBotQuant;
        SpawnBot();
    } else {
        // Robots already hired must be told of new speed or capacity; a robot added by the number
        // track gets its UpdateStat in SpawnBot.
        for (StaffController* b : listBot)
            if (b) b->UpdateStat();
    }
    CheckNotice();
}

void StaffRoom::ShowPopUp() {
    // The button stays bound from Awake to OnDestroy, so it can call a room that is inactive.
    if (!gameObject()->activeInHierarchy()) return;
    if (UiRequests* requests = Find<UiRequests>()) requests->OpenPopup({PopupId::StaffUpgrade, this});
}

void StaffRoom::HidePopUp() {
    if (UiRequests* requests = Find<UiRequests>()) requests->ClosePopup(PopupId::StaffUpgrade, this);
}

void StaffRoom::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag("Player")) ShowPopUp();
}

void StaffRoom::OnTriggerExit(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag("Player")) HidePopUp();
}

void StaffRoom::CheckNotice() {
    if (!gameObject()->activeInHierarchy()) return;  // not built yet
    const Wallet* rm = Find<Wallet>();
    coin = rm ? rm->GetMoney() : 0;
    gem = rm ? rm->GetGem() : 0;
    bool show = false;
    for (BotBuffType track : kTracks) {
        const auto [gemPrice, moneyPrice] = botConfigs.GetPrice(track, GetBuffTypeIndex(track));
        // One affordable track in either currency is enough. A price of zero or less never lights
        // the dot, however much is in the wallet. A listed money price of 100 on map 1 needs 200
        // coins.
        if (moneyPrice > 0 && coin >= MoneyPrice(moneyPrice, CurrentMap())) show = true;
        if (gemPrice > 0 && gem >= GemPrice(gemPrice, CurrentMap())) show = true;
    }
    if (UiRequests* requests = Find<UiRequests>()) requests->SetNotice(Notice::UpgradeStaff, show);
}
