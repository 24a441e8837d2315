// The notice dots, the compass, and the HUD level and bar.
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "foundation/Wallet.h"
#include "foundation/StoreKey.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "player/TutorialController.h"
#include "progression/MapController.h"
#include "progression/UpgradeSlots.h"
#include "stations/Station.h"
#include "stations/LocationUpgradeControl.h"
#include "ui/UIController.h"

namespace {

void HideFocusArrow() {
    // Pointing the arrow at nothing is how the tutorial hides it.
    if (TutorialController::Instance) TutorialController::Instance->ShowFocusLocation(nullptr);
}

}  // namespace

// True as soon as one claim flag reads false. The manager special and both CEO specials are tested
// whatever the level, so they can light the dot at level 0. The per-level rewards run from 0 to
// level - 1: at level 3, rows 0, 1 and 2 are tested and row 3 is not.
bool MapController::AnyPassRewardUnclaimed() const {
    const int m = currentMap;
    if (!Store().GetBool(StoreKey::ClaimPassManagerSpecial(m))) return true;
    if (!Store().GetBool(StoreKey::ClaimCEOSpecial(m, 0)) ||
        !Store().GetBool(StoreKey::ClaimCEOSpecial(m, 1)))
        return true;
    for (int b = 0; b < currentFundingLevel; ++b)
        if (!Store().GetBool(StoreKey::ClaimPassFree(m, b)) ||
            !Store().GetBool(StoreKey::ClaimPassManager(m, b)) ||
            !Store().GetBool(StoreKey::ClaimPassCEO(m, b)))
            return true;
    return false;
}

void MapController::CheckNotice() {
    UIController* ui = UIController::Instance;
    if (ui && ui->noticeFunding) ui->noticeFunding->SetActive(AnyPassRewardUnclaimed());
}

void MapController::CheckCompassNotice() {
    ++checkCompassNoticeCalls;
    RefreshBuildNotice();
}

// A negative price is never affordable, while a price of 0 is affordable even without a wallet,
// whose money then counts as 0.
bool MapController::CanAfford(Station& station) const {
    const int price = UpgradeSlots::Current().CurrentPrice(station);
    const int money = Wallet::Instance ? Wallet::Instance->GetMoney() : 0;
    return price >= 0 && money >= price;
}

// Lights the compass dot if at least one station on offer can be paid for. It reads
// currentUpgradableLocation, so code that rebuilds that list must call this afterwards. The arrow
// is hidden when nothing is affordable and is otherwise left as it was.
void MapController::RefreshBuildNotice() {
    bool any = false;
    for (Station* station : currentUpgradableLocation)
        if (station && CanAfford(*station)) {
            any = true;
            break;
        }
    UIController* ui = UIController::Instance;
    if (ui && ui->compassNotice) ui->compassNotice->SetActive(any);
    if (!any) HideFocusArrow();
}

void MapController::FocusCameraUpgradeSection() {
    ++focusUpgradeSectionCalls;
    // Cleared before the early return, so a suggestion from an earlier call does not survive an
    // empty offer list.
    locationUpgradeSuggest = nullptr;
    if (currentUpgradableLocation.empty()) return;
    UpgradeSlots& slots = UpgradeSlots::Current();
    if (CameraFollow* cam = CameraFollow::Instance) {
        // Old targets are dropped first, so the tour visits just the present offers. It includes
        // stations the player cannot pay for yet; the arrow below is pickier.
        cam->ResetQueue();
        for (Station* station : currentUpgradableLocation)
            if (station) slots.MoveCamera(*station);
        cam->Show(true);
    }
    const engine::Vector3 player =
        PlayerController::instance ? PlayerController::instance->transform().position() : engine::Vector3{};
    float best = std::numeric_limits<float>::max();
    for (Station* station : currentUpgradableLocation) {
        // Unaffordable stations are passed over however near they are: with one at distance 6 that
        // costs too much and an affordable one at 9, the arrow goes to the second. Without a
        // player, distances are measured from the origin.
        if (!station || !CanAfford(*station)) continue;
        const engine::Vector3 d = station->transform().position() - player;
        const float dist = glm::length(d);
        if (dist < best) {  // strictly nearer: the earlier station wins a tie
            best = dist;
            locationUpgradeSuggest = station;
        }
    }
    if (locationUpgradeSuggest && TutorialController::Instance)
        TutorialController::Instance->ShowFocusLocation(slots.SlotTransform(*locationUpgradeSuggest));
}

void MapController::HandleShowUpgradeLocationSuggest(Station* location) {
    // A payment into another station leaves the arrow in place, since it still points at a valid
    // suggestion.
    if (!location || location != locationUpgradeSuggest) return;
    HideFocusArrow();
    locationUpgradeSuggest = nullptr;
}

void MapController::ReloadLevelText() {
    ++reloadLevelTextCalls;
    ShowLevelText();
}

void MapController::ShowLevelText() {
    UIController* ui = UIController::Instance;
    if (ui && ui->TextLevel) ui->TextLevel->text = std::to_string(currentFundingLevel);
}

// The level text is written even when there is no bar, so the HUD level stays current either way.
void MapController::SetBarMax() {
    if (FillBarWithTextIncrement* bar = FundingBar()) {
        bar->SetMaxSizeFillBar();
        bar->SetTextString("MAX");
    }
    ShowLevelText();
}

void MapController::StoreVariant(Station& station, int variant) {
    const std::string name = station.upgradeControl ? station.upgradeControl->MachineName : std::string();
    // The key combines the machine's name with its location, area and map, so two machines of the
    // same name keep separate variants. The station's ids must be set before this runs.
    Store().SetInt(StoreKey::MachineVariant(name, station.locationId, station.idArea, currentMap), variant);
}

void MapController::HideBuildTutorial(int /*upgradeIndex*/) {
    // The build tutorial hides its step here once the tutorial owns build steps.
}
