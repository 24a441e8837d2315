#pragma once
// The funding progression of the loaded map: which station slots are on offer,
// what they cost, how funding points raise the map's level, the notice dots,
// the compass, and the pile and tip sizes stations ask for.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/UpgradeCostPreset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Sequence.h"
#include "foundation/ContextConnection.h"
#include "foundation/LoadedMap.h"
#include "foundation/MapManager.h"
#include "foundation/Wallet.h"
#include "progression/FundingTable.h"
#include "progression/ProgressionData.h"
#include "progression/UpgradeSlots.h"
#include "stations/MapEconomy.h"

class CleanBotRechargeDock;
class CleanableFloor;
class FundingDisplay;
class PlayerStatManager;
class Station;

namespace engine {
class Transform;
class Object;
}  // namespace engine

// The numbers between slashes of a stored step list ("/0/2/"); other pieces are skipped.
std::vector<int> ParseStepList(std::string_view text);

class MapController : public engine::Component, public MapEconomy {
    SS_COMPONENT(MapController)
  public:
    static constexpr const char* kFundingTableAsset = "FundingRequire";

    int baseMoneyPerPack = 100;
    UpgradeCostPreset calculatorData;
    CleanableFloor* cleanableFloor = nullptr;  // set by the cleaning subsystem
    CleanBotRechargeDock* cleanBotRechargeDock = nullptr;
    engine::Object* manualClean = nullptr;
    std::vector<locationListQueue> GroupLocationUpgrade;
    std::vector<FundingLevelRevealLocation> fundingRevealGroup;
    FundingLevelRevealLocation NextMapUnlocker;
    float baseTip = 1;
    std::vector<int> currentIndexGroup;
    int currentMap = 0;
    int freeVariantFundingLevel = 0;
    int nonFreeVariantFundingLevel = 0;
    float ratePercent = 0.1f;
    BpData fundingData;
    ShipperData shipperData;
    std::vector<Station*> currentUpgradableLocation;
    int countToUpgrade = 0;
    bool freeUpgrade = false;
    std::vector<std::string> UpgradeDescription;
    std::vector<std::string> IconUpgrade;       // sprite names
    std::string fundingIconSprite = "funding";  // what flies to the bar when points are gained
    std::vector<int> fundingRequired;
    int currentFundingLevel = 0;
    int currentFundingAmount = 0;
    int prevAmount = 0;
    bool LevelUp = false;
    Station* machine = nullptr;
    Station* locationUpgradeSuggest = nullptr;


    void Fields(engine::FieldVisitor& v) override;

    // What stations read (MapEconomy).
    int CurrentMap() const override { return currentMap; }
    int FundingLevel() const override { return currentFundingLevel; }
    int GetPrice(float multiply, int group, int node) const override;
    int GetPriceOfExpandingZone(int index) const override;
    int GetPriceOfUnlockZone() const override;
    int ZoneFundingLevel(int zone) const override;
    int NextMapFundingLevel() const override { return NextMapUnlocker.fundingLevelUnlock; }
    float RatePercent() const override { return ratePercent; }
    int VariantFundingPoints(bool special) const override {
        return special ? nonFreeVariantFundingLevel : freeVariantFundingLevel;
    }

    // Offers.
    void CheckUpgradeForLocation();
    void GetBuffForLocation(Station* location);
    void GetNextUpgrade(bool levelUp);
    void UpgradeNoVariant();
    void CheckUpgradeOfNextMap(bool isFree, bool newBootGame);
    void ReCheckExpansion(Station* a);
    void UnlockCleanBot();

    // Funding.
    void IncreaseFundingAmount(int amount, engine::Transform* placeSpawn, bool anim);
    void PreSaveFunding();
    // The funding table text (header line first); problems go to the log with the asset's name.
    bool LoadFundingTable(std::string_view text, const std::string& sourceName);

    // Sizes stations ask for.
    int GetMoneyPackCount(int money) const override;
    int GetTips(const engine::Component* bonusSource) const override;
    const ShipperFundingData* GetCurrentShipperData() const;

    // Notices, compass, HUD.
    void CheckNotice();
    void CheckCompassNotice();
    void FocusCameraUpgradeSection();
    void HandleShowUpgradeLocationSuggest(Station* location);
    void ReloadLevelText();
    void SetBarMax();

    void UpgradeFull(bool prestigeVariant);

    // Whether offers may be made for group g (group 0 always; group g once zone g is bought).
    bool IsGroupOpen(int g) const;
    bool IsZoneBought(int j) const;
    // The stored list of finished station indices of the current step of group g.
    std::vector<int> StepDoneList(int g) const;
    // Funding the level has reached the reconstruction cap and still can be reconstructed.
    bool AtReconstructionCap() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ListenToSlots();
    engine::Sequence CheckUpgradeNextFrame();
    engine::Sequence UpgradeNoVariantLater();
    engine::Sequence BarAnimation(bool levelUp, bool pastTable);
    void OnLevelUpFillEnded();
    void OnPlainFillEnded();
    void RaiseLevel();
    int PriceAt(float multiply, int group, int node, int depth) const;
    int StepCount(int g) const;
    const std::vector<Station*>& StepStations(int g, int c) const;
    void OfferStep(int g, int c, bool free, bool queueCamera);
    void StoreStep(int g, int c);
    void EnsureGroupIndices();
    int RequiredFor(int level) const;
    bool PastTable() const;
    void LoadFundingTableAsset();
    bool AnyPassRewardUnclaimed() const;
    bool CanAfford(Station& station) const;
    void RefreshBuildNotice();
    void ShowLevelText();
    void StoreVariant(Station& station, int variant);
    void HideBuildTutorial(int upgradeIndex);
    FundingDisplay* Display() const;
    // Runs `fn` later only if this controller still exists.
    engine::Action Guarded(void (MapController::*fn)());

    PlayerStatManager* stats_ = nullptr;  // the session's, outliving this map
    engine::Signal<>::Connection cleanBotConnection_ = 0;
    // Cleared when the controller goes, so a late callback can tell it is stale.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The slots this controller drives: the session's stand-in when it has one, else the stations' own.
    UpgradeSlots& Slots() const;
    std::unique_ptr<UpgradeSlots> stationSlots_ = UpgradeSlots::ForStations();
    ContextConnection<Wallet, const BalanceChange&> moneyWatch_;  // the build notice follows the money
    ContextConnection<MapManager, int> mapResetWatch_;           // a reset map's level text reloads
    void WatchBaseScene();
};
