/*
 * Opens and closes the HUD's popups for its buttons, for Back and for requests that name a
 * PopupId. The stack is not stored: it is the order of the children under ingamePopUpParent, which
 * TopPopup and CloseAll read afresh on each call. A request carries its sender as a general
 * component, which OpenRequested casts to the type the popup needs and CloseRequested compares
 * with what the popup is showing. Popup fields may be null, and such popups are skipped. An id
 * handled here needs its case in MarkAnswered, OpenRequested and CloseRequested alike.
 */
#include "ui/HudPopups.h"

#include "bots/StaffRoom.h"
#include "engine/core/Object.h"
#include "progression/ShipperStation.h"
#include "stations/LocationUpgradeControl.h"
#include "ui/BLBasePopUp.h"
#include "ui/PopUpPlayerStat.h"
#include "ui/PopupCleanBot.h"
#include "ui/PopupGetItemTimeLimit.h"
#include "ui/PopupMap.h"
#include "ui/PopupRewardReveal.h"
#include "venues/CleanBot.h"
#include "venues/TimedSpawn.h"

void HudPopups::Fields(engine::FieldVisitor& v) {
    v("ingamePopUpParent", ingamePopUpParent);
    v("popupShipper", popupShipper);
    v("popupCompleteShipping", popupCompleteShipping);
    v("popUpUpgradeLocation", popUpUpgradeLocation);
    v("popUpBotUpgrade", popUpBotUpgrade);
    v("popUpDailyTasks", popUpDailyTasks);
    v("popupGetItem", popupGetItem);
    v("levelUpPopup", levelUpPopup);
    v("popupMap", popupMap);
    v("popupShop", popupShop);
    v("popupSetting", popupSetting);
    v("popupLuckyWheel", popupLuckyWheel);
    v("popupSkin", popupSkin);
    v("popupSkillTree", popupSkillTree);
    v("popupFundingPass", popupFundingPass);
    v("popUpPlayerStat", popUpPlayerStat);
    v("popupCleanBot", popupCleanBot);
    v("popupTimedOffer", popupTimedOffer);
}

void HudPopups::Open(BLBasePopUp* popup) {
    if (popup) popup->Show();
}

BLBasePopUp* HudPopups::TopPopup() const {
    if (!ingamePopUpParent) return nullptr;
    const auto& children = ingamePopUpParent->children();
    // Later siblings draw on top, so the walk goes from the last child to the first. Active
    // children that are neither a popup nor the reward reveal are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Object* o = (*it)->gameObject();
        if (!o->activeSelf()) continue;
        if (auto* popup = o->GetComponent<BLBasePopUp>()) return popup;
        // The reward reveal sits on top until its continue button is pressed:
        // Back must not close the popup under it.
        if (o->GetComponent<PopupRewardReveal>()) return nullptr;
    }
    return nullptr;
}

bool HudPopups::CloseTopPopup() {
    BLBasePopUp* top = TopPopup();
    // Also false while the reward reveal is on top, since TopPopup returns null then.
    if (!top) return false;
    top->HideEndTask();
    return true;
}

void HudPopups::CloseAll() {
    if (!ingamePopUpParent) return;
    // The open popups are collected first and hidden afterwards, so a hide that reorders or
    // removes children cannot break the walk over them.
    scratch_.clear();
    for (engine::Transform* child : ingamePopUpParent->children())
        if (auto* popup = child->gameObject()->GetComponent<BLBasePopUp>(); popup && popup->IsOpen())
            scratch_.push_back(popup);
    for (BLBasePopUp* popup : scratch_) popup->HideEndTask();
    scratch_.clear();
}

void HudPopups::InitShipperPopUp(int amount) {
    if (!popupShipper) return;
    popupShipper->UpdateState(amount);
    // Cleared after UpdateState, so it ends false whatever that call leaves in it.
    popupShipper->MoneyClaimable = false;
}

// An id counts as answered only while its popup field is set, so call this again when a popup is
// added. NewMapNotice and InGame are left to the HUD root.
void HudPopups::MarkAnswered(UiRequests& requests) const {
    requests.SetAnswered(PopupId::StaffUpgrade, popUpBotUpgrade != nullptr);
    requests.SetAnswered(PopupId::StationVariant, popUpUpgradeLocation != nullptr);
    requests.SetAnswered(PopupId::Shipper, popupShipper != nullptr);
    requests.SetAnswered(PopupId::ShipperComplete, popupCompleteShipping != nullptr);
    requests.SetAnswered(PopupId::LevelUpBonus, levelUpPopup != nullptr);
    requests.SetAnswered(PopupId::WorldMap, popupMap != nullptr);
    requests.SetAnswered(PopupId::CleanBot, popupCleanBot != nullptr);
    requests.SetAnswered(PopupId::TimedOffer, popupTimedOffer != nullptr);
}

void HudPopups::OpenRequested(const PopupRequest& request) {
    switch (request.id) {
        case PopupId::StaffUpgrade: {
            // A sender of another type, or none, casts to null and the request is dropped. The
            // data goes in before Show, so the popup opens with this room's staff.
            auto* room = dynamic_cast<StaffRoom*>(request.from);
            if (!popUpBotUpgrade || !room) return;
            popUpBotUpgrade->UpdateData(room->botConfigs, room);
            popUpBotUpgrade->Show();
            return;
        }
        case PopupId::StationVariant: {
            auto* control = dynamic_cast<LocationUpgradeControl*>(request.from);
            if (popUpUpgradeLocation && control) popUpUpgradeLocation->UpdateInfo(control, request.value);
            return;
        }
        case PopupId::Shipper:
            if (popupShipper) popupShipper->ShowFor(dynamic_cast<ShipperStation*>(request.from));
            return;
        case PopupId::ShipperComplete:
            if (auto* shipper = dynamic_cast<ShipperStation*>(request.from); shipper && popupCompleteShipping)
                popupCompleteShipping->ShowReward(shipper->reward);
            return;
        case PopupId::LevelUpBonus:
            if (levelUpPopup) levelUpPopup->ShowFor(request.value);
            return;
        case PopupId::WorldMap:
            Open(popupMap);
            return;
        case PopupId::CleanBot: {
            auto* dock = dynamic_cast<CleanBotChargeDock*>(request.from);
            if (popupCleanBot && dock) popupCleanBot->Show(dock);
            return;
        }
        case PopupId::TimedOffer:
            if (!popupTimedOffer) return;
            // The sender's type picks the offer: a vehicle is tried first, then money, and only
            // money uses request.value. Any other sender opens nothing.
            if (auto* vehicle = dynamic_cast<VehicleTimeLimit*>(request.from))
                popupTimedOffer->ShowVehicle(vehicle);
            else if (auto* money = dynamic_cast<MoneyTimeLimit*>(request.from))
                popupTimedOffer->ShowMoney(money, request.value);
            return;
        case PopupId::NewMapNotice:  // the HUD root shows it among the in-game popups
        case PopupId::InGame:
        case PopupId::Count:
            return;
    }
}

// A null `from` closes the popup whatever it shows. A given one closes the staff, station,
// shipper, clean bot and timed offer popups only if they are showing that sender, so a room that
// goes away cannot close a popup that has moved on to another room. The level-up, world map and
// shipper-complete popups ignore the sender.
void HudPopups::CloseRequested(PopupId id, const engine::Component* from) {
    BLBasePopUp* popup = nullptr;
    switch (id) {
        case PopupId::StaffUpgrade:
            if (!popUpBotUpgrade || (from && popUpBotUpgrade->currentController != from)) return;
            // Hidden first, while currentController is still set. The pointer is cleared
            // afterwards even if the popup was already closed.
            if (popUpBotUpgrade->IsOpen()) popUpBotUpgrade->HideEndTask();
            // The room that asks may be going: the popup must not keep pointing at it.
            if (from) popUpBotUpgrade->currentController = nullptr;
            return;
        case PopupId::StationVariant:
            if (!popUpUpgradeLocation || (from && static_cast<const engine::Component*>(
                                                      popUpUpgradeLocation->currentLocation) != from))
                return;
            popup = popUpUpgradeLocation;
            break;
        case PopupId::Shipper:
            if (popupShipper && from && popupShipper->station != from) return;
            popup = popupShipper;
            break;
        case PopupId::ShipperComplete:
            popup = popupCompleteShipping;
            break;
        case PopupId::LevelUpBonus:
            popup = levelUpPopup;
            break;
        case PopupId::WorldMap:
            popup = popupMap;
            break;
        case PopupId::CleanBot:
            if (!popupCleanBot || (from && popupCleanBot->dock != from)) return;
            if (popupCleanBot->IsOpen()) popupCleanBot->HideEndTask();
            // The dock that asks may be going (the map unloads): the popup must not keep pointing at it.
            if (from) popupCleanBot->dock = nullptr;
            return;
        case PopupId::TimedOffer:
            // An offer from another sender leaves `popup` null, so nothing is closed.
            if (popupTimedOffer && (!from || popupTimedOffer->Offers(from))) popup = popupTimedOffer;
            break;
        case PopupId::NewMapNotice:
        case PopupId::InGame:  // the HUD root closes every in-game popup
        case PopupId::Count:
            return;
    }
    // The cases that break end here. A popup that is already closed is not hidden a second time.
    if (popup && popup->IsOpen()) popup->HideEndTask();
}
