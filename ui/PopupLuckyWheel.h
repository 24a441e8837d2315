#pragma once
// The prize wheel's popup: the slots round a circle, a marker that runs round
// them, speeds up, runs, slows down and stops on the drawn slot, blinks, and the
// claim panel with the prize. The draw, the spins left and the payout are the
// wheel's (progression/LuckyWheel). Nothing closes the popup while it spins.
#include <string>
#include <vector>

#include "data/GeneralReward.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "foundation/ContextConnection.h"
#include "foundation/RewardedAdvert.h"
#include "progression/LuckyWheel.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One slot's view.
class LuckWheelItemUI : public engine::Component {
    SS_COMPONENT(LuckWheelItemUI)
  public:
    std::vector<engine::Color> bgQuality{{0.85f, 0.88f, 0.92f, 1}, {0.55f, 0.75f, 1, 1}, {1, 0.8f, 0.35f, 1}};
    engine::Image* icon = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Image* bg = nullptr;
    LuckyWheelReward luckyWheelReward;

    void Fields(engine::FieldVisitor& v) override;
    void SetInfo(const LuckyWheelReward& slot);
};

// The prize shown after a spin; tapping on once it has appeared goes back to the wheel.
class PanelLuckyWheelClaimReward : public engine::Component {
    SS_COMPONENT(PanelLuckyWheelClaimReward)
  public:
    engine::Object* title = nullptr;
    engine::Object* containerReward = nullptr;
    engine::Object* txtTapContinue = nullptr;  // the button under the text
    engine::Image* icon = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Object* panelLuckyWheel = nullptr;  // shown again on continue
    bool canHide = false;

    void Fields(engine::FieldVisitor& v) override;
    void Show(const GeneralReward& prize);
    void OnClickTapContinue();
    void Hide();

  protected:
    void Awake() override;

  private:
    engine::Sequence Appear();
};

class PopupLuckyWheel : public BLBasePopUp {
    SS_COMPONENT(PopupLuckyWheel)
  public:
    engine::Image* Marker = nullptr;
    float TimeSpin = 3;
    float TimeNextNode = 3;
    float speed = 0;
    float SpeedMin = 10;
    float SpeedMax = 120;
    float SlowDown = 50;
    float SpeedSmoothTime = 2;
    float radius = 330;  // of the circle the slots stand on
    int stopAt = 0;
    bool stop = false;
    bool spinning = false;
    std::vector<LuckWheelItemUI*> items;
    engine::Object* panelLuckyWheel = nullptr;
    PanelLuckyWheelClaimReward* panelClaimReward = nullptr;
    int indexNodeCur = 0;
    engine::Object* buttonFree = nullptr;
    engine::Object* buttonGem = nullptr;
    engine::Object* buttonGemDisable = nullptr;
    engine::Object* buttonWatchAds = nullptr;
    engine::Object* buttonWatchAdsDisable = nullptr;
    engine::Text* txtCountWatchAds = nullptr;
    engine::Text* txtGemSpin = nullptr;
    engine::Text* txtGemSpinDisable = nullptr;
    engine::Object* containerBlockSpin = nullptr;
    float timeInterval = 0;
    float TimeFade = 0.5f;
    int MaxCountFade = 5;
    int countFade = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    void HideEndTask() override;  // ignored while spinning
    void LoadUI();
    void OnClickFree();
    void OnClickGem();
    void OnClickWatchAds();
    void StartSpin();

  protected:
    void Awake() override;
    void Update() override;

  private:
    LuckyWheelController* Wheel() const { return Find<LuckyWheelController>(); }
    void ShowButton();
    void ShowChances();
    void MoveMarker(int slot);
    void Run(float dt);
    void Blink(float dt);
    void Finish();
    int SlotCount() const;
    ContextConnection<LuckyWheelController> changedWatch_;
    float runFor_ = 0;        // since the spin started
    float finalStepIn_ = -1;  // until the last step onto the drawn slot
    bool blinking_ = false;
    float fadeFor_ = 0;
    float markerAlpha_ = 1;  // as the layout draws it
    RewardClaim advertClaim_ = 0;
    int shownAdverts_ = -1;  // what the chance text shows
    int64_t shownLeft_ = -2;
};
