#pragma once
// Which build slots of a map are on offer: the upgrade groups' current steps,
// the expansion zones and the next map's slot; rebuilt from the store at start,
// moved on when a slot is bought, and every so many offers made free.
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"

class MapController;
class Station;
class UpgradeSlots;

// The numbers between slashes of a stored step list ("/0/2/"); other pieces are skipped.
std::vector<int> ParseStepList(std::string_view text);

class UpgradeOffers {
  public:
    explicit UpgradeOffers(MapController& map) : map_(map) {}

    std::vector<int> currentIndexGroup;               // the current step of each group
    std::vector<Station*> currentUpgradableLocation;  // what is on offer now
    int countToUpgrade = 0;                           // paid offers since the last free one
    bool freeUpgrade = false;                         // the last slot finished through the free offer

    // Reads the stored steps of every group (start-up).
    void LoadStoredSteps();
    // The start-up rebuild: bought levels applied again, the current steps offered.
    void CheckUpgradeForLocation();
    engine::Sequence CheckUpgradeNextFrame();
    // A slot's level was bought: the step list, a zone or the next map records it.
    void GetBuffForLocation(Station* location);
    // The next offers after a purchase; `levelUp` tours the zones the new level opened.
    void GetNextUpgrade(bool levelUp);
    void UpgradeNoVariant();
    void CheckUpgradeOfNextMap(bool isFree, bool newBootGame);
    void ReCheckExpansion(Station* a);
    // Marks every step of the map bought, in the normal or the special variant, and reloads it.
    void UpgradeFull(bool prestigeVariant);

    // Whether offers may be made for group g (group 0 always; group g once zone g is bought).
    bool IsGroupOpen(int g) const;
    bool IsZoneBought(int j) const;
    // The stored list of finished station indices of the current step of group g.
    std::vector<int> StepDoneList(int g) const;

  private:
    int StepCount(int g) const;
    const std::vector<Station*>& StepStations(int g, int c) const;
    void OfferStep(int g, int c, bool free, bool queueCamera);
    void StoreStep(int g, int c);
    void EnsureGroupIndices();
    void StoreVariant(Station& station, int variant);
    // Offers one station of a step and tells the tutorial where its build spot is.
    void PrepareSpot(Station& station, int g, int c, int k, bool free);
    void HideBuildTutorial(const Station& location);

    MapController& map_;
};
