#pragma once
// The HUD's popups: every shared popup, the stack they open on (the last open
// one under `ingamePopUpParent` is on top, and Back closes that one only), and
// the popups the request board opens and closes by id. A feature button's popup
// is there once its feature is built (the layout names it); until then the
// field is empty and the button stays hidden.
#include <vector>

#include "engine/core/Fields.h"
#include "foundation/UiRequests.h"
#include "ui/BLBasePopUp.h"
#include "ui/PopUpCompleteShipping.h"
#include "ui/PopUpLevelUpBonus.h"
#include "ui/PopUpShipper.h"
#include "ui/PopUpSkillTree.h"
#include "ui/PopUpStaffUpgrade.h"
#include "ui/PopUpUpgradeLocation.h"
#include "ui/PopupRewardReveal.h"

class PopUpPlayerStat;
class PopupCleanBot;
class PopupMap;
class PopupGetItemTimeLimit;

namespace engine {
class Transform;
}

class HudPopups {
  public:
    engine::Transform* ingamePopUpParent = nullptr;
    PopUpShipper* popupShipper = nullptr;
    PopUpCompleteShipping* popupCompleteShipping = nullptr;
    PopUpUpgradeLocation* popUpUpgradeLocation = nullptr;
    PopUpStaffUpgrade* popUpBotUpgrade = nullptr;
    PopupRewardReveal* popupGetItem = nullptr;
    PopUpLevelUpBonus* levelUpPopup = nullptr;
    PopUpPlayerStat* popUpPlayerStat = nullptr;
    PopupCleanBot* popupCleanBot = nullptr;            // at the cleaning robot's dock
    PopupGetItemTimeLimit* popupTimedOffer = nullptr;  // a timed bonus pick-up's offer
    // What the feature buttons open.
    PopupMap* popupMap = nullptr;  // joined from the world map's layout by BuildHud
    BLBasePopUp* popupShop = nullptr;
    BLBasePopUp* popUpDailyTasks = nullptr;
    BLBasePopUp* popupLuckyWheel = nullptr;
    BLBasePopUp* popupSkin = nullptr;
    BLBasePopUp* popupSkillTree = nullptr;
    BLBasePopUp* popupSetting = nullptr;
    BLBasePopUp* popupFundingPass = nullptr;

    void Fields(engine::FieldVisitor& v);

    // Opens a popup from a HUD button; a missing popup is skipped.
    static void Open(BLBasePopUp* popup);
    // The open popup drawn on top of the others, or null.
    BLBasePopUp* TopPopup() const;
    // Closes the top popup only; false when none is open.
    bool CloseTopPopup();
    // Closes every open popup on the stack (a map is loading); a closed one is left alone.
    void CloseAll();
    void InitShipperPopUp(int amount);

    // The request board's side: which ids have a popup here, and opening or closing one by id.
    void MarkAnswered(UiRequests& requests) const;
    void OpenRequested(const PopupRequest& request);
    void CloseRequested(PopupId id, const engine::Component* from);

  private:
    std::vector<BLBasePopUp*> scratch_;  // keeps its capacity
};
