// The build-slot side of LocationUpgradeControl: offering the next level,
// completing a slot and choosing the variant.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "stations/CameraFocus.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MapEconomy.h"
#include "stations/Station.h"
#include "stations/UpgradeLocationSlot.h"

void LocationUpgradeControl::OfferSlot(int price, bool free) {
    if (!upgradeSection) return;
    upgradeSection->gameObject()->SetActive(true);
    newPrice = price;
    // The amount per tick comes from the full price, not the remainder: a rate of 0.05 on 250
    // gives floor(12.5) = 12, even with only 30 left to pay. Without a map economy the rate is 1,
    // the whole price in one tick.
    const float rate = Find<MapEconomy>() ? Find<MapEconomy>()->RatePercent() : 1.0f;
    // At least one per tick: a zero rate would leave the player standing on a slot that never fills.
    upgradeSection->TransferRate =
        std::max(1, static_cast<int>(std::floor(rate * static_cast<float>(price))));
    // A remainder of 0 counts as nothing paid yet, so the full price is asked.
    const int stored = StoredRemainingPrice();
    upgradeSection->Price = stored != 0 ? stored : newPrice;
    upgradeSection->ShowPrice();
    if (free)
        upgradeSection->StartUpgradeFree();
    else
        upgradeSection->StartUpgradeNormal();
}

bool LocationUpgradeControl::OfferLockedBehind(int levelRequired) {
    const MapEconomy* map = Find<MapEconomy>();
    // Equal counts as reached: at funding level 5 a requirement of 5 lets the caller go on to a
    // price, a requirement of 6 does not.
    if (!map || map->FundingLevel() >= levelRequired) return false;
    if (upgradeSection) {
        upgradeSection->gameObject()->SetActive(true);
        upgradeSection->EnableExpandingZone(levelRequired);
    }
    // Also true when there is no slot object, so callers never price a zone that is still locked.
    return true;
}

void LocationUpgradeControl::PrepareUpgradeSpot(int group, int node, int /*index*/, bool free) {
    if (!HasNextLevel()) return;
    // The level on sale is L + 1. HasNextLevel has just shown that this index is inside the table;
    // for a station not yet built (L = -1) it is entry 0.
    const int L = indexCurrentBuff;
    const float multiply =
        locationUpgradeData.LocationUpgradeInfo[static_cast<size_t>(L + 1)].priceMultiplier;
    const int price = Find<MapEconomy>() ? Find<MapEconomy>()->GetPrice(multiply, group, node) : 0;
    OfferSlot(price, free);
    if (upgradeSection) upgradeSection->SetLabel(L == -1);
}

void LocationUpgradeControl::PrepareExpandingZone(int index, bool free) {
    MapEconomy* map = Find<MapEconomy>();
    if (!map || !HasNextLevel()) return;
    const int levelRequired = map->ZoneFundingLevel(index);
    if (levelRequired < 0) return;  // no such zone
    if (OfferLockedBehind(levelRequired)) return;
    OfferSlot(map->GetPriceOfExpandingZone(index), free);
    // Raised only once the zone has a price on offer; a locked zone has already returned.
    map->zoneOffered.Emit(myLocation);
}

void LocationUpgradeControl::PrepareUnlockMapZone(bool free) {
    MapEconomy* map = Find<MapEconomy>();
    if (!map || !HasNextLevel()) return;
    if (OfferLockedBehind(map->NextMapFundingLevel())) return;
    OfferSlot(map->GetPriceOfUnlockZone(), free);
    map->zoneOffered.Emit(myLocation);
}

void LocationUpgradeControl::DisableUpgradeLocation() {
    if (upgradeSection) upgradeSection->gameObject()->SetActive(false);
}

void LocationUpgradeControl::MoveCamera() {
    if (!upgradeSection || !upgradeSection->gameObject()->activeInHierarchy()) return;
    if (auto* cameraFocus = Find<CameraFocus>()) cameraFocus->FocusNewLocation(&upgradeSection->transform());
}

// Completes a paid slot. The stored variant is reset to 0 first, then slotPaid goes out before any
// variant is chosen. If the next level has several variants and someone answers the popup, this
// returns with the level not yet applied; otherwise variant 0 is taken and applied at once.
void LocationUpgradeControl::UpdateLocation() {
    const int L = indexCurrentBuff;
    if (upgradeSection) upgradeSection->gameObject()->SetActive(false);
    if (L == -1) RequestSound(*this, Sound::MachinePopUp);
    if (myLocation)
        world()->store().SetInt(
            StoreKey::MachineVariant(MachineName, myLocation->locationId, myLocation->idArea, CurrentMap()),
            0);
    MapEconomy* map = Find<MapEconomy>();
    if (map) map->slotPaid.Emit(myLocation);
    UiRequests* requests = Find<UiRequests>();
    if (locationUpgradeData.VariantCount(L + 1) > 1 && requests &&
        requests->IsAnswered(PopupId::StationVariant)) {
        requests->OpenPopup({PopupId::StationVariant, this, L});
        if (map) map->levelBought.Emit(myLocation);
        return;
    }
    // No popup to choose with: the first variant, so the paid level is never lost.
    if (map) map->levelBought.Emit(myLocation);
    // The choice comes before the level is applied, because ChooseVariant stores the id and looks
    // for the model at indexCurrentBuff + 1, the level just paid for.
    ChooseVariant(0);
    ApplyLevel();
}

void LocationUpgradeControl::ChooseVariant(int id) {
    if (myLocation)
        world()->store().SetInt(
            StoreKey::MachineVariant(MachineName, myLocation->locationId, myLocation->idArea, CurrentMap()),
            id);
    if (MapEconomy* map = Find<MapEconomy>()) map->variantChosen.Emit(&transform(), id == 2);
    // A variant without a model root is still stored and announced; only the burst and its sound
    // are left out.
    if (engine::Object* root = RootOf(indexCurrentBuff + 1, id)) {
        variantShown.Emit(root->transform.position());
        RequestSound(*this, Sound::UpgradeFx);
    }
}
