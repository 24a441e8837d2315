// The autopilot between venues and on the beach: it answers the new-map notice by
// going there, opens the world map when another venue has idle money waiting (or a
// newer venue is open), claims each map's money there and travels to the newest
// venue; on the beach it sees the stations the fast-food loop never looks at and
// takes the pictures at a photo booth with no photographer.
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiDriver.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/AutopilotSupport.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/StationRegistry.h"
#include "stations/UpgradeLocationSlot.h"
#include "ui/MapItemUI.h"
#include "ui/PopupMap.h"
#include "ui/PopupNoticeNewMap.h"
#include "ui/UIController.h"
#include "ui/UpgradeMapUI.h"
#include "venues/PhotoBooth.h"

using autopilot::IsShown;
using autopilot::Shown;

namespace {
// The idle money of a map the player is not on, once it earns.
int IdleWaiting(const engine::World& world, const MapManager& maps, int map) {
    if (world.store().GetInt(StoreKey::UnlockIdleEarningMap(map), 0) != 1) return 0;
    return maps.GetMoneyIdleUncapped(map);
}
}  // namespace

void Autopilot::AddBeachStations(const StationRegistry& area) {
    for (Station* l : area.ListLocation) {
        if (!l) continue;
        const StationType t = l->typeLocation;
        if (t != StationType::PhotoBooth && t != StationType::SandCastle && t != StationType::Sea &&
            t != StationType::BeachDrinksCounter)
            continue;
        all_[static_cast<size_t>(t)].push_back(l);
        if (l->locationMoney) piles_.push_back(l->locationMoney);
    }
}

bool Autopilot::BeachGoal(Goal& out) {
    if (CarriedCount() > 0) return false;  // full hands cannot work the camera
    for (Station* s : Stations(StationType::PhotoBooth)) {
        auto* booth = dynamic_cast<PhotoBooth*>(s);
        if (!booth || !booth->Unlocked || booth->HasPhotographer() || !booth->currentCustomer) continue;
        engine::Vector3 at;
        if (!Zone(booth, layerPickUp_, at)) continue;
        out = Goal{Chore::TakePhoto, at, true};
        return true;
    }
    return false;
}

bool Autopilot::PhotoUnderWay() {
    for (Station* s : Stations(StationType::PhotoBooth))
        if (auto* booth = dynamic_cast<PhotoBooth*>(s);
            booth && !booth->HasPhotographer() && booth->CanShoot())
            return true;
    return false;
}

int Autopilot::TravelTarget() const {
    const MapManager* maps = world_.context().Get<MapManager>();
    const MapController* map = world_.context().Get<MapController>();
    if (!maps || !map || !travels) return -1;
    return maps->MapUnlockMax != map->currentMap ? maps->MapUnlockMax : -1;
}

bool Autopilot::OpenWorldMapWhenDue(UIController* hud) {
    worldMapIn_ -= 0.5f;
    if (!hud || worldMapIn_ > 0 || !IsShown(hud->featureButtons.buttonMap)) return false;
    const MapManager* maps = world_.context().Get<MapManager>();
    const MapController* here = world_.context().Get<MapController>();
    if (!maps || !here) return false;
    bool due = TravelTarget() >= 0;
    for (int m = 0; m <= maps->MapUnlockMax && !due; ++m)
        if (m != here->currentMap && maps->CheckUnlockedMap(m))
            due = IdleWaiting(world_, *maps, m) >= std::max(1, maps->GetMaxStorage(m) / 4);
    if (!due) return false;
    worldMapIn_ = 2;  // covered (the loading screen is up): soon again
    if (!engine::UiDriver::Click(world_, hud->featureButtons.buttonMap)) return false;
    worldMapIn_ = 120;
    claimedOnMap_.clear();
    upgradedOnMap_.clear();
    ++buttonsPressed_;
    return true;
}

bool Autopilot::NextMapWanted() const {
    const UIController* hud = world_.context().Get<UIController>();
    const MapController* map = world_.context().Get<MapController>();
    if (!travels || !hud || !map || !IsShown(hud->featureButtons.buttonMap)) return false;
    // Saving for the next venue starts once this one has nothing else to build: the
    // money goes on the venue first, as a person finishing a map would spend it.
    const Station* gate = map->NextMapUnlocker.location;
    for (const Station* l : map->offers.currentUpgradableLocation)
        if (l && l != gate) return false;
    for (const FundingLevelRevealLocation& zone : map->fundingRevealGroup) {
        const LocationUpgradeControl* control = zone.location ? zone.location->upgradeControl : nullptr;
        const UpgradeLocationSlot* slot = control ? control->upgradeSection : nullptr;
        if (slot && slot->gameObject()->activeInHierarchy()) return false;
    }
    return true;
}

engine::Object* Autopilot::TravelButtonFor(BLBasePopUp& popup) {
    // Without the world map there is no way back yet: the trip waits for it.
    if (auto* notice = dynamic_cast<PopupNoticeNewMap*>(&popup))
        return NextMapWanted() ? Shown(notice->btnGoMap) : notice->btnClose;
    auto* world = dynamic_cast<PopupMap*>(&popup);
    if (!world) return nullptr;
    const MapManager* maps = world_.context().Get<MapManager>();
    const MapController* here = world_.context().Get<MapController>();
    if (!maps || !here) return world->btnClose;
    const bool detail = world->upgradeMapUI && IsShown(world->upgradeMapUI->gameObject());
    // The chosen map's money first, then the next map that has some, then the trip.
    if (detail && world->idMapSelected >= 0) {
        const int m = world->idMapSelected;
        const bool claimed = std::find(claimedOnMap_.begin(), claimedOnMap_.end(), m) != claimedOnMap_.end();
        if (!claimed && m != here->currentMap && IdleWaiting(world_, *maps, m) > 0 &&
            IsShown(world->btnClaim)) {
            claimedOnMap_.push_back(m);
            return world->btnClaim;
        }
        // Tokens to spare raise the income of a venue left behind, once a visit.
        const bool upgraded =
            std::find(upgradedOnMap_.begin(), upgradedOnMap_.end(), m) != upgradedOnMap_.end();
        if (!upgraded && m != here->currentMap && world->upgradeMapUI &&
            IsShown(world->upgradeMapUI->buttonUpgrade) && IsShown(world->btnUpgrade)) {
            upgradedOnMap_.push_back(m);
            return world->btnUpgrade;
        }
        if (m == TravelTarget() && IsShown(world->btnTravel)) return world->btnTravel;
    }
    for (size_t i = 0; i < world->mapItems.size(); ++i) {
        const int m = static_cast<int>(i);
        MapItemUI* row = world->mapItems[i];
        if (!row || !IsShown(row->btnSelect) || !maps->CheckUnlockedMap(m) || m == here->currentMap) continue;
        if (detail && world->idMapSelected == m) continue;
        const bool claimed = std::find(claimedOnMap_.begin(), claimedOnMap_.end(), m) != claimedOnMap_.end();
        if ((!claimed && IdleWaiting(world_, *maps, m) > 0) || m == TravelTarget()) return row->btnSelect;
    }
    return world->btnClose;
}
