// The autopilot's part in skins, vehicles and the timed bonuses: it walks onto
// a pick-up a person would take (the free first vehicle, one an advert or spare
// gems pay for), answers the offer, and now and then opens the wardrobe to wear
// or ride the best thing it owns.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriver.h"
#include "foundation/StoreKey.h"
#include "foundation/Wallet.h"
#include "player/PlayerController.h"
#include "player/PlayerSkinManager.h"
#include "sim/Autopilot.h"
#include "sim/AutopilotSupport.h"
#include "ui/PopUpSkinSelector.h"
#include "ui/PopupGetItemTimeLimit.h"
#include "ui/UIController.h"
#include "venues/TimedSpawn.h"

using autopilot::IsShown;
using autopilot::Shown;

namespace {

constexpr float kWardrobeEvery = 20.0f;  // seconds between looks at the wardrobe
constexpr int kGemsKept = 10;            // gems a person keeps back rather than spend on a bonus

// What a skin or vehicle is worth while worn: capacity counts as five percent.
float Worth(const SkinStat& stat) {
    float income = 0, speed = 0, capacity = 0;
    PlayerSkinManager::SumBuffs(stat, income, speed, capacity);
    // Income and speed count one for one; income 10, speed 5 and capacity 2 score 10 + 5 + 10 =
    // 25.
    return income + speed + 5 * capacity;
}

}  // namespace

// Looks at the vehicle first and the money bag second, and writes the spot into `at` only when it
// returns true. TimedOfferButton stores the pick-up it last answered in `bonusSeen_`, which keeps
// this method from walking straight back to an offer already dealt with.
bool Autopilot::BonusToTake(engine::Vector3& at) {
    const engine::Context& c = world_.context();
    const PlayerSkinManager* skins = c.Get<PlayerSkinManager>();
    const Wallet* wallet = c.Get<Wallet>();
    // Without a wallet the gem route is closed, but a free vehicle or a ready advert still counts.
    const int gems = wallet ? wallet->GetGem() : 0;
    const bool advert = world_.services().ads().IsReady();
    const SpawnVehicleTimeLimit* vehicles = c.Get<SpawnVehicleTimeLimit>();
    const VehicleTimeLimit* vehicle = vehicles ? vehicles->cloneVehicle : nullptr;
    // No second vehicle is fetched while one is on loan.
    if (vehicle && vehicle != bonusSeen_ && skins && !skins->IsLending() &&
        vehicle->gameObject()->activeInHierarchy()) {
        // An absent key reads as 0, so the vehicle counts as free until another value has been
        // stored.
        const bool free = world_.store().GetInt(StoreKey::FirstGetFreeVehicleTimeLimit, 0) == 0;
        // Paying with gems needs 15 + 10 = 25 in hand, so that the reserve is still there
        // afterwards.
        if ((free || advert || gems >= 15 + kGemsKept) && Reachable(vehicle->transform().position())) {
            at = vehicle->transform().position();
            return true;
        }
    }
    const SpawnMoneyTime* money = c.Get<SpawnMoneyTime>();
    const MoneyTimeLimit* bag = money ? money->cloneMoney : nullptr;
    // An advert is worth a bag that at least doubles what is held.
    const bool worthAnAdvert = advert && bag && wallet && bag->Amount() >= wallet->GetMoney();
    // With 400 held, a bag of 500 is worth an advert; with 600 held it is not, and then only 3 +
    // 10 = 13 gems make it worth the walk.
    if (bag && bag != bonusSeen_ && bag->gameObject()->activeInHierarchy() &&
        (worthAnAdvert || gems >= 3 + kGemsKept) && Reachable(bag->transform().position())) {
        at = bag->transform().position();
        return true;
    }
    return false;
}

// Picks the cheapest answer on show: free, then an advert that is ready, then gems above the
// reserve, and otherwise the close button.
engine::Object* Autopilot::TimedOfferButton(PopupGetItemTimeLimit& offer) {
    // Noted before a button is chosen, so an offer that ends up closed counts as seen too.
    bonusSeen_ = offer.IsVehicle ? static_cast<const void*>(offer.vehicleTimeLimit)
                                 : static_cast<const void*>(offer.objMoney);
    if (IsShown(offer.buttonFreeVehicle)) return offer.buttonFreeVehicle;
    if (IsShown(offer.buttonWatchAdsVehicle) && world_.services().ads().IsReady())
        return offer.buttonWatchAdsVehicle;
    const Wallet* wallet = world_.context().Get<Wallet>();
    // The popup's own price decides here: at 15 gems, 25 held buys it and 24 closes it.
    const int price = offer.IsVehicle ? offer.loanVehiclePrice : offer.GetGemPriceForMoney();
    if (IsShown(offer.buttonGemVehicle) && wallet && wallet->GetGem() >= price + kGemsKept)
        return offer.buttonGemVehicle;
    return offer.btnClose;
}

// Finds the unlocked skin worth the most. `id` is written only when one beats the worn skin, and
// with nothing worn a skin must be worth more than 0.
bool Autopilot::BetterSkin(int& id) const {
    const PlayerSkinManager* skins = world_.context().Get<PlayerSkinManager>();
    if (!skins) return false;
    const SkinStat* worn = skins->Skin(skins->currentEquippedSkin);
    float best = worn ? Worth(*worn) : 0;
    bool found = false;
    for (size_t i = 0; i < skins->AllSkinStats.size(); ++i) {
        const int candidate = static_cast<int>(i);
        // Equal worth is passed over, which stops endless swapping between two equal skins. If the
        // worn one scores 10 and the owned ones 10, 15 and 12, the 15 wins and the 12 is skipped.
        if (!skins->CheckUnlockedSkin(candidate) || Worth(skins->AllSkinStats[i]) <= best) continue;
        best = Worth(skins->AllSkinStats[i]);
        id = candidate;
        found = true;
    }
    return found;
}

// Same search as BetterSkin, over the vehicles.
bool Autopilot::BetterVehicle(int& id) const {
    const PlayerSkinManager* skins = world_.context().Get<PlayerSkinManager>();
    if (!skins || skins->IsLending()) return false;  // the lent one is ridden till it ends
    const SkinStat* ridden = skins->Vehicle(skins->currentEquippedVehicle);
    float best = ridden ? Worth(*ridden) : 0;
    bool found = false;
    for (size_t i = 0; i < skins->AllVehiclesStats.size(); ++i) {
        const int candidate = static_cast<int>(i);
        if (!skins->CheckUnlockedVehicle(candidate) || Worth(skins->AllVehiclesStats[i]) <= best) continue;
        best = Worth(skins->AllVehiclesStats[i]);
        id = candidate;
        found = true;
    }
    return found;
}

bool Autopilot::OpenWardrobe() {
    wardrobeIn_ -= 0.5f;  // called every half second, with the popups
    if (wardrobeIn_ > 0) return false;
    // Rewound before the checks, so a look that finds nothing also waits the full 20 seconds,
    // which is 40 calls.
    wardrobeIn_ = kWardrobeEvery;
    UIController* hud = world_.context().Get<UIController>();
    engine::Object* button = hud ? hud->featureButtons.buttonSkin : nullptr;
    int id = 0;
    // The id is dropped here, because WardrobeButton searches again once the popup is open.
    if (!IsShown(button) || (!BetterSkin(id) && !BetterVehicle(id))) return false;
    return engine::UiDriver::Click(world_, button);
}

// Gives one press per call and keeps no progress of its own: each call reads the popup afresh and
// returns the next step, which is the right tab, then the tile, then the change button. Skins are
// settled before vehicles are considered.
engine::Object* Autopilot::WardrobeButton(PopUpSkinSelector& wardrobe) {
    const auto tab = [&](int i) -> engine::Object* {
        return i < static_cast<int>(wardrobe.tabButtons.size()) ? wardrobe.tabButtons[static_cast<size_t>(i)]
                                                                : nullptr;
    };
    const auto tile = [](const std::vector<SkinItemUI*>& tiles, size_t i) -> engine::Object* {
        return i < tiles.size() && tiles[i] ? tiles[i]->gameObject() : nullptr;
    };
    int id = 0;
    if (BetterSkin(id)) {
        if (wardrobe.curTab != 0) return tab(0);
        if (wardrobe.currentShowId != id) return tile(wardrobe.skinItems, static_cast<size_t>(id));
        if (wardrobe.CanChange()) return wardrobe.buttonChange;
    } else if (BetterVehicle(id)) {
        if (wardrobe.curTab != 1) return tab(1);
        // Vehicle tiles sit one place after their ids, so vehicle 0 is tile 1, while skin tiles
        // use the id as it is.
        if (wardrobe.currentShowVehicle != id)
            return tile(wardrobe.vehicleItems, static_cast<size_t>(id + 1));
        if (wardrobe.CanChange()) return wardrobe.buttonChange;
    }
    // Reached when nothing owned is better, or when the item shown cannot be changed to.
    return wardrobe.btnClose;
}
