// Which slots are on offer: the start-up rebuild, completing a slot and the next offer.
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
#include "foundation/PopupNoticeNewMap.h"
#include "foundation/StoreKey.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "progression/UpgradeSlots.h"
#include "stations/Station.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Reads the stored list of finished positions in a step. "/0/2/" splits into an empty piece, 0, 2
// and another empty piece, and gives 0 and 2; "/" gives an empty list. Order and duplicates are
// kept.
std::vector<int> ParseStepList(std::string_view text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The number must fill the whole piece, so "3x" is dropped rather than read as 3.
        if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) out.push_back(value);
        start = end + 1;
    }
    return out;
}

bool MapController::IsZoneBought(int j) const {
    return Store().GetBool(StoreKey::RevealZone(currentMap, j));
}

// Groups and expansion zones share their numbering: group g opens when zone g is bought, and group
// 0 is open from the start. Reordering either list in the map changes which zone opens which
// group.
bool MapController::IsGroupOpen(int g) const {
    return g == 0 || IsZoneBought(g);
}

std::vector<int> MapController::StepDoneList(int g) const {
    return ParseStepList(Store().GetString(StoreKey::GroupCurrentIndex(currentMap, g), "/"));
}

int MapController::StepCount(int g) const {
    // The index is not checked here, so callers must pass a group that exists. The result also
    // serves as the finished mark for the group's step index.
    return static_cast<int>(GroupLocationUpgrade[static_cast<size_t>(g)].locationsGroup.size());
}

const std::vector<Station*>& MapController::StepStations(int g, int c) const {
    return GroupLocationUpgrade[static_cast<size_t>(g)].locationsGroup[static_cast<size_t>(c)].locations;
}

// Makes c the group's current step, in memory and in the store. The list of finished positions is
// emptied with it, because those positions belong to the old step: left at "/0/1/", it would mark
// the first two stations of the new step as built.
void MapController::StoreStep(int g, int c) {
    currentIndexGroup[static_cast<size_t>(g)] = c;
    Store().SetInt(StoreKey::IndexUpgradeOfGroup(g, currentMap), c);
    Store().SetString(StoreKey::GroupCurrentIndex(currentMap, g), "/");
}

// Puts each station of a step on offer; c must be below StepCount(g). Empty entries are skipped
// but keep their place, so k stays the position that GetBuffForLocation later stores as finished.
void MapController::OfferStep(int g, int c, bool free, bool queueCamera) {
    UpgradeSlots& slots = UpgradeSlots::Current();
    const std::vector<Station*>& step = StepStations(g, c);
    for (size_t k = 0; k < step.size(); ++k) {
        if (!step[k]) continue;
        currentUpgradableLocation.push_back(step[k]);
        slots.PrepareUpgradeSpot(*step[k], g, c, static_cast<int>(k), free);
        if (queueCamera) slots.MoveCamera(*step[k]);
    }
}

void MapController::EnsureGroupIndices() {
    // Grows the list and never shrinks it: loaded indices stay, and added groups begin at step 0.
    if (currentIndexGroup.size() < GroupLocationUpgrade.size())
        currentIndexGroup.resize(GroupLocationUpgrade.size(), 0);
}

// Rebuilds the map at start-up from the stored zones, step indices and finished positions,
// applying what was bought and offering the rest. Unlike GetNextUpgrade it does not count towards
// a free upgrade or queue camera moves.
void MapController::CheckUpgradeForLocation() {
    engine::Log::Debug("StartUpgrade");
    EnsureGroupIndices();
    UpgradeSlots& slots = UpgradeSlots::Current();
    currentUpgradableLocation.clear();
    for (size_t j = 0; j < fundingRevealGroup.size(); ++j) {
        Station* zone = fundingRevealGroup[j].location;
        if (!zone) continue;
        if (IsZoneBought(static_cast<int>(j)))
            slots.ApplyLevel(*zone);
        else
            slots.PrepareExpandingZone(*zone, static_cast<int>(j), false);
    }
    CheckUpgradeOfNextMap(false, true);
    for (int g = 0; g < static_cast<int>(GroupLocationUpgrade.size()); ++g) {
        if (!IsGroupOpen(g)) continue;
        const int S = StepCount(g);
        int c = currentIndexGroup[static_cast<size_t>(g)];
        const std::vector<int> done = StepDoneList(g);
        bool offered = false;
        // Runs up to and including the current step, and the second test stops it at the last one
        // when c is the finished mark.
        for (int s = 0; s <= c && s < S; ++s) {
            const std::vector<Station*>& step = StepStations(g, s);
            for (size_t k = 0; k < step.size(); ++k) {
                if (!step[k]) continue;
                // Steps before the current one are finished as a whole, while in the current one
                // the stored list decides. With c = 2 and a list of "/0/", steps 0 and 1 are
                // applied, station 0 of step 2 is applied and station 1 is offered.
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
    // Must come after the loops, since the dot depends on the finished offer list.
    RefreshBuildNotice();
    engine::Log::Debug("EndUpgrade");
}

void MapController::CheckUpgradeOfNextMap(bool isFree, bool /*newBootGame*/) {
    Station* slot = NextMapUnlocker.location;
    const MapManager* maps = MapManager::instance;
    if (!slot || !maps) return;
    // With three maps, map 2 is the last: 2 + 1 is not below 3, so there is no next map to offer.
    if (currentMap + 1 >= static_cast<int>(maps->mapData.mapConfigs.size())) return;  // the last map
    if (!maps->CheckUnlockedMap(currentMap + 1))
        UpgradeSlots::Current().PrepareUnlockMapZone(*slot, isFree);
    else
        slot->gameObject()->SetActive(false);
}

// Records a completed slot, which may unlock the next map, open a zone or finish one station of a
// group's current step. It does not move the step index on; GetNextUpgrade does that once the
// whole step is finished. The joystick is switched off here and is switched on again by
// GetNextUpgrade when no new step begins.
void MapController::GetBuffForLocation(Station* location) {
    if (!location) return;
    UpgradeSlots& slots = UpgradeSlots::Current();
    if (PlayerController::instance) PlayerController::instance->SwitchStateJoystick(false);
    HideBuildTutorial(slots.UpgradeIndex(*location));
    if (location == NextMapUnlocker.location) {
        if (MapManager* maps = MapManager::instance) {
            maps->UnlockMap(currentMap + 1);
            const MapConfig* next = maps->Config(currentMap + 1);
            if (maps->popupNoticeNewMap && next) maps->popupNoticeNewMap->Show(currentMap + 1, *next);
        }
    }
    for (size_t j = 0; j < fundingRevealGroup.size(); ++j)
        if (fundingRevealGroup[j].location == location)
            Store().SetBool(StoreKey::RevealZone(currentMap, static_cast<int>(j)), true);
    EnsureGroupIndices();
    for (int g = 0; g < static_cast<int>(GroupLocationUpgrade.size()); ++g) {
        const int c = currentIndexGroup[static_cast<size_t>(g)];
        if (c < 0 || c >= StepCount(g)) continue;
        const std::vector<Station*>& step = StepStations(g, c);
        const std::vector<int> done = StepDoneList(g);
        int index = -1;
        // Finds the first matching position that is not yet finished, so the same completion is
        // not recorded twice.
        for (size_t k = 0; k < step.size() && index < 0; ++k)
            if (step[k] == location && !Contains(done, static_cast<int>(k))) index = static_cast<int>(k);
        if (index < 0) continue;
        slots.PreviewVariant(*location, 0);
        const std::string key = StoreKey::GroupCurrentIndex(currentMap, g);
        std::string list = Store().GetString(key, "/");
        if (list.empty()) list = "/";
        // Appends the position and a closing slash: "/0/" with index 2 becomes "/0/2/", the form
        // ParseStepList reads. Storing it at once lets a restart apply this station instead of
        // offering it again.
        Store().SetString(key, list + std::to_string(index) + "/");
        world()->services().analytics().LogEvent("UpgradeLocation_" + std::to_string(currentMap) + "_" +
                                                 std::to_string(g) + "_" + std::to_string(c) + "_" +
                                                 std::to_string(index));
        // The station is recorded in the first group that matches, and later groups are not
        // searched.
        return;
    }
}

// Rebuilds the offers after an upgrade: zones and the next map first, then each open group's
// current step. When that step has nothing left to build, the group moves to the next one. A
// levelUp of true also queues the camera for zones unlocked at exactly the new level.
void MapController::GetNextUpgrade(bool levelUp) {
    EnsureGroupIndices();
    UpgradeSlots& slots = UpgradeSlots::Current();
    currentUpgradableLocation.clear();
    if (CameraFollow::Instance) CameraFollow::Instance->ResetQueue();
    // Counts upgrades towards a free one, once free upgrades are unlocked and unless the last
    // upgrade was itself free. The count rises before the comparison: with a threshold of 3, the
    // third counted call makes its offers free, and the count then returns to 0.
    if (Store().GetBool(StoreKey::CanUpgradeFree) && !freeUpgrade) ++countToUpgrade;
    const bool free = countToUpgrade >= GlobalStat::TimeUpgradeToFree;
    for (size_t j = 0; j < fundingRevealGroup.size(); ++j) {
        Station* zone = fundingRevealGroup[j].location;
        if (!zone || IsZoneBought(static_cast<int>(j))) continue;
        slots.PrepareExpandingZone(*zone, static_cast<int>(j), free);
        if (levelUp && currentFundingLevel == fundingRevealGroup[j].fundingLevelUnlock)
            slots.MoveCamera(*zone);
    }
    CheckUpgradeOfNextMap(free, false);
    bool advanced = false;
    for (int g = 0; g < static_cast<int>(GroupLocationUpgrade.size()); ++g) {
        const int S = StepCount(g);
        int c = currentIndexGroup[static_cast<size_t>(g)];
        // Skips groups whose zone is not bought and groups at the finished mark; StepStations
        // below would read past the end for the latter.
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
        // May store the finished mark, when c reaches S. The new index must be stored even though
        // nothing is offered then, or the completed last step would be examined again.
        StoreStep(g, ++c);
        if (c < S) {
            OfferStep(g, c, free, true);
            advanced = true;  // the camera tour of the new step runs before the player moves again
        }
    }
    if (free) countToUpgrade = 0;
    // Control returns to the player at once when no group moved on.
    if (!advanced && PlayerController::instance) PlayerController::instance->SwitchStateJoystick(true);
    RefreshBuildNotice();
}

void MapController::UpgradeNoVariant() {
    // Must run before the camera is shown, because it clears the queue and fills it with the new
    // targets.
    GetNextUpgrade(false);
    if (CameraFollow::Instance) CameraFollow::Instance->Show(true);
}

// When the given station is an expansion zone, hides the blockers again for each unlocked zone,
// not just for this one. Other stations and null change nothing.
void MapController::ReCheckExpansion(Station* a) {
    if (!a) return;
    const bool isZone = std::any_of(fundingRevealGroup.begin(), fundingRevealGroup.end(),
                                    [a](const FundingLevelRevealLocation& z) { return z.location == a; });
    if (!isZone) return;
    UpgradeSlots& slots = UpgradeSlots::Current();
    for (const FundingLevelRevealLocation& z : fundingRevealGroup)
        if (z.location && z.location->Unlocked) slots.HideBlockersAgain(*z.location);
}
