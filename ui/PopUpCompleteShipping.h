#pragma once
// The delivered order's rating and pay: one to five stars by the time that
// was left, the money and gems earned, a plain claim and a doubled claim for a
// watched advert. The stand has paid the reward already when this opens (the
// money counted as in flight): claiming lands it on the HUD, and closing by any
// route (Back, a map load) is the plain claim. An advert that ends after the
// popup closed adds nothing.
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "progression/ShipperRules.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Text;
}

class PopUpCompleteShipping : public BLBasePopUp {
    SS_COMPONENT(PopUpCompleteShipping)
  public:
    float waitNormalStar = 0.2f;
    float waitBigStar = 0.35f;
    float scaleUpTime = 0.25f;
    float waitBetweenScale = 0.2f;
    float RewardScaleTime = 0.2f;
    engine::Text* moneyToClaim = nullptr;
    engine::Text* gemToClaim = nullptr;
    std::vector<engine::Object*> star;
    engine::Object* titleReward = nullptr;
    engine::Object* RewardMoney = nullptr;
    engine::Object* RewardGem = nullptr;
    engine::Object* ButtonClaim = nullptr;
    engine::Object* ButtonSkip = nullptr;  // the doubled claim, shown a second after the plain one
    int currentStar = 0;
    int currentMoney = 0;
    int CurrentGem = 0;

    // The doubled claim paid for a watched advert (the advert log may listen).
    engine::Signal<RewardAdFeature> rewardedAdWatched;

    void Fields(engine::FieldVisitor& v) override;

    // Opens on a reward the stand has paid already.
    void ShowReward(const ShipperReward& reward);
    void ClaimReward();
    void ClaimX2Reward();
    void HideEndTask() override;
    bool RewardPending() const { return pending_; }

  protected:
    void Awake() override;

  private:
    engine::Sequence Reveal();
    void Land(bool logClaim);
    void ShowAmounts();
    bool pending_ = false;
    int opened_ = 0;  // counts openings, so an advert can tell the popup it was asked from
};
