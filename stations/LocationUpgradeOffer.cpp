// The build-slot side of LocationUpgradeControl: offering the next level,
// completing a slot and choosing the variant.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"
#include "player/CameraFollow.h"
#include "progression/MapController.h"
#include "stations/GameFXController.h"
#include "stations/Station.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/UpgradeLocationSlot.h"
#include "stations/UpgradeSound.h"
#include "ui/PopUpUpgradeLocation.h"
#include "ui/UIController.h"

void LocationUpgradeControl::OfferSlot(int price, bool free) {
    if (!upgradeSection) return;
    upgradeSection->gameObject()->SetActive(true);
    newPrice = price;
    const float rate = MapController::Instance ? MapController::Instance->ratePercent : 1.0f;
    // At least one per tick: a zero rate would leave the player standing on a slot that never fills.
    upgradeSection->TransferRate = std::max(1, static_cast<int>(std::floor(rate * static_cast<float>(price))));
    const int stored = StoredRemainingPrice();
    upgradeSection->Price = stored != 0 ? stored : newPrice;
    upgradeSection->ShowPrice();
    if (free)
        upgradeSection->StartUpgradeFree();
    else
        upgradeSection->StartUpgradeNormal();
}

bool LocationUpgradeControl::OfferLockedBehind(int levelRequired) {
    MapController* map = MapController::Instance;
    if (!map || map->currentFundingLevel >= levelRequired) return false;
    if (upgradeSection) {
        upgradeSection->gameObject()->SetActive(true);
        upgradeSection->EnableExpandingZone(levelRequired);
    }
    return true;
}

void LocationUpgradeControl::PrepareUpgradeSpot(int group, int node, int /*index*/, bool free) {
    if (!HasNextLevel()) return;
    const int L = indexCurrentBuff;
    const float multiply = locationUpgradeData.LocationUpgradeInfo[static_cast<size_t>(L + 1)].priceMultiplier;
    const int price = MapController::Instance ? MapController::Instance->GetPrice(multiply, group, node) : 0;
    OfferSlot(price, free);
    if (upgradeSection) upgradeSection->SetLabel(L == -1);
}

void LocationUpgradeControl::PrepareExpandingZone(int index, bool free) {
    MapController* map = MapController::Instance;
    if (!map || !HasNextLevel() || index < 0 || index >= static_cast<int>(map->fundingRevealGroup.size())) return;
    if (OfferLockedBehind(map->fundingRevealGroup[static_cast<size_t>(index)].fundingLevelUnlock)) return;
    OfferSlot(map->GetPriceOfExpandingZone(index), free);
    map->currentUpgradableLocation.push_back(myLocation);
}

void LocationUpgradeControl::PrepareUnlockMapZone(bool free) {
    MapController* map = MapController::Instance;
    if (!map || !HasNextLevel()) return;
    if (OfferLockedBehind(map->NextMapUnlocker.fundingLevelUnlock)) return;
    OfferSlot(map->GetPriceOfUnlockZone(), free);
    map->currentUpgradableLocation.push_back(myLocation);
}

void LocationUpgradeControl::DisableUpgradeLocation() {
    if (upgradeSection) upgradeSection->gameObject()->SetActive(false);
}

void LocationUpgradeControl::MoveCamera() {
    if (!upgradeSection || !upgradeSection->gameObject()->activeInHierarchy()) return;
    if (CameraFollow::Instance) CameraFollow::Instance->FocusNewLocation(&upgradeSection->transform());
}

void LocationUpgradeControl::UpdateLocation() {
    const int L = indexCurrentBuff;
    if (upgradeSection) upgradeSection->gameObject()->SetActive(false);
    if (L == -1) upgradesound::Play(upgradesound::MachinePopUp);
    if (myLocation) {
        const int map = MapController::Instance ? MapController::Instance->currentMap : 0;
        world()->store().SetInt(
            StoreKey::MachineVariant(MachineName, myLocation->locationId, myLocation->idArea, map), 0);
    }
    MapController* mapController = MapController::Instance;
    if (mapController) mapController->PreSaveFunding();
    PopUpUpgradeLocation* popup = UIController::Instance ? UIController::Instance->popUpUpgradeLocation : nullptr;
    if (locationUpgradeData.VariantCount(L + 1) > 1 && popup) {
        popup->UpdateInfo(this, L);
        if (mapController) mapController->GetBuffForLocation(myLocation);
        return;
    }
    // No popup to choose with: the first variant, so the paid level is never lost.
    if (mapController) mapController->GetBuffForLocation(myLocation);
    ChooseVariant(0);
    ApplyLevel();
}

void LocationUpgradeControl::ChooseVariant(int id) {
    if (myLocation)
        world()->store().SetInt(
            StoreKey::MachineVariant(MachineName, myLocation->locationId, myLocation->idArea, CurrentMap()), id);
    if (MapController* map = MapController::Instance)
        map->IncreaseFundingAmount(id == 2 ? map->nonFreeVariantFundingLevel : map->freeVariantFundingLevel,
                                      &transform(), true);
    if (engine::Object* root = RootOf(indexCurrentBuff + 1, id)) {
        if (GameFXController::Instance) GameFXController::Instance->GetFX(root->transform.position(), 0);
        upgradesound::Play(upgradesound::UpgradeFXSound);
    }
}
