// The notice dots, the compass, and the HUD level and bar.
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/Wallet.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "player/TutorialController.h"
#include "progression/FundingDisplay.h"
#include "progression/MapController.h"
#include "progression/UpgradeSlots.h"
#include "stations/Station.h"
#include "stations/LocationUpgradeControl.h"

namespace {

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Current();
}

void HideFocusArrow(const engine::Component& from) {
    // Pointing the arrow at nothing is how the tutorial hides it.
    if (auto* tutorial = from.Find<TutorialController>()) tutorial->ShowFocusLocation(nullptr);
}

}  // namespace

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
    if (UiRequests* requests = Find<UiRequests>()) requests->SetNotice(Notice::Funding, AnyPassRewardUnclaimed());
}

void MapController::CheckCompassNotice() {
    RefreshBuildNotice();
}

bool MapController::CanAfford(Station& station) const {
    const int price = Slots().CurrentPrice(station);
    const int money = Find<Wallet>() ? Find<Wallet>()->GetMoney() : 0;
    return price >= 0 && money >= price;
}

void MapController::RefreshBuildNotice() {
    bool any = false;
    for (Station* station : currentUpgradableLocation)
        if (station && CanAfford(*station)) {
            any = true;
            break;
        }
    if (UiRequests* requests = Find<UiRequests>()) requests->SetNotice(Notice::Compass, any);
    if (!any) HideFocusArrow(*this);
}

void MapController::FocusCameraUpgradeSection() {
    locationUpgradeSuggest = nullptr;
    if (currentUpgradableLocation.empty()) return;
    UpgradeSlots& slots = Slots();
    if (CameraFollow* cam = Find<CameraFollow>()) {
        cam->ResetQueue();
        for (Station* station : currentUpgradableLocation)
            if (station) slots.MoveCamera(*station);
        cam->Show(true);
    }
    const engine::Vector3 player =
        Find<PlayerController>() ? Find<PlayerController>()->transform().position() : engine::Vector3{};
    float best = std::numeric_limits<float>::max();
    for (Station* station : currentUpgradableLocation) {
        if (!station || !CanAfford(*station)) continue;
        const engine::Vector3 d = station->transform().position() - player;
        const float dist = glm::length(d);
        if (dist < best) {  // strictly nearer: the earlier station wins a tie
            best = dist;
            locationUpgradeSuggest = station;
        }
    }
    if (locationUpgradeSuggest && Find<TutorialController>())
        Find<TutorialController>()->ShowFocusLocation(slots.SlotTransform(*locationUpgradeSuggest));
}

void MapController::HandleShowUpgradeLocationSuggest(Station* location) {
    if (!location || location != locationUpgradeSuggest) return;
    HideFocusArrow(*this);
    locationUpgradeSuggest = nullptr;
}

void MapController::ReloadLevelText() {
    ShowLevelText();
}

void MapController::ShowLevelText() {
    if (FundingDisplay* display = Display()) display->ShowLevel(currentFundingLevel);
}

void MapController::SetBarMax() {
    if (FundingDisplay* display = Display()) display->SetBarMax();
    ShowLevelText();
}

void MapController::StoreVariant(Station& station, int variant) {
    const std::string name = station.upgradeControl ? station.upgradeControl->MachineName : std::string();
    Store().SetInt(StoreKey::MachineVariant(name, station.locationId, station.idArea, currentMap), variant);
}

void MapController::HideBuildTutorial(int /*upgradeIndex*/) {
    // The build tutorial hides its step here once the tutorial owns build steps.
}
