#pragma once
// A map's funding progression: the points a bought variant brings, the level
// they raise by the funding table, the pre-save that keeps points through a
// quit, and the bar animation shown through the session's FundingDisplay.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Function.h"
#include "engine/core/Sequence.h"

class FundingDisplay;
class MapController;

namespace engine {
class Transform;
}

class FundingProgress {
  public:
    static constexpr const char* kFundingTableAsset = "FundingRequire";

    explicit FundingProgress(MapController& map) : map_(map) {}

    int freeVariantFundingLevel = 0;            // points a normal variant brings
    int nonFreeVariantFundingLevel = 0;         // points the special variant brings
    std::string fundingIconSprite = "funding";  // what flies to the bar when points are gained
    std::vector<int> fundingRequired;           // points each level needs
    int currentFundingLevel = 0;
    int currentFundingAmount = 0;
    int prevAmount = 0;
    bool LevelUp = false;  // the last points raised the level

    // Start-up: the table asset (`<assetRoot>/data/FundingRequire.csv`), then the stored level and
    // points, shown on the bar.
    void LoadTableAsset();
    void LoadStored();
    // The funding table text (header line first); problems go to the log with the asset's name.
    bool LoadFundingTable(std::string_view text, const std::string& sourceName);

    void IncreaseFundingAmount(int amount, engine::Transform* placeSpawn, bool anim);
    void PreSaveFunding();
    void ReloadLevelText();
    void SetBarMax();

    int RequiredFor(int level) const;
    bool PastTable() const;
    // Funding the level has reached the reconstruction cap and still can be reconstructed.
    bool AtReconstructionCap() const;

  private:
    engine::Sequence UpgradeNoVariantLater();
    engine::Sequence BarAnimation(bool levelUp, bool pastTable);
    void OnLevelUpFillEnded();
    void OnPlainFillEnded();
    void RaiseLevel();
    void ShowLevelText();
    FundingDisplay* Display() const;
    // Runs `fn` later only if the map still exists (the HUD and its effects outlive a map scene).
    engine::Action Guarded(void (FundingProgress::*fn)());

    MapController& map_;
};
