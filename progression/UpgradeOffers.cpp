/*
 * Works out which build slots of a map are on offer and records progress in the store. Progress
 * has three parts: a current step index per group, a slash-separated list of stations finished
 * within that step, and a bought flag per zone. At start LoadStoredSteps must run before
 * CheckUpgradeForLocation, which would otherwise treat each group as being at step 0. After a
 * purchase GetBuffForLocation writes the record and GetNextUpgrade reads it back to choose the
 * next offers, so calling them the other way round would offer the bought station again.
 */
#include "progression/UpgradeOffers.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "progression/UpgradeSlots.h"
#include "services/AnalyticsManager.h"
#include "services/GameTuning.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/Station.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Splits on slashes and keeps only pieces that are whole integers. "/0/2/" gives the pieces "",
// "0", "2" and "", so the result is 0 and 2. The loop runs while start is at most the size, so a
// last number without a closing slash is still read.
std::vector<int> ParseStepList(std::string_view text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end pointer check rejects pieces such as "2x", where only the front is a number; a
        // number too big for int fails through ec. Both are dropped and the rest of the list still
        // counts.
        if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) out.push_back(value);
        start = end + 1;
    }
    return out;
}

bool UpgradeOffers::IsZoneBought(int j) const {
    return map_.Store().GetBool(StoreKey::RevealZone(map_.currentMap, j));
}

// Group g shares its number with the zone that opens it, so zone 0 opens no group: group 0 is open
// from the start.
bool UpgradeOffers::IsGroupOpen(int g) const {
    return g == 0 || IsZoneBought(g);
}

std::vector<int> UpgradeOffers::StepDoneList(int g) const {
    return ParseStepList(map_.Store().GetString(StoreKey::GroupCurrentIndex(map_.currentMap, g), "/"));
}

// Group and step numbers come from the save and from slots' data: one outside
// the map's groups reads as an empty group, never as memory past its end.
int UpgradeOffers::StepCount(int g) const {
    if (g < 0 || g >= static_cast<int>(map_.GroupLocationUpgrade.size())) return 0;
    return static_cast<int>(map_.GroupLocationUpgrade[static_cast<size_t>(g)].locationsGroup.size());
}

// The reference points into the map's own group data, or to a shared empty list for a bad group or
// step, so callers can loop without checking. Entries may be null and must be skipped without
// renumbering, because the store saves a station's position in this list.
const std::vector<Station*>& UpgradeOffers::StepStations(int g, int c) const {
    static const std::vector<Station*> kNone;
    if (c < 0 || c >= StepCount(g)) return kNone;
    const locationListQueue& group = map_.GroupLocationUpgrade[static_cast<size_t>(g)];
    return group.locationsGroup[static_cast<size_t>(c)].locations;
}

// Moves a group to step c in memory and in the store, and empties the finished list. The list
// holds bare positions, so without the reset position 0 of the old step would count as position 0
// of the new one.
void UpgradeOffers::StoreStep(int g, int c) {
    EnsureGroupIndices();
    if (g < 0 || g >= static_cast<int>(currentIndexGroup.size())) return;
    currentIndexGroup[static_cast<size_t>(g)] = c;
    map_.Store().SetInt(StoreKey::IndexUpgradeOfGroup(g, map_.currentMap), c);
    map_.Store().SetString(StoreKey::GroupCurrentIndex(map_.currentMap, g), "/");
}

void UpgradeOffers::OfferStep(int g, int c, bool free, bool queueCamera) {
    UpgradeSlots& slots = map_.Slots();
    const std::vector<Station*>& step = StepStations(g, c);
    for (size_t k = 0; k < step.size(); ++k) {
        if (!step[k]) continue;
        currentUpgradableLocation.push_back(step[k]);
        slots.PrepareUpgradeSpot(*step[k], g, c, static_cast<int>(k), free);
        if (queueCamera) slots.MoveCamera(*step[k]);
    }
}

// Only grows the list and never reads the store: added groups start at step 0, and indices already
// loaded are kept.
void UpgradeOffers::EnsureGroupIndices() {
    if (currentIndexGroup.size() < map_.GroupLocationUpgrade.size())
        currentIndexGroup.resize(map_.GroupLocationUpgrade.size(), 0);
}

void UpgradeOffers::LoadStoredSteps() {
    currentIndexGroup.assign(map_.GroupLocationUpgrade.size(), 0);
    for (size_t g = 0; g < currentIndexGroup.size(); ++g) {
        // A damaged save must not point outside the group: 0 ... step count (finished).
        const int steps = StepCount(static_cast<int>(g));
        const int stored =
            map_.Store().GetInt(StoreKey::IndexUpgradeOfGroup(static_cast<int>(g), map_.currentMap), 0);
        currentIndexGroup[g] = std::clamp(stored, 0, steps);
    }
}

// The body resumes a frame later and still uses this object and its map, so both must outlive the
// wait.
engine::Sequence UpgradeOffers::CheckUpgradeNextFrame() {
    co_await engine::NextFrame();
    CheckUpgradeForLocation();
}

// Rebuilds the map from the store: what is bought gets its level applied, what is not goes on
// offer at its price, since nothing is free here.
void UpgradeOffers::CheckUpgradeForLocation() {
    engine::Log::Debug("StartUpgrade");
    EnsureGroupIndices();
    UpgradeSlots& slots = map_.Slots();
    currentUpgradableLocation.clear();
    for (size_t j = 0; j < map_.fundingRevealGroup.size(); ++j) {
        Station* zone = map_.fundingRevealGroup[j].location;
        if (!zone) continue;
        if (IsZoneBought(static_cast<int>(j)))
            slots.ApplyLevel(*zone);
        else
            slots.PrepareExpandingZone(*zone, static_cast<int>(j), false);
    }
    CheckUpgradeOfNextMap(false, true);
    for (int g = 0; g < static_cast<int>(map_.GroupLocationUpgrade.size()); ++g) {
        if (!IsGroupOpen(g)) continue;
        const int S = StepCount(g);
        int c = currentIndexGroup[static_cast<size_t>(g)];
        const std::vector<int> done = StepDoneList(g);
        bool offered = false;
        // Walks the finished steps as well as the current one. A finished group has c equal to S,
        // so the second test stops the walk before it leaves the group.
        for (int s = 0; s <= c && s < S; ++s) {
            const std::vector<Station*>& step = StepStations(g, s);
            for (size_t k = 0; k < step.size(); ++k) {
                if (!step[k]) continue;
                // The list speaks only for the current step; earlier steps are complete by
                // definition. With c = 2 and the list "/1/", steps 0 and 1 are applied in full,
                // and in step 2 station 1 is applied while the others are offered.
                if (s < c || Contains(done, static_cast<int>(k))) {
                    slots.ApplyLevel(*step[k]);
                } else {
                    currentUpgradableLocation.push_back(step[k]);
                    slots.PrepareUpgradeSpot(*step[k], g, c, static_cast<int>(k), false);
                    offered = true;
                }
            }
        }
        if (offered) continue;
        // Every station of the current step is done (the game stopped before the next offer was made):
        // move on as play would have, up to the finished mark, so the finished step is neither offered
        // again nor forgotten.
        if (c < S) ++c;
        StoreStep(g, c);
        if (c < S) OfferStep(g, c, false, false);
    }
    map_.notices.CheckCompassNotice();
    engine::Log::Debug("EndUpgrade");
}

void UpgradeOffers::CheckUpgradeOfNextMap(bool isFree, bool /*newBootGame*/) {
    Station* slot = map_.NextMapUnlocker.location;
    const MapManager* maps = map_.Find<MapManager>();
    if (!slot || !maps) return;
    // Map numbers start at 0: with three configs, map 2 gives 3 >= 3 and has no next map to offer.
    if (map_.currentMap + 1 >= static_cast<int>(maps->mapData.mapConfigs.size())) return;  // the last map
    if (!maps->CheckUnlockedMap(map_.currentMap + 1))
        map_.Slots().PrepareUnlockMapZone(*slot, isFree);
    else
        slot->gameObject()->SetActive(false);
}

// Records one purchase. The joystick goes off here and comes back in GetNextUpgrade, unless a new
// step is opened there. The same station may be the next map's slot, a zone or part of a group, so
// the checks follow one another instead of excluding each other.
void UpgradeOffers::GetBuffForLocation(Station* location) {
    if (!location) return;
    UpgradeSlots& slots = map_.Slots();
    if (map_.Find<PlayerController>()) map_.Find<PlayerController>()->SwitchStateJoystick(false);
    HideBuildTutorial(slots.UpgradeIndex(*location));
    if (location == map_.NextMapUnlocker.location) {
        if (MapManager* maps = map_.Find<MapManager>()) {
            maps->UnlockMap(map_.currentMap + 1);
            const MapConfig* next = maps->Config(map_.currentMap + 1);
            if (UiRequests* ui = map_.Find<UiRequests>(); ui && next)
                ui->OpenPopup({PopupId::NewMapNotice, &map_, map_.currentMap + 1});
        }
    }
    for (size_t j = 0; j < map_.fundingRevealGroup.size(); ++j)
        if (map_.fundingRevealGroup[j].location == location)
            map_.Store().SetBool(StoreKey::RevealZone(map_.currentMap, static_cast<int>(j)), true);
    EnsureGroupIndices();
    for (int g = 0; g < static_cast<int>(map_.GroupLocationUpgrade.size()); ++g) {
        const int c = currentIndexGroup[static_cast<size_t>(g)];
        if (c < 0 || c >= StepCount(g)) continue;
        const std::vector<Station*>& step = StepStations(g, c);
        const std::vector<int> done = StepDoneList(g);
        int index = -1;
        // Takes the first unfinished position that holds this station. If a step lists it at 0 and
        // 2 and the list is "/0/", this purchase records 2.
        for (size_t k = 0; k < step.size() && index < 0; ++k)
            if (step[k] == location && !Contains(done, static_cast<int>(k))) index = static_cast<int>(k);
        if (index < 0) continue;
        slots.PreviewVariant(*location, 0);
        const std::string key = StoreKey::GroupCurrentIndex(map_.currentMap, g);
        std::string list = map_.Store().GetString(key, "/");
        if (list.empty()) list = "/";
        // Keeps the closing slash so that the next number can simply be appended: "/0/" and index
        // 2 become "/0/2/".
        map_.Store().SetString(key, list + std::to_string(index) + "/");
        if (auto* analytics = map_.Find<AnalyticsManager>())
            analytics->OnEvent("UpgradeLocation_" + std::to_string(map_.currentMap) + "_" +
                               std::to_string(g) + "_" + std::to_string(c) + "_" + std::to_string(index));
        // One purchase marks one position in one group; without the return, a station listed in a
        // second group would be marked there too.
        return;
    }
}

// Makes the offers again from the stored record, moving a group on once nothing in its current
// step is left to buy. The camera queue is emptied first so that only visits queued by this pass
// remain.
void UpgradeOffers::GetNextUpgrade(bool levelUp) {
    EnsureGroupIndices();
    UpgradeSlots& slots = map_.Slots();
    currentUpgradableLocation.clear();
    if (map_.Find<CameraFollow>()) map_.Find<CameraFollow>()->ResetQueue();
    // Counts calls, not slots. Starting from 0 with a limit of 3, the third counted call makes its
    // offers free, and the count returns to 0 at the end.
    if (map_.Store().GetBool(StoreKey::CanUpgradeFree) && !freeUpgrade) ++countToUpgrade;
    const bool free = countToUpgrade >= GameTuning::Of(map_.context()).TimeUpgradeToFree;
    for (size_t j = 0; j < map_.fundingRevealGroup.size(); ++j) {
        Station* zone = map_.fundingRevealGroup[j].location;
        if (!zone || IsZoneBought(static_cast<int>(j))) continue;
        slots.PrepareExpandingZone(*zone, static_cast<int>(j), free);
        // Only zones that open at exactly the current level get a camera visit; those opened
        // earlier and still unbought are offered without one.
        if (levelUp && map_.funding.currentFundingLevel == map_.fundingRevealGroup[j].fundingLevelUnlock)
            slots.MoveCamera(*zone);
    }
    CheckUpgradeOfNextMap(free, false);
    bool advanced = false;
    for (int g = 0; g < static_cast<int>(map_.GroupLocationUpgrade.size()); ++g) {
        const int S = StepCount(g);
        int c = currentIndexGroup[static_cast<size_t>(g)];
        if (!IsGroupOpen(g) || c >= S) continue;
        const std::vector<int> done = StepDoneList(g);
        const std::vector<Station*>& step = StepStations(g, c);
        bool offered = false;
        for (size_t k = 0; k < step.size(); ++k) {
            if (!step[k] || Contains(done, static_cast<int>(k))) continue;
            currentUpgradableLocation.push_back(step[k]);
            slots.PrepareUpgradeSpot(*step[k], g, c, static_cast<int>(k), free);
            offered = true;
        }
        if (offered) continue;
        // After the last step c equals S. That is stored as the finished mark, and later calls
        // skip the group.
        StoreStep(g, ++c);
        if (c < S) {
            OfferStep(g, c, free, true);
            advanced = true;  // the camera tour of the new step runs before the player moves again
        }
    }
    if (free) countToUpgrade = 0;
    if (!advanced && map_.Find<PlayerController>()) map_.Find<PlayerController>()->SwitchStateJoystick(true);
    map_.notices.CheckCompassNotice();
}

// The camera is shown last because GetNextUpgrade first clears its queue and then fills it.
void UpgradeOffers::UpgradeNoVariant() {
    GetNextUpgrade(false);
    if (map_.Find<CameraFollow>()) map_.Find<CameraFollow>()->Show(true);
}

// When the given station is a zone, hides the blockers again for each unlocked zone, not just for
// that one.
void UpgradeOffers::ReCheckExpansion(Station* a) {
    if (!a) return;
    const bool isZone = std::any_of(map_.fundingRevealGroup.begin(), map_.fundingRevealGroup.end(),
                                    [a](const FundingLevelRevealLocation& z) { return z.location == a; });
    if (!isZone) return;
    UpgradeSlots& slots = map_.Slots();
    for (const FundingLevelRevealLocation& z : map_.fundingRevealGroup)
        if (z.location && z.location->Unlocked) slots.HideBlockersAgain(*z.location);
}

// Writes only to the store and adds the funding points once per station. The indices in memory
// stay as they were, so the map must be reloaded for the change to show.
void UpgradeOffers::UpgradeFull(bool prestigeVariant) {
    const int variant = prestigeVariant ? 2 : 0;
    const int points = map_.prices.VariantFundingPoints(prestigeVariant);
    for (int g = 0; g < static_cast<int>(map_.GroupLocationUpgrade.size()); ++g) {
        map_.Store().SetInt(StoreKey::IndexUpgradeOfGroup(g, map_.currentMap), StepCount(g));
        for (const UpgradeLocation& step : map_.GroupLocationUpgrade[static_cast<size_t>(g)].locationsGroup)
            for (Station* station : step.locations) {
                if (!station) continue;
                StoreVariant(*station, variant);
                map_.funding.IncreaseFundingAmount(points, nullptr, false);
            }
    }
    if (map_.Find<MapManager>()) map_.Find<MapManager>()->LoadMap(map_.currentMap);
}

// Stations with the same machine name, location id and area on one map share a single stored
// variant.
void UpgradeOffers::StoreVariant(Station& station, int variant) {
    const std::string name = station.upgradeControl ? station.upgradeControl->MachineName : std::string();
    map_.Store().SetInt(StoreKey::MachineVariant(name, station.locationId, station.idArea, map_.currentMap),
                        variant);
}

void UpgradeOffers::HideBuildTutorial(int /*upgradeIndex*/) {
    // The build tutorial hides its step here once the tutorial owns build steps.
}
