/*
 * Runs a staff room: it turns stored upgrade levels into robots with speed and capacity bonuses,
 * and offers the next levels in a popup. PrePareBot spawns as many robots as the stored number
 * level grants, once per room. A purchase raises the stored level first; the room then rereads its
 * bonuses, adds a robot or refreshes the present ones, and checks the notice dot again. Levels
 * live in the preference store under one key per map and track, so the room itself holds only
 * values derived from them.
 */
#include "bots/BotStatController.h"

#include <cmath>

#include "bots/GameController.h"
#include "bots/StaffController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/StoreKey.h"
#include "progression/MapController.h"
#include "ui/PopUpBotUpgrade.h"
#include "ui/UIController.h"

namespace {

// The upgrades CheckNotice tests against the player's money and gems; a track left out here never
// lights the notice dot.
constexpr BotBuffType kTracks[] = {BotBuffType::BuffNumber, BotBuffType::BuffSpeed,
                                   BotBuffType::BuffCapacity};

PopUpBotUpgrade* Popup() {
    UIController* ui = UIController::Instance;
    return ui ? ui->popUpBotUpgrade : nullptr;
}

// A robot with a nav agent is moved through the agent, instead of having its transform changed
// underneath it.
void PlaceAt(StaffController* bot, const engine::Vector3& at) {
    if (bot->aIPath)
        bot->aIPath->Warp(at);
    else
        bot->transform().SetPosition(at);
}

}  // namespace

void BotStatController::Fields(engine::FieldVisitor& v) {
    v("botConfigs", botConfigsAsset);
    v("templateBot", templateBot);
    v("templateBotClean", templateBotClean);
    v("id", id);
    v("typeOfBot", typeOfBot);
    v("restplace", restplace);
}

int BotStatController::CurrentMap() {
    return MapController::Instance ? MapController::Instance->currentMap : 0;
}

// Rounds instead of truncating, so a bonus of 2.9999 counts as 3; 2.5 gives 2 and 3.5 gives 4.
int BotStatController::ToCount(float value) {
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode sends halves to even
}

void BotStatController::Awake() {
    if (!botConfigsAsset.empty()) {
        std::string error;
        engine::World* w = gameObject()->world();
        // A failed load is only logged, and the room goes on with whatever botConfigs then holds.
        if (w && !botConfigs.Load(w->options().assetRoot, botConfigsAsset, error))
            engine::Log::Error("Staff room ", gameObject()->name, ": ", error);
    }
    if (UIController* ui = UIController::Instance) {
        ui->BindStaffButton([this] { ShowPopUP(); });
        // Remembered so that OnDestroy unbinds the button only for the room that bound it.
        buttonOwner_ = this;
    }
}

void BotStatController::Start() {
    PrePareBot();
    CheckNotice();
}

void BotStatController::OnDestroy() {
    // The HUD outlives the map: its button must not call a room that is gone.
    if (UIController* ui = UIController::Instance; ui && buttonOwner_ == this) ui->UnbindStaffButton();
    if (buttonOwner_ == this) buttonOwner_ = nullptr;
    // The popup keeps a pointer to the room it shows, so it is closed and cleared before that room
    // goes.
    if (PopUpBotUpgrade* p = Popup(); p && p->currentController == this) {
        p->HideEndTask();
        p->currentController = nullptr;
    }
}

// --- stored levels

const std::string& BotStatController::BuffKey(BotBuffType type) const {
    // Read on every money change (the notice dot): the key texts are composed once per map.
    const int map = CurrentMap();
    const auto i = static_cast<size_t>(type);
    // The cache is rebuilt when the map changes or is still empty, which also ends the life of
    // references returned earlier.
    if (keysMap_ != map || buffKeys_.size() <= i) {
        keysMap_ = map;
        buffKeys_.clear();
        // Keys are pushed in enum order from 0, so a type's numeric value is its index in
        // buffKeys_.
        for (int t = 0; t <= static_cast<int>(BotBuffType::BuffCapacity); ++t)
            buffKeys_.push_back(StoreKey::BotBuff(map, static_cast<BotBuffType>(t)));
    }
    // A type past BuffCapacity has no cached slot; its key shares one scratch string, so the
    // reference holds only until the next such call.
    if (i >= buffKeys_.size()) {
        scratchKey_ = StoreKey::BotBuff(map, type);
        return scratchKey_;
    }
    return buffKeys_[i];
}

// A track never bought has no stored entry and reads as level 0.
int BotStatController::GetBuffTypeIndex(BotBuffType type) const {
    return engine::PreferenceStore::Current().GetInt(BuffKey(type), 0);
}

void BotStatController::SetBuffTypeIndex(BotBuffType type, int level) {
    engine::PreferenceStore::Current().SetInt(BuffKey(type), level);
}

float BotStatController::GetBuffType(BotBuffType type) const {
    return botConfigs.GetBonnusAmmount(type, GetBuffTypeIndex(type));
}

// --- robots

void BotStatController::PrePareBot() {
    if (prepared_) return;  // the registry and the room's own start both ask
    prepared_ = true;
    UpgradeBotQuant = ToCount(GetBuffType(BotBuffType::BuffNumber));
    // Speed and capacity are set before the loop, because SpawnBoT runs UpdateStat on each robot
    // as it appears.
    UpgradeStat();
    for (int i = 0; i < UpgradeBotQuant; ++i) SpawnBoT();
}

void BotStatController::UpgradeStat() {
    UpgradeBotSpeed = GetBuffType(BotBuffType::BuffSpeed);
    UpgradeBotCapacity = ToCount(GetBuffType(BotBuffType::BuffCapacity));
}

// The number of robots made so far picks the role and rest place. With two entries in typeOfBot,
// counts 0 and 1 take those roles, and count 2 gets the Default task type and a random rest place.
// Returns null when no robot could be had.
StaffController* BotStatController::SpawnBoT() {
    // Read before GetBot or GetBotClean, since Take raises countBot when it makes a new robot.
    const size_t n = static_cast<size_t>(countBot);
    StaffController* bot = nullptr;
    if (n < typeOfBot.size()) {
        bot = typeOfBot[n] == TaskType::Clean ? GetBotClean() : GetBot();
        if (!bot) return nullptr;
        if (n < restplace.size() && restplace[n]) PlaceAt(bot, restplace[n]->position());
        bot->UpdateStat();
        bot->myTaskType = typeOfBot[n];
    } else {
        bot = GetBot();
        if (!bot) return nullptr;
        if (!restplace.empty()) {
            const int k = engine::Random::Global().Range(0, static_cast<int>(restplace.size()));
            if (engine::Transform* t = restplace[static_cast<size_t>(k)]) PlaceAt(bot, t->position());
        }
        bot->UpdateStat();
        bot->myTaskType = TaskType::Default;
    }
    return bot;
}

StaffController* BotStatController::GetBot() {
    return Take(templateBot, false);
}

StaffController* BotStatController::GetBotClean() {
    // Without a cleaning template of its own, the room makes its cleaners from the ordinary one.
    return Take(templateBotClean.empty() ? templateBot : templateBotClean, true);
}

// Switches on an inactive robot from listBot if there is one, and otherwise spawns the prefab;
// `clean` affects only the error text.
StaffController* BotStatController::Take(const std::string& prefab, bool clean) {
    for (StaffController* b : listBot) {
        if (!b || b->gameObject()->activeSelf()) continue;
        b->gameObject()->SetActive(true);
        b->idArea = id;
        return b;
    }
    GameController* gc = GameController::Instance();
    engine::Transform* parent = gc ? &gc->transform() : transform().parent();
    // Spawned at the origin; SpawnBoT moves the robot to its rest place afterwards.
    engine::Object* o =
        ObjectPoolManager::Spawn(prefab, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), parent);
    if (!o) return nullptr;
    auto* bot = o->GetComponent<StaffController>();
    if (!bot) {
        engine::Log::Error("Staff room ", gameObject()->name, ": the ", clean ? "cleaning " : "",
                           "robot template '", prefab, "' has no StaffController");
        // The object goes back to the pool here, since it never enters listBot and nothing else
        // would return it.
        ObjectPoolManager::Unspawn(o);
        return nullptr;
    }
    // The name takes the count before it is raised, so the first robot's suffix is 0.
    o->name += std::to_string(countBot);
    ++countBot;
    listBot.push_back(bot);
    bot->idArea = id;
    bot->isResting = true;
    return bot;
}

// A robot's place follows the order in which robots first asked, and asking again gives the same
// index. With three places, the fifth robot has index 4 and shares the last place, index 2.
engine::Vector3 BotStatController::getRestPlace(StaffController* bot) {
    size_t k = 0;
    while (k < staffAtRestList.size() && staffAtRestList[k] != bot) ++k;
    if (k == staffAtRestList.size()) staffAtRestList.push_back(bot);
    // Must come before the clamp below, where size() - 1 would wrap around on an empty list.
    if (restplace.empty()) return transform().position();
    engine::Transform* t = restplace[std::min(k, restplace.size() - 1)];
    return t ? t->position() : transform().position();
}

// --- purchases and the popup

void BotStatController::OnClickSuccessBuy(BotBuffType type) {
    // The level is stored first because UpgradeStat and CheckNotice both read it back from the
    // store.
    SetBuffTypeIndex(type, GetBuffTypeIndex(type) + 1);
    UpgradeStat();
    if (type == BotBuffType::BuffNumber) {
        ++UpgradeBotQuant;
        SpawnBoT();
    } else {
        // Robots already made take the new bonus here; one bought through BuffNumber gets its
        // stats in SpawnBoT.
        for (StaffController* b : listBot)
            if (b) b->UpdateStat();
    }
    if (PopUpBotUpgrade* p = Popup(); p && p->currentController == this) p->UpdateItem(botConfigs, type);
    CheckNotice();
}

void BotStatController::ShowPopUP() {
    if (!gameObject()->activeInHierarchy()) return;
    PopUpBotUpgrade* p = Popup();
    if (!p) return;
    // Filled before it is shown, so it opens with this room's levels and not those of the room
    // shown last.
    p->UpdateData(botConfigs, this);
    p->Show();
}

void BotStatController::HidePopUp() {
    if (PopUpBotUpgrade* p = Popup(); p && p->IsOpen()) p->HideEndTask();
}

void BotStatController::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag("Player")) ShowPopUP();
}

void BotStatController::OnTriggerExit(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag("Player")) HidePopUp();
}

void BotStatController::CheckNotice() {
    if (!gameObject()->activeInHierarchy()) return;  // not built yet
    UIController* ui = UIController::Instance;
    // Switched off first and on again only if something is affordable, so the dot also goes out
    // after money is spent.
    if (ui && ui->noticeUpgradeStaff) ui->noticeUpgradeStaff->SetActive(false);
    const ResourceManager* rm = ResourceManager::Instance;
    coin = rm ? rm->GetMoney() : 0;
    gem = rm ? rm->GetGem() : 0;
    bool show = false;
    for (BotBuffType track : kTracks) {
        const auto [gemPrice, moneyPrice] = botConfigs.GetPrice(track, GetBuffTypeIndex(track));
        // A price of 0 means no offer in that currency; without this test an empty purse could
        // light the dot. One affordable track in either currency is enough.
        if (moneyPrice > 0 && coin >= PopUpBotUpgrade::GetPriceMoney(moneyPrice)) show = true;
        if (gemPrice > 0 && gem >= PopUpBotUpgrade::GetPriceGem(gemPrice)) show = true;
    }
    if (ui && ui->noticeUpgradeStaff && show) ui->noticeUpgradeStaff->SetActive(true);
}
