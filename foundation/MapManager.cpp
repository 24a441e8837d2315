/*
 * Keeps the player's progress across maps: which are unlocked, their reconstruction levels and
 * their idle earnings. Nearly all of that state lives in the preference store under per-map keys,
 * while the loaded data assets supply limits, rates and rewards. Unlocking, resetting and loading
 * a map write the store first and then tell other systems through signals, the wallet, the scene
 * controller and UI requests. The data assets must be loaded before anything here looks up a map's
 * config.
 */
#include "foundation/MapManager.h"

#include <algorithm>
#include <cmath>

#include "data/DataLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/LoadedMap.h"
#include "foundation/SceneController.h"
#include "foundation/StoreKey.h"
#include "foundation/StoredDates.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"

engine::PreferenceStore& MapManager::Store() const {
    return world()->store();
}

namespace {
// An empty name leaves the output as it was. A failed load is logged and does not stop the
// start-up.
template <class T>
void LoadAsset(const engine::World* world, const std::string& name, T& out) {
    if (name.empty()) return;
    const std::string root = world ? world->options().assetRoot : std::string("assets");
    std::string error;
    if (!data::LoadNamedDataAsset(root, name, out, error)) engine::Log::Error(error);
}
}  // namespace

void MapManager::Fields(engine::FieldVisitor& v) {
    v("mapData", mapDataAsset);
    v("reconstructionGainData", reconstructionGainDataAsset);
    v("mapOrderItemData", mapOrderItemDataAsset);
    v("mapOrderItemDataDriveThru", mapOrderItemDataDriveThruAsset);
    v("taskCustomerData", taskCustomerData);
    v("outLineColorType", outLineColorType);
    v("MapUnlockMax", MapUnlockMax);
    v("noticeMap", noticeMap);
    v("mapTotalGroup", mapTotalGroup);
    v("ListIdNotifyNewMap", ListIdNotifyNewMap);
    v("checkMapTimeCount", checkMapTimeCount);
}

void MapManager::LoadDataAssets() {
    const engine::World* world = gameObject()->world();
    LoadAsset(world, mapDataAsset, mapData);
    LoadAsset(world, reconstructionGainDataAsset, reconstructionGainData);
    LoadAsset(world, mapOrderItemDataAsset, mapOrderItemData);
    LoadAsset(world, mapOrderItemDataDriveThruAsset, mapOrderItemDataDriveThru);
}

void MapManager::Awake() {
    context()->Provide(this);
    // Comes before the unlock check, because UnlockMap takes its rewards from mapData and
    // CalculateMapUnlockMap loops over it.
    LoadDataAssets();
    if (!CheckUnlockedMap(0))
        UnlockMap(0);  // the very first start: map 0 and its rewards
    else
        CalculateMapUnlockMap();
}

void MapManager::OnDestroy() {
    context()->Withdraw(this);
}

void MapManager::Update() {
    checkMapTimeCount -= world()->time().deltaTime;
    if (checkMapTimeCount <= 0) {
        // Restarts from the full period, so one very long frame causes a single check and not
        // several.
        checkMapTimeCount = kCheckMapPeriod;
        CheckNoticeMap();
    }
}

// Returns null for an index outside the map list; callers test for it. The pointer refers into
// mapData and is valid only while that list is unchanged.
const MapConfig* MapManager::Config(int IdMap) const {
    if (IdMap < 0 || IdMap >= static_cast<int>(mapData.mapConfigs.size())) return nullptr;
    return &mapData.mapConfigs[static_cast<size_t>(IdMap)];
}

const std::string& MapManager::TaskCustomerDataOf(int IdMap) const {
    const MapConfig* cfg = Config(IdMap);
    return cfg && !cfg->taskCustomerData.empty() ? cfg->taskCustomerData : taskCustomerData;
}

int MapManager::IdMapCurrent() const {
    return LoadedMapIndex(*context());
}

bool MapManager::CheckUnlockedMap(int IdMap) const {
    return Store().GetInt(StoreKey::UnlockMapId(IdMap), 0) == 1;
}

void MapManager::UnlockMap(int IdMap) {
    Store().SetInt(StoreKey::UnlockMapId(IdMap), 1);
    if (const MapConfig* cfg = Config(IdMap)) {
        if (!cfg->rewardUnlock.empty() && !Find<Wallet>())
            engine::Log::Error("MapManager: no ResourceManager awake to grant the unlock rewards of map ",
                               IdMap);
        for (const GeneralReward& r : cfg->rewardUnlock)
            if (auto* wallet = Find<Wallet>()) wallet->AddReward(r);
    }
    // Recomputed before the signal, so subscribers already read the new MapUnlockMax.
    CalculateMapUnlockMap();
    mapUnlocked.Emit(IdMap);
}

// Finds the highest unlocked index, not a count: with maps 0 and 2 unlocked the result is 2. With
// none unlocked it is 0.
void MapManager::CalculateMapUnlockMap() {
    MapUnlockMax = 0;
    for (int m = 0; m < static_cast<int>(mapData.mapConfigs.size()); ++m)
        if (CheckUnlockedMap(m)) MapUnlockMax = m;
}

int MapManager::GetCurrentFundingLevel(int IdMap) const {
    // Asked on every customer's order: the key texts are composed once per map.
    if (IdMap < 0) return Store().GetInt(StoreKey::CurrentFundingLevelMap(IdMap), 0);
    // Entry i holds the key of map i, so gaps are filled in order: asking for map 3 first composes
    // the keys of maps 0 to 3. Negative ids cannot index the list and are handled above.
    while (fundingLevelKeys_.size() <= static_cast<size_t>(IdMap))
        fundingLevelKeys_.push_back(
            StoreKey::CurrentFundingLevelMap(static_cast<int>(fundingLevelKeys_.size())));
    return Store().GetInt(fundingLevelKeys_[static_cast<size_t>(IdMap)], 0);
}

int MapManager::LevelReconstructGain(int IdMap) const {
    // The default -1 means no reconstruction yet, which makes level + 1 the index of the next
    // entry in the map's table.
    return Store().GetInt(StoreKey::LevelReconstructionGain(IdMap), -1);
}

const ReconstructionGainMapConfig* MapManager::ReconstructConfig(int IdMap) const {
    if (IdMap < 0 || IdMap >= static_cast<int>(reconstructionGainData.data.size())) return nullptr;
    return &reconstructionGainData.data[static_cast<size_t>(IdMap)];
}

int MapManager::ReconstructLevelCount(int IdMap) const {
    const ReconstructionGainMapConfig* c = ReconstructConfig(IdMap);
    return c ? static_cast<int>(c->data.size()) : 0;
}

int MapManager::GetReconstructGainLevelMax(int IdMap) const {
    const ReconstructionGainMapConfig* c = ReconstructConfig(IdMap);
    if (!c) return 0;
    const int level = LevelReconstructGain(IdMap);
    // Before the first reconstruction the limit comes from the map's own config; afterwards it
    // comes from the entry of the level reached. A stored level past the table uses the last
    // entry: level 5 with three entries reads index 2.
    if (level < 0 || c->data.empty()) return c->levelMaxCanUp;
    const size_t i = static_cast<size_t>(std::min(level, static_cast<int>(c->data.size()) - 1));
    return c->data[i].levelMaxCanUp;
}

bool MapManager::CheckMaxReconstructGainLevel(int IdMap) const {
    return LevelReconstructGain(IdMap) >= ReconstructLevelCount(IdMap) - 1;
}

bool MapManager::CheckCanReconstructGain(int IdMap) const {
    const auto& req = reconstructionGainData.requireUnlockReconstruct;
    // One requirement shared by all maps: the funding level of map req[0] must have reached
    // req[1], whichever map is asked about.
    if (GetCurrentFundingLevel(req[0]) < req[1]) return false;
    const int level = LevelReconstructGain(IdMap);
    // Also covers a map without a config: its count is 0, so the default level -1 is not below -1
    // and the null config is never dereferenced on the next line.
    if (level >= ReconstructLevelCount(IdMap) - 1) return false;
    const ReconstructionGainConfig& next = ReconstructConfig(IdMap)->data[static_cast<size_t>(level + 1)];
    return GetCurrentFundingLevel(IdMap) >= next.levelRequire;
}

void MapManager::ReconstructGain(int IdMap) {
    const int count = ReconstructLevelCount(IdMap);
    if (count == 0) return;
    // Moves one level up and stays at the last: with three entries, -1 becomes 0 and 2 stays 2. At
    // the last level the call still grants that level's rewards again.
    const int level = std::clamp(LevelReconstructGain(IdMap) + 1, 0, count - 1);
    Store().SetInt(StoreKey::LevelReconstructionGain(IdMap), level);
    const ReconstructionGainConfig& cfg = ReconstructConfig(IdMap)->data[static_cast<size_t>(level)];
    if (Wallet* rm = Find<Wallet>()) {
        rm->AddReward(cfg.rewardGem);
        rm->AddReward(cfg.rewardTalentToken);
        rm->AddReward(cfg.rewardMoney);
    }
}

float MapManager::IncomeReconstructGain() const {
    // Between maps the stored current map stands in for the loaded one, so the bonus can still be
    // read.
    const int map = LoadedMapIndex(*context(), Store().GetInt(StoreKey::MapCurrent, 0));
    const int level = LevelReconstructGain(map);
    const ReconstructionGainMapConfig* c = ReconstructConfig(map);
    if (level < 0 || !c || level >= static_cast<int>(c->data.size())) return 0;
    return c->data[static_cast<size_t>(level)].bonusIncome;
}

bool MapManager::CanUnlockMap(int IdMap) const {
    const MapConfig* cfg = Config(IdMap);
    return cfg && cfg->CanUnlockMap([this](int m) { return GetCurrentFundingLevel(m); });
}

// Clears the map's building progress, then raises its reconstruction level. It does not check
// CheckCanReconstructGain, so that is up to the caller. A map without an entry in mapTotalGroup
// has no groups to clear, but the rest still runs.
void MapManager::ResetMap(int m) {
    const int groups =
        m >= 0 && m < static_cast<int>(mapTotalGroup.size()) ? mapTotalGroup[static_cast<size_t>(m)] : 0;
    for (int g = 0; g < groups; ++g) {
        Store().SetBool(StoreKey::RevealZone(m, g), false);
        Store().SetInt(StoreKey::IndexUpgradeOfGroup(g, m), 0);
        Store().SetString(StoreKey::GroupCurrentIndex(m, g), "/");
    }
    Store().SetBool(StoreKey::HaveUnlockedAKitchenMap(m), false);
    Store().SetInt(StoreKey::CurrentFundingAmount(m), 0);
    mapReset.Emit(m);
    ReconstructGain(m);
    // Only the map on screen needs its scene reloaded; for another map the stored values are
    // enough.
    if (Find<LoadedMap>() && Find<LoadedMap>()->CurrentMap() == m && Find<SceneController>())
        Find<SceneController>()->ReloadScene();
    for (const engine::EnumName& n : engine::EnumNames<BotBuffType>::values) {
        const std::string key = StoreKey::BotBuff(m, static_cast<BotBuffType>(n.value));
        // Buffs that were never stored are skipped, so a reset adds no new keys.
        if (Store().HasKey(key)) Store().SetInt(key, 0);
    }
}

void MapManager::HandleIdleEarningMap(int IdMap) {
    const MapConfig* cfg = Config(IdMap);
    if (!cfg) return;
    if (GetCurrentFundingLevel(IdMap) < cfg->LevelRequireUnlockIdleEarning) return;
    // Runs once per map. Repeating it would move the claim date to now and wipe out the earnings
    // gathered since.
    if (Store().GetInt(StoreKey::UnlockIdleEarningMap(IdMap), 0) == 1) return;
    Store().SetInt(StoreKey::UnlockIdleEarningMap(IdMap), 1);
    StoredDates::SaveDate(*world(), StoreKey::LastTimeClaimMoneyMapId(IdMap), world()->clock().Now());
}

int MapManager::StoredIncomeLevel(int IdMap) const {
    return Store().GetInt(StoreKey::IncomeLevelMapId(IdMap), 0);
}

double MapManager::HoursSinceClaim(int IdMap, engine::DateTime* claimOut) const {
    engine::DateTime claim;
    StoredDates::TryGetPastDate(*world(), StoreKey::LastTimeClaimMoneyMapId(IdMap), claim);
    if (claimOut) *claimOut = claim;
    const double seconds = static_cast<double>(world()->clock().Now() - claim);
    // A claim date later than the clock counts as zero hours, so earnings never go negative.
    return std::max(0.0, seconds / 3600.0);
}

namespace {
// Reads an income table entry; a level outside the table counts as its nearest end.
int LevelValue(const std::vector<int>& table, int level) {
    if (table.empty()) return 0;
    return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}
int Truncated(double v) {
    // Limited to the int range before the cast, since converting a larger double to int is
    // undefined.
    return static_cast<int>(std::clamp(std::trunc(v), 0.0, 2147483647.0));
}
}  // namespace

int MapManager::GetMaxStorage(int IdMap) const {
    const MapConfig* cfg = Config(IdMap);
    return cfg ? std::max(0, LevelValue(cfg->maxStorageLevel, StoredIncomeLevel(IdMap))) : 0;
}

int MapManager::GetMoneyIdleUncapped(int IdMap) const {
    const MapConfig* cfg = Config(IdMap);
    if (!cfg) return 0;
    const int rate = LevelValue(cfg->incomeLevel, StoredIncomeLevel(IdMap));
    return Truncated(HoursSinceClaim(IdMap, nullptr) * rate);
}

// Besides returning the amount, refreshes incomeLevelMap, lastTimeClaim and money for this map, so
// those fields describe the map asked about last. Earnings of 250 with storage for 200 give 200.
int MapManager::GetMoneyIdle(int IdMap) {
    const MapConfig* cfg = Config(IdMap);
    incomeLevelMap = StoredIncomeLevel(IdMap);
    const double hours = HoursSinceClaim(IdMap, &lastTimeClaim);
    if (!cfg) return money = 0;
    const int rate = LevelValue(cfg->incomeLevel, incomeLevelMap);
    money = std::min(Truncated(hours * rate), GetMaxStorage(IdMap));
    return money;
}

void MapManager::CheckNoticeMap() {
    bool full = false;
    // Stops at the first full map, because one is enough to show the notice. Maps below their idle
    // earning level are passed over.
    for (int m = 0; m < static_cast<int>(mapData.mapConfigs.size()) && !full; ++m) {
        const MapConfig& cfg = mapData.mapConfigs[static_cast<size_t>(m)];
        if (GetCurrentFundingLevel(m) < cfg.LevelRequireUnlockIdleEarning) continue;
        full = GetMoneyIdleUncapped(m) >= LevelValue(cfg.maxStorageLevel, StoredIncomeLevel(m));
    }
    if (noticeMap) noticeMap->SetActive(full);
}

void MapManager::LoadMap(int IdMap) {
    const MapConfig* cfg = Config(IdMap);
    if (!cfg) {
        engine::Log::Error("MapManager: no map ", IdMap, " in the map list");
        return;
    }
    // An unknown map has already returned, so the stored current map stays valid. It is written
    // before mapLeaving, whose subscribers therefore read the new map from the store; the signal
    // also carries the destination's id, not that of the map being left.
    Store().SetInt(StoreKey::MapCurrent, IdMap);
    mapLeaving.Emit(IdMap);
    if (auto* sceneController = Find<SceneController>()) sceneController->LoadMap(cfg->nameScreenMap);
    if (UiRequests* ui = Find<UiRequests>()) ui->ClosePopup(PopupId::InGame);

    const std::string firstGo = StoreKey::FirstGoMap(IdMap);
    if (Store().GetInt(firstGo, 0) == 1) return;
    // Marked before the signal, so a subscriber that calls LoadMap again for this map does not
    // cause a second first visit.
    Store().SetInt(firstGo, 1);
    mapFirstVisited.Emit(IdMap, *cfg);
}
