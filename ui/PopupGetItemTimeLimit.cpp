/*
 * Presents one timed pick-up at a time and hands it over once it is paid for. ShowVehicle and
 * ShowMoney record the pick-up in one of two pointers, null the other and set IsVehicle, which the
 * prices, buttons and pay-out then follow. The gem, advert and free buttons all end in
 * ChangeVehicleLimit or GetMoney. Those two copy what they need, close the popup, which wipes the
 * offer, and then take the pick-up.
 */
#include "ui/PopupGetItemTimeLimit.h"

#include "data/StringFormats.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/LoadedMap.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StoreKey.h"
#include "foundation/StringTable.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"
#include "ui/WorldMapWidgets.h"
#include "venues/TimedSpawn.h"

engine::PreferenceStore& PopupGetItemTimeLimit::Store() const {
    return world()->store();
}

void PopupGetItemTimeLimit::Fields(engine::FieldVisitor& v) {
    BLBasePopUp::Fields(v);
    v("buttonGemVehicle", buttonGemVehicle);
    v("buttonGemDisableVehicle", buttonGemDisableVehicle);
    v("buttonWatchAdsVehicle", buttonWatchAdsVehicle);
    v("buttonFreeVehicle", buttonFreeVehicle);
    v("iconVehicle", iconVehicle);
    v("txtGem", txtGem);
    v("txtGemDisable", txtGemDisable);
    v("txtTitle", txtTitle);
    v("txtNameVehicle", txtNameVehicle);
    v("containerVehicle", containerVehicle);
    v("txtTimeDurationVehicle", txtTimeDurationVehicle);
    v("statBuffItems", statBuffItems);
    v("containerMoney", containerMoney);
    v("txtCountMoney", txtCountMoney);
    v("iconMoneyTemplate", iconMoneyTemplate);
    v("loanVehiclePrice", loanVehiclePrice);
    v("moneyPerGem", moneyPerGem);
}

void PopupGetItemTimeLimit::Awake() {
    BLBasePopUp::Awake();
    worldmap::OnClick(buttonGemVehicle, [this] { OnClickGem(); });
    worldmap::OnClick(buttonWatchAdsVehicle, [this] { OnClickWatchAds(); });
    worldmap::OnClick(buttonFreeVehicle, [this] { OnClickFree(); });
}

// The null test matters: while one kind is on offer the other pointer is null, so a null argument
// would match it.
bool PopupGetItemTimeLimit::Offers(const engine::Component* pickUp) const {
    return IsOpen() && pickUp &&
           (pickUp == static_cast<const engine::Component*>(vehicleTimeLimit) ||
            pickUp == static_cast<const engine::Component*>(objMoney));
}

// The vehicle is looked up before anything opens, so an unknown Id or a missing skin manager
// leaves the popup as it was.
void PopupGetItemTimeLimit::ShowVehicle(VehicleTimeLimit* pickUp) {
    const PlayerSkinManager* skins = Find<PlayerSkinManager>();
    const SkinStat* vehicle = skins && pickUp ? skins->Vehicle(pickUp->Id) : nullptr;
    if (!vehicle) return;
    BLBasePopUp::Show();
    // Both containers are hidden first, which removes whatever the previous offer showed.
    worldmap::SetShown(containerVehicle, false);
    worldmap::SetShown(containerMoney, false);
    vehicleTimeLimit = pickUp;
    objMoney = nullptr;
    IsVehicle = true;
    // The price goes on both gem buttons, as ShowButtons decides later which of them is seen.
    worldmap::SetText(txtGem, std::to_string(loanVehiclePrice));
    worldmap::SetText(txtGemDisable, std::to_string(loanVehiclePrice));
    worldmap::SetShown(containerVehicle, true);
    if (iconVehicle) iconVehicle->sprite = vehicle->iconSkin;
    worldmap::SetText(txtNameVehicle, StringTable::Text(*world(), vehicle->nameSkin));
    worldmap::SetText(txtTimeDurationVehicle,
                      StringFormats::TimeFormatMS2(static_cast<int>(pickUp->rideDuration)));
    worldmap::SetText(txtTitle, StringTable::Text(*world(), "timedOffer.speedUp"));
    // Rows beyond the vehicle's bonuses are hidden; bonuses beyond the rows are not shown.
    for (size_t i = 0; i < statBuffItems.size(); ++i) {
        StatBuffItem* row = statBuffItems[i];
        if (!row) continue;
        const bool used = i < vehicle->listBuffs.size();
        row->gameObject()->SetActive(used);
        if (used) row->SetInfo(vehicle->listBuffs[i]);
    }
    ShowButtons();
}

void PopupGetItemTimeLimit::ShowMoney(MoneyTimeLimit* pickUp, int countMoney) {
    if (!pickUp) return;
    BLBasePopUp::Show();
    worldmap::SetShown(containerVehicle, false);
    worldmap::SetShown(containerMoney, false);
    objMoney = pickUp;
    vehicleTimeLimit = nullptr;
    worldmap::SetShown(containerMoney, true);
    IsVehicle = false;
    worldmap::SetText(txtTitle, StringTable::Text(*world(), "timedOffer.moreMoney"));
    if (iconVehicle) iconVehicle->sprite = iconMoneyTemplate;
    worldmap::SetText(txtCountMoney, StringFormats::ShortNumberText(countMoney));
    // Must be set before the price is worked out, because GetGemPriceForMoney reads it.
    countMoneyGet = countMoney;
    const std::string price = std::to_string(GetGemPriceForMoney());
    worldmap::SetText(txtGem, price);
    worldmap::SetText(txtGemDisable, price);
    ShowButtons();
}

void PopupGetItemTimeLimit::ShowButtons() {
    for (engine::Object* b :
         {buttonGemVehicle, buttonGemDisableVehicle, buttonWatchAdsVehicle, buttonFreeVehicle})
        worldmap::SetShown(b, false);
    // Until the free ride has been used, a vehicle offer shows the free button alone. Money offers
    // never take this branch.
    if (IsVehicle && Store().GetInt(StoreKey::FirstGetFreeVehicleTimeLimit, 0) == 0) {
        worldmap::SetShown(buttonFreeVehicle, true);
        return;
    }
    const int price = IsVehicle ? loanVehiclePrice : GetGemPriceForMoney();
    // Without a wallet the offer counts as unaffordable; the advert button shows either way.
    const bool affordable = Find<Wallet>() && Find<Wallet>()->GetGem() >= price;
    worldmap::SetShown(buttonGemVehicle, affordable);
    worldmap::SetShown(buttonGemDisableVehicle, !affordable);
    worldmap::SetShown(buttonWatchAdsVehicle, true);
}

// The money one gem buys doubles with each map. At 500 per gem and map index 2 it is 500 * 4 =
// 2000, so 9000 costs 4 gems after the division drops the remainder. The price never falls below
// 3, which is also the result when moneyPerGem is 0.
int PopupGetItemTimeLimit::GetGemPriceForMoney() const {
    const int perGem = moneyPerGem * (1 << LoadedMapIndex(*context()));
    const int price = perGem == 0 ? 0 : countMoneyGet / perGem;
    return price < 4 ? 3 : price;
}

void PopupGetItemTimeLimit::OnClickGem() {
    Wallet* wallet = Find<Wallet>();
    // Worked out before the pay-out, since closing the popup resets the money amount to 0.
    const int price = IsVehicle ? loanVehiclePrice : GetGemPriceForMoney();
    // With both pointers null the offer is already gone, so a repeated press charges nothing.
    if (!wallet || wallet->GetGem() < price || (!vehicleTimeLimit && !objMoney)) return;
    wallet->ChangeGem(-price, false);
    if (IsVehicle)
        ChangeVehicleLimit();
    else
        GetMoney();
}

void PopupGetItemTimeLimit::OnClickWatchAds() {
    if (!vehicleTimeLimit && !objMoney) return;
    ShowRewardedAdvert(
        world()->services().ads(),
        [this] {
            if (!IsOpen()) return;  // the pick-up went while the advert played
            // Noted before the pay-out closes the popup, so the signal names the kind that was
            // paid.
            const bool vehicle = IsVehicle;
            if (vehicle)
                ChangeVehicleLimit();
            else
                GetMoney();
            rewardedAdWatched.Emit(vehicle ? RewardAdFeature::Free_Vehicle : RewardAdFeature::Free_Money);
        },
        engine::Action{});
}

void PopupGetItemTimeLimit::OnClickFree() {
    // The stored flag is checked again here, so the ride is given free only once even if the
    // button is pressed again.
    if (!IsVehicle || !vehicleTimeLimit || Store().GetInt(StoreKey::FirstGetFreeVehicleTimeLimit, 0) != 0)
        return;
    // Marked as used before the ride is handed over.
    Store().SetInt(StoreKey::FirstGetFreeVehicleTimeLimit, 1);
    ChangeVehicleLimit();
}

void PopupGetItemTimeLimit::ChangeVehicleLimit() {
    // HideEndTask nulls the member, so the pick-up is held in a local. Its duration and id are
    // read before Take, after which it is not touched.
    VehicleTimeLimit* pickUp = vehicleTimeLimit;
    if (!pickUp) return;
    const float duration = pickUp->rideDuration;
    const int id = pickUp->Id;
    HideEndTask();
    if (auto* skins = Find<PlayerSkinManager>()) skins->ChangeVehicleTimeLimit(duration, id);
    pickUp->Take();
}

void PopupGetItemTimeLimit::GetMoney() {
    MoneyTimeLimit* pickUp = objMoney;
    if (!pickUp) return;
    // Copied because HideEndTask sets countMoneyGet to 0, and the payment below would then be
    // nothing.
    const int amount = countMoneyGet;
    // The money flies from the panel, or from the popup itself when it has no panel.
    engine::Transform* from = popupPanel ? &popupPanel->transform : &transform();
    HideEndTask();
    pickUp->Take();
    worldmap::FlyMoneyThenPay(*context(), from, nullptr, amount);
}

// Wiping the offer makes later presses and advert rewards find nothing to pay out. IsVehicle keeps
// its last value, so it means something only while a pick-up is set.
void PopupGetItemTimeLimit::HideEndTask() {
    vehicleTimeLimit = nullptr;
    objMoney = nullptr;
    countMoneyGet = 0;
    BLBasePopUp::HideEndTask();
}
