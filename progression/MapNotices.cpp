/*
 * Works out what the HUD should point at from the saved pass claims, the wallet's money and the
 * map's current upgrade offers, and passes the answer to UiRequests. The two check methods
 * recompute from scratch and keep nothing, so each shows the state at the moment of the call. The
 * camera tour does keep something: it stores its pick in locationUpgradeSuggest, which a later
 * payment is compared with before the arrow is taken away.
 */
#include "progression/MapNotices.h"

#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/CameraFollow.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "progression/UpgradeSlots.h"
#include "stations/Station.h"

namespace {

void HideFocusArrow(const engine::Component& from) {
    // Pointing the arrow at nothing is how the tutorial hides it.
    if (auto* requests = from.Find<UiRequests>()) requests->FocusOn(nullptr);
}

}  // namespace

bool MapNotices::AnyPassRewardUnclaimed() const {
    const int m = map_.currentMap;
    // The three map-wide specials don't depend on the funding level, so one of them unclaimed
    // lights the dot even at level 0.
    if (!map_.Store().GetBool(StoreKey::ClaimPassManagerSpecial(m))) return true;
    if (!map_.Store().GetBool(StoreKey::ClaimCEOSpecial(m, 0)) ||
        !map_.Store().GetBool(StoreKey::ClaimCEOSpecial(m, 1)))
        return true;
    // Rows count from 0 and the current level is left out: at level 3, rows 0, 1 and 2 are looked
    // at.
    for (int b = 0; b < map_.funding.currentFundingLevel; ++b)
        if (!map_.Store().GetBool(StoreKey::ClaimPassFree(m, b)) ||
            !map_.Store().GetBool(StoreKey::ClaimPassManager(m, b)) ||
            !map_.Store().GetBool(StoreKey::ClaimPassCEO(m, b)))
            return true;
    return false;
}

void MapNotices::CheckNotice() {
    if (UiRequests* requests = map_.Find<UiRequests>())
        requests->SetNotice(Notice::Funding, AnyPassRewardUnclaimed());
}

bool MapNotices::CanAfford(Station& station) const {
    const int price = map_.Slots().CurrentPrice(station);
    const int money = map_.Find<Wallet>() ? map_.Find<Wallet>()->GetMoney() : 0;
    // A negative price means nothing can be bought. Without a wallet the money counts as 0, which
    // covers only a price of 0.
    return price >= 0 && money >= price;
}

void MapNotices::CheckCompassNotice() {
    bool any = false;
    for (Station* station : map_.offers.currentUpgradableLocation)
        if (station && CanAfford(*station)) {
            any = true;
            break;
        }
    if (UiRequests* requests = map_.Find<UiRequests>()) requests->SetNotice(Notice::Compass, any);
    if (!any) HideFocusArrow(map_);
}

void MapNotices::FocusCameraUpgradeSection() {
    // Cleared before the early return, so a tour without offers leaves no old suggestion behind.
    locationUpgradeSuggest = nullptr;
    if (map_.offers.currentUpgradableLocation.empty()) return;
    UpgradeSlots& slots = map_.Slots();
    if (CameraFollow* cam = map_.Find<CameraFollow>()) {
        // The old queue goes first, then each offer is queued, and Show comes last to play them.
        // The tour includes offers the money doesn't cover.
        cam->ResetQueue();
        for (Station* station : map_.offers.currentUpgradableLocation)
            if (station) slots.MoveCamera(*station);
        cam->Show(true);
    }
    // Without a player the distances are measured from the world origin.
    const engine::Vector3 player = map_.Find<PlayerController>()
                                       ? map_.Find<PlayerController>()->transform().position()
                                       : engine::Vector3{};
    float best = std::numeric_limits<float>::max();
    for (Station* station : map_.offers.currentUpgradableLocation) {
        if (!station || !CanAfford(*station)) continue;
        const engine::Vector3 d = station->transform().position() - player;
        const float dist = glm::length(d);
        if (dist < best) {  // strictly nearer: the earlier station wins a tie
            best = dist;
            locationUpgradeSuggest = station;
        }
    }
    if (locationUpgradeSuggest && map_.Find<UiRequests>())
        map_.Find<UiRequests>()->FocusOn(slots.SlotTransform(*locationUpgradeSuggest));
}

void MapNotices::HandleShowUpgradeLocationSuggest(Station* location) {
    // The null test matters when nothing is suggested: a null location would otherwise equal the
    // null suggestion.
    if (!location || location != locationUpgradeSuggest) return;
    HideFocusArrow(map_);
    locationUpgradeSuggest = nullptr;
}
