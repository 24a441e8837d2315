#pragma once
// The HUD root. Its widgets sit in three parts that match the screen's areas:
// the top bar (counters, funding bar and level), the feature buttons with their
// notice dots, and the popups with their stack. The root holds the canvas, the
// dirt meter and the full-screen fill, answers the session's request board for
// the parts, and provides the funding bar to progression as its FundingDisplay.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/StringTable.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "ui/HudFeatureButtons.h"
#include "ui/HudFunding.h"
#include "ui/HudPopups.h"
#include "ui/HudTopBar.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

class UIController : public engine::Component {
    SS_COMPONENT(UIController)
  public:
    HudTopBar topBar;
    HudFeatureButtons featureButtons;
    HudPopups popups;
    engine::Canvas* myCanvas = nullptr;
    engine::Object* cleanMeter = nullptr;
    engine::Image* cleanMeterFill = nullptr;
    engine::Object* btnClean = nullptr;
    engine::Text* ShipperRemainText = nullptr;
    engine::Object* safeAreaBottomFill = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void ReloadButton();
    void TurnOffIngamePopUp();
    // A world point as HUD canvas units (y up), where fly-to-HUD effects start.
    engine::Vector2 GetAnchorPoint(const engine::Vector3& worldPos) const;
    void OnButtonClean();
    void FocusCameraShipper();
    void FullScreenPopupShow();
    void FullScreenPopupHide();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void UpdateDirtMeter();
    // Money picked up flies as a coin from the player into the counter, which shows it on arrival.
    void MoneyLanded(int shown);
    void ShowLatestMoney();
    int moneyShown_ = 0;  // what the money counter should read once the coins in the air land
    int coinsInAir_ = 0;
    float coinCooldown_ = 0;            // real seconds before the next coin may leave
    engine::Vector2 laidOutFor_{0, 0};  // the screen the feature buttons' columns were laid out for
    void ShowNewMapNotice(int map);
    // The counters follow the wallet from whichever of Awake and Start first finds it.
    void WatchWallet();
    ContextConnection<Wallet, const BalanceChange&> moneyWatch_, gemsWatch_, tokensWatch_;
    ContextConnection<Wallet, int> landedWatch_;
    ContextConnection<Wallet> loadedWatch_;
    // Answers of the request board: what the game below asks the HUD to open, close, light or show.
    void AnswerRequests();
    void MarkAnswered();
    void StopAnswering();
    HudFunding funding_{*this};
    UiRequests* requests_ = nullptr;
    ContextConnection<UiRequests, const PopupRequest&> openWatch_;
    ContextConnection<UiRequests, PopupId, const engine::Component*> closeWatch_;
    ContextConnection<UiRequests, Notice, bool> noticeWatch_;
    ContextConnection<UiRequests, HudButton, bool> buttonWatch_;
    // A new language: the open popups write their own texts again.
    void Relabel();
    ContextConnection<StringTable> languageWatch_;
};
