#pragma once
// The funding progression of the loaded map: which station slots are on offer,
// what they cost, how funding points raise the map's level, the notice dots,
// the compass, and the pile and tip sizes stations ask for.
#include <string>
#include <string_view>
#include <vector>

#include "data/UpgradeCostPreset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Sequence.h"
#include "engine/store/PreferenceStore.h"
#include "progression/FundingTable.h"
#include "progression/ProgressionData.h"

class CleanBotRechargeDock;
class CleanableFloor;
class FillBarWithTextIncrement;
class Station;

namespace engine {
class Transform;
class Object;
}  // namespace engine

// The numbers between slashes of a stored step list ("/0/2/"); other pieces are skipped.
std::vector<int> ParseStepList(std::string_view text);

class MapController : public engine::Component {
    SS_COMPONENT(MapController)
  public:
    static inline MapController* Instance = nullptr;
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

    // Counters other subsystems' tests read to see that a refresh was asked for.
    int checkCompassNoticeCalls = 0;
    int reloadLevelTextCalls = 0;
    int unlockCleanBotCalls = 0;
    int focusUpgradeSectionCalls = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Prices.
    int GetPrice(float multiply, int group, int node) const;
    int GetPriceOfExpandingZone(int index) const;
    int GetPriceOfUnlockZone() const;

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
    int GetMoneyPackCount(int money) const;
    int GetTips(const engine::Component* bonusSource) const;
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
    // The saved game of this object's world.
    engine::PreferenceStore& Store() const;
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
    FillBarWithTextIncrement* FundingBar() const;
    // Runs `fn` later only if this controller is still the running one.
    engine::Action Guarded(void (MapController::*fn)());

    // Changes whenever the running controller changes, so a late callback can tell it is stale.
    static inline int instanceSerial_ = 0;
};
