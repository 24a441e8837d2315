#include "progression/MapController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "bots/TaskGroupController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "player/CleanBot.h"
#include "player/PlayerStatManager.h"
#include "progression/FundingDisplay.h"
#include "stations/Station.h"

namespace {

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Current();
}

}  // namespace

void MapController::Fields(engine::FieldVisitor& v) {
    v("baseMoneyPerPack", baseMoneyPerPack);
    v("calculatorData", calculatorData);
    v("cleanBotRechargeDock", cleanBotRechargeDock);
    v("manualClean", manualClean);
    v("GroupLocationUpgrade", GroupLocationUpgrade);
    v("fundingRevealGroup", fundingRevealGroup);
    v("NextMapUnlocker", NextMapUnlocker);
    v("baseTip", baseTip);
    v("currentMap", currentMap);
    v("freeVariantFundingLevel", freeVariantFundingLevel);
    v("nonFreeVariantFundingLevel", nonFreeVariantFundingLevel);
    v("ratePercent", ratePercent);
    v("fundingData", fundingData);
    v("shipperData", shipperData);
    v("UpgradeDescription", UpgradeDescription);
    v("IconUpgrade", IconUpgrade);
}

// ---- lifecycle

void MapController::Awake() {
    if (!context()->Get<MapController>()) {
        context()->Provide(this);
        context()->Provide<LoadedMap>(this);
    }
    if (!context()->Get<MapEconomy>()) context()->Provide<MapEconomy>(this);
    ListenToSlots();
    if ((stats_ = Find<PlayerStatManager>())) {
        MapController* self = this;
        cleanBotConnection_ = stats_->cleanBotUnlockedNow.Connect([self] { self->UnlockCleanBot(); });
    }
    WatchBaseScene();
}

void MapController::WatchBaseScene() {
    if (context()->Get<MapController>() != this) return;
    if (Wallet* wallet = Find<Wallet>(); wallet && !moneyWatch_.connected())
        moneyWatch_.Connect(*context(), *wallet, wallet->moneyChanged,
                            [this](const BalanceChange&) { CheckCompassNotice(); });
    if (MapManager* maps = Find<MapManager>(); maps && !mapResetWatch_.connected())
        mapResetWatch_.Connect(*context(), *maps, maps->mapReset, [this](int) { ReloadLevelText(); });
}

void MapController::OnDestroy() {
    if (stats_ && Find<PlayerStatManager>() == stats_) stats_->cleanBotUnlockedNow.Disconnect(cleanBotConnection_);
    context()->Withdraw<MapEconomy>(this);
    context()->Withdraw(this);
    context()->Withdraw<LoadedMap>(this);
    *alive_ = false;
}

void MapController::ListenToSlots() {
    MapController* self = this;
    // Points are stored before the variant is chosen, so quitting during the choice loses nothing.
    slotPaid.Connect([self](Station*) { self->PreSaveFunding(); });
    levelBought.Connect([self](Station* location) { self->GetBuffForLocation(location); });
    variantChosen.Connect([self](engine::Transform* from, bool special) {
        self->IncreaseFundingAmount(self->VariantFundingPoints(special), from, true);
    });
    slotPaidInto.Connect([self](Station* location) { self->HandleShowUpgradeLocationSuggest(location); });
    slotFinished.Connect([self](Station*, bool free) { self->freeUpgrade = free; });
    zoneOffered.Connect([self](Station* location) { self->currentUpgradableLocation.push_back(location); });
}

void MapController::Start() {
    WatchBaseScene();
    UnlockCleanBot();
    if (TaskGroupController* tasks = Find<TaskGroupController>()) tasks->InitAllLocation();
    LoadFundingTableAsset();
    if (TaskGroupController* tasks = Find<TaskGroupController>())
        for (StationRegistry* area : tasks->locationManagerLists)
            if (area) area->AssignIds();
    currentIndexGroup.assign(GroupLocationUpgrade.size(), 0);
    for (size_t g = 0; g < currentIndexGroup.size(); ++g) {
        // A damaged save must not point outside the group: 0 ... step count (finished).
        const int steps = static_cast<int>(GroupLocationUpgrade[g].locationsGroup.size());
        const int stored = Store().GetInt(StoreKey::IndexUpgradeOfGroup(static_cast<int>(g), currentMap), 0);
        currentIndexGroup[g] = std::clamp(stored, 0, steps);
    }
    currentFundingAmount = std::max(0, Store().GetInt(StoreKey::CurrentFundingAmount(currentMap), 0));
    currentFundingLevel = std::max(0, Store().GetInt(StoreKey::CurrentFundingLevelMap(currentMap), 0));
    ShowLevelText();
    if (FundingDisplay* display = Display()) display->SetBar(currentFundingAmount, RequiredFor(currentFundingLevel));
    if (AtReconstructionCap()) SetBarMax();
    StartSequence(CheckUpgradeNextFrame());
    CheckNotice();
}

engine::Sequence MapController::CheckUpgradeNextFrame() {
    co_await engine::NextFrame();
    CheckUpgradeForLocation();
}

// ---- funding table

bool MapController::LoadFundingTable(std::string_view text, const std::string& sourceName) {
    const FundingTableResult table = ParseFundingTable(text);
    for (const FundingTableProblem& p : table.problems)
        engine::Log::Error(sourceName, ":", p.line, ": ", p.message, " (funding table row skipped)");
    fundingRequired = table.required;
    return table.ok();
}

void MapController::LoadFundingTableAsset() {
    const engine::World* world = gameObject()->world();
    const std::string root = world ? world->options().assetRoot : std::string("assets");
    const std::string path = root + "/data/" + kFundingTableAsset + ".csv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Scene data (or a test) may have filled the table already; a map with nothing to build needs none.
        const bool needsTable = !GroupLocationUpgrade.empty() || !fundingRevealGroup.empty();
        if (fundingRequired.empty() && needsTable)
            engine::Log::Warning(path, ": funding table not found; this map's funding level cannot rise");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadFundingTable(text.str(), path);
}

int MapController::RequiredFor(int level) const {
    if (fundingRequired.empty()) return 0;
    if (level < 0) level = 0;
    if (level >= static_cast<int>(fundingRequired.size())) return fundingRequired.back();
    return fundingRequired[static_cast<size_t>(level)];
}

bool MapController::PastTable() const {
    return currentFundingLevel >= static_cast<int>(fundingRequired.size());
}

bool MapController::AtReconstructionCap() const {
    const MapManager* maps = Find<MapManager>();
    if (!maps || maps->CheckMaxReconstructGainLevel(currentMap)) return false;
    return currentFundingLevel >= maps->GetReconstructGainLevelMax(currentMap);
}

// ---- prices

int MapController::GetPrice(float multiply, int group, int node) const {
    return PriceAt(multiply, group, node, 0);
}

int MapController::PriceAt(float multiply, int group, int node, int depth) const {
    if (group < 0 || group >= static_cast<int>(GroupLocationUpgrade.size()) ||
        depth > static_cast<int>(GroupLocationUpgrade.size()))
        return static_cast<int>(
            std::trunc(static_cast<double>(calculatorData.CalculateCost(node)) * multiply));
    const locationListQueue& G = GroupLocationUpgrade[static_cast<size_t>(group)];
    long long base = 0;
    if (G.keyUnlockGroup > 0 || G.keyUnlockNode > 0) {
        base = PriceAt(multiply, G.keyUnlockGroup, G.keyUnlockNode, depth + 1);
        node += G.keyUnlockNode;
    }
    const double own = std::trunc(static_cast<double>(calculatorData.CalculateCost(node)) * multiply);
    return static_cast<int>(std::clamp(static_cast<double>(base) + own, 0.0, static_cast<double>(INT_MAX)));
}

int MapController::GetPriceOfExpandingZone(int index) const {
    if (index <= 0 || index >= static_cast<int>(GroupLocationUpgrade.size())) return GetPrice(1, 0, 6);
    const locationListQueue& G = GroupLocationUpgrade[static_cast<size_t>(index)];
    return GetPrice(1, G.keyUnlockGroup, G.keyUnlockNode);
}

int MapController::ZoneFundingLevel(int zone) const {
    if (zone < 0 || zone >= static_cast<int>(fundingRevealGroup.size())) return -1;
    return fundingRevealGroup[static_cast<size_t>(zone)].fundingLevelUnlock;
}

int MapController::GetPriceOfUnlockZone() const {
    return static_cast<int>(std::trunc(std::pow(2.0, currentMap) * 25000.0));
}

// ---- sizes stations ask for

int MapController::GetMoneyPackCount(int money) const {
    if (baseMoneyPerPack <= 0) return 0;
    return static_cast<int>(std::nearbyint(static_cast<double>(money) / baseMoneyPerPack));
}

int MapController::GetTips(const engine::Component*) const {
    return static_cast<int>(std::nearbyint(baseTip));
}

const ShipperFundingData* MapController::GetCurrentShipperData() const {
    const auto& rows = shipperData.shipperFundingData;
    for (const ShipperFundingData& row : rows)
        if (row.fundingLevel >= currentFundingLevel) return &row;
    return rows.empty() ? nullptr : &rows.back();
}

// ---- clean bot

void MapController::UnlockCleanBot() {
    if (!cleanBotRechargeDock) return;
    engine::Transform* parent = cleanBotRechargeDock->transform().parent();
    engine::Object* shown = parent ? parent->gameObject() : cleanBotRechargeDock->gameObject();
    shown->SetActive(Find<PlayerStatManager>() && Find<PlayerStatManager>()->cleanBotUnlocked);
}

// ---- guarded callbacks (the HUD and its effects outlive a map scene)

UpgradeSlots& MapController::Slots() const {
    if (UpgradeSlots* provided = Find<UpgradeSlots>()) return *provided;
    return *stationSlots_;
}

engine::Action MapController::Guarded(void (MapController::*fn)()) {
    MapController* self = this;
    return [self, alive = alive_, fn] {
        if (*alive) (self->*fn)();
    };
}

FundingDisplay* MapController::Display() const {
    return Find<FundingDisplay>();
}
