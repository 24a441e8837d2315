#pragma once
// The HUD root: the currency counters, the funding bar and level, the dirt
// meter, the feature buttons (shown from the funding-level gates), the
// notice dots and every shared popup. Popups open under ingamePopUpParent;
// the last open one there is on top, and Back closes that one only.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "foundation/UiRequests.h"
#include "foundation/ContextConnection.h"
#include "foundation/Wallet.h"
#include "ui/BLBasePopUp.h"
#include "ui/FillBarWithTextIncrement.h"
#include "ui/FxNumber.h"
#include "ui/HudFunding.h"
#include "ui/LaterPopups.h"
#include "ui/LayoutGroupCustomUI.h"
#include "ui/PopupRewardReveal.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class PopupMap;
class PopUpPlayerStat;

class UIController : public engine::Component {
    SS_COMPONENT(UIController)
  public:

    PopUpShipper* popupShipper = nullptr;
    PopUpCompleteShipping* popUpCompleteShipping = nullptr;
    PopUpUpgradeLocation* popUpUpgradeLocation = nullptr;
    PopUpStaffUpgrade* popUpBotUpgrade = nullptr;
    PopUpFundingPass* popUpFundingPass = nullptr;
    PopUpDailyTask* popUpDailyTasks = nullptr;
    PopupGetItemTimeLimit* popupGetItemTimeLimit = nullptr;
    PopupCleanBot* popupCleanBot = nullptr;
    PopupRewardReveal* popupGetItem = nullptr;
    PopUpLevelUpBonus* popupLevelUpBonus = nullptr;
    PopupMap* popupMap = nullptr;
    FxNumber* fxNumberMoney = nullptr;
    FxNumber* fxNumberGem = nullptr;
    FxNumber* fxNumberToken = nullptr;
    engine::Canvas* myCanvas = nullptr;
    FillBarWithTextIncrement* fundingText = nullptr;
    engine::Text* TextLevel = nullptr;
    engine::Object* cleanMeter = nullptr;
    engine::Image* cleanMeterFill = nullptr;
    engine::Object* btnClean = nullptr;
    engine::Text* ShipperRemainText = nullptr;
    engine::Object* buttonDailyTask = nullptr;
    engine::Object* buttonLuckyWheel = nullptr;
    engine::Object* buttonMap = nullptr;
    engine::Object* buttonShop = nullptr;
    engine::Object* buttonSkillTree = nullptr;
    engine::Object* buttonSkin = nullptr;
    engine::Object* buttonSetting = nullptr;
    engine::Object* buttonUpgradeStaff = nullptr;
    LayoutGroupCustomUI* layoutLeftFunction = nullptr;
    LayoutGroupCustomUI* layoutRightFunction = nullptr;
    engine::RectTransform* topBar = nullptr;
    ShipperNoticeExtend* NoticeShipper = nullptr;
    engine::Transform* topBarParent = nullptr;  // taken at Start
    engine::Transform* ingamePopUpParent = nullptr;
    engine::Object* safeAreaBottomFill = nullptr;
    engine::Object* noticeDaily = nullptr;
    engine::Object* noticeFunding = nullptr;
    engine::Object* compassNotice = nullptr;
    engine::Object* noticeUpgradeStaff = nullptr;
    // Popups the feature buttons open whose owners come later.
    BLBasePopUp* popupShop = nullptr;
    PopupSetting* popupSetting = nullptr;
    PopupLuckyWheel* popupLuckyWheel = nullptr;
    PopUpSkinSelector* popupSkin = nullptr;
    BLBasePopUp* popupSkillTree = nullptr;
    PopUpPlayerStat* popUpPlayerStat = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void ChangeTextMoney(int money);
    void ChangeTextGem(int gem);
    void ChangeTextToken(int token);
    void ReloadButton();
    void TurnOffIngamePopUp();
    void InitShipperPopUp(int amount);
    // A world point as HUD canvas units (y up), where fly-to-HUD effects start.
    engine::Vector2 GetAnchorPoint(const engine::Vector3& worldPos) const;
    void OnButtonClean();
    void FocusCameraShipper();
    void ResetTopBar();
    void FullScreenPopupShow();
    void FullScreenPopupHide();

    // The open popup drawn on top of the others, or null.
    BLBasePopUp* TopPopup() const;
    // Closes the top popup only; false when none is open. Back and Escape land here.
    bool CloseTopPopup();
    // Opens a popup from a HUD button; a missing popup is skipped.
    static void OpenPopup(BLBasePopUp* popup) {
        if (popup) popup->Show();
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BindButtons();
    void UpdateDirtMeter();
    // Answers of the request board: what the game below asks the HUD to open, close, light or show.
    void AnswerRequests();
    void MarkAnswered();
    void StopAnswering();
    void OpenRequested(const PopupRequest& request);
    void CloseRequested(PopupId id, const engine::Component* from);
    void ShowNotice(Notice notice, bool on);
    void ShowButton(HudButton button, bool bound);
    void ShowNewMapNotice(int map);
    // The counters follow the wallet from whichever of Awake and Start first finds it.
    void WatchWallet();
    ContextConnection<Wallet, const BalanceChange&> moneyWatch_, gemsWatch_, tokensWatch_;
    ContextConnection<Wallet, int> landedWatch_;
    ContextConnection<Wallet> loadedWatch_;
    std::vector<BLBasePopUp*> scratch_;  // keeps its capacity
    HudFunding funding_{*this};
    UiRequests* requests_ = nullptr;
    engine::Signal<const PopupRequest&>::Connection openConnection_ = 0;
    engine::Signal<PopupId, const engine::Component*>::Connection closeConnection_ = 0;
    engine::Signal<Notice, bool>::Connection noticeConnection_ = 0;
    engine::Signal<HudButton, bool>::Connection buttonConnection_ = 0;
};
