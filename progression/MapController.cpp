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
#include "stations/Station.h"
#include "ui/UIController.h"

engine::PreferenceStore& MapController::Store() const {
    return world()->store();
}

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
    if (!Instance) {
        Instance = this;
        ++instanceSerial_;
    }
}

void MapController::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        ++instanceSerial_;
    }
}

void MapController::Start() {
    UnlockCleanBot();
    if (TaskGroupController* tasks = TaskGroupController::Instance) tasks->InitAllLocation();
    LoadFundingTableAsset();
    if (TaskGroupController* tasks = TaskGroupController::Instance)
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
    if (FillBarWithTextIncrement* bar = FundingBar())
        bar->SetRaw(currentFundingAmount, RequiredFor(currentFundingLevel));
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
    const MapManager* maps = MapManager::instance;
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
    ++unlockCleanBotCalls;
    if (!cleanBotRechargeDock) return;
    engine::Transform* parent = cleanBotRechargeDock->transform().parent();
    engine::Object* shown = parent ? parent->gameObject() : cleanBotRechargeDock->gameObject();
    shown->SetActive(PlayerStatManager::Instance && PlayerStatManager::Instance->cleanBotUnlocked);
}

// ---- guarded callbacks (the HUD and its effects outlive a map scene)

engine::Action MapController::Guarded(void (MapController::*fn)()) {
    const int serial = instanceSerial_;
    MapController* self = this;
    return [self, serial, fn] {
        if (Instance == self && instanceSerial_ == serial) (self->*fn)();
    };
}

FillBarWithTextIncrement* MapController::FundingBar() const {
    return UIController::Instance ? UIController::Instance->fundingText : nullptr;
}
