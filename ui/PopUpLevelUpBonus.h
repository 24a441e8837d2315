#pragma once
// The funding level-up's celebration: the new level, the features it opens and
// its bonus, claimed plainly or doubled by an advert. Whatever closes it (Back,
// a map load) claims the plain bonus, so a shown bonus is always paid, once.
// Closing asks for a review from level 4 on (the notification permission is asked
// for as it opens, by the services), then starts the new offers' camera tour.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "foundation/RewardedAdvert.h"
#include "progression/LevelUpBonus.h"
#include "ui/BLBasePopUp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PopUpLevelUpBonus : public BLBasePopUp {
    SS_COMPONENT(PopUpLevelUpBonus)
  public:
    engine::Object* fxStar = nullptr;
    engine::Vector2 startPos{0, 0}, endPos{0, 0};
    engine::Text* currentLevelText = nullptr;
    engine::Object* featureBlock = nullptr;
    std::vector<engine::Object*> featureRows;  // each with an "Icon" image and a "Text" label
    std::vector<std::string> featureIcon;      // seven sprites, in the announcement order
    engine::Object* titleReward = nullptr;
    engine::Object* rewardRow = nullptr;
    engine::Image* moneyOrGem = nullptr;
    engine::Text* rewardMoneyOrGem = nullptr;
    engine::Object* tokenRow = nullptr;
    engine::Text* rewardToken = nullptr;
    engine::Object* incomeRow = nullptr;
    engine::Text* textIncomeIncreased = nullptr;
    // The two claim rows, popping in one after the other; each holds its "Button".
    engine::Object* button1 = nullptr;  // claim twice over, for an advert
    engine::Object* button2 = nullptr;  // claim
    float waitBetweenScale = 0.2f;
    float scaleUpTime = 0.2f;
    std::string levelUpClip = "levelUp";
    std::string spriteMoney = "coin", spriteGem = "gem", spriteToken = "token";

    void Fields(engine::FieldVisitor& v) override;

    // Shows the oldest unclaimed bonus (or, with no bonus keeper, `level` without one).
    void ShowFor(int level);
    void Show() override { ShowFor(shown_.level); }
    void ClaimNormal();
    void ClaimDouble();
    void HideEndTask() override;

    const LevelUpGain& shown() const { return shown_; }
    // The button of a claim row (the doubling's or the plain one).
    engine::Object* ClaimButton(bool doubled) const;
    // The claim buttons take presses once the second has fully appeared.
    bool ClaimReady() const;
    // An advert can be shown now, so the doubling is on offer.
    bool DoubleOffered() const;
    // The doubling's advert is on screen: its answer is still to come.
    bool AwaitingAdvert() const;

  protected:
    void Awake() override;

  private:
    void Fill();
    void Claim(bool doubled);
    engine::Sequence GoAnimation();
    LevelUpGain shown_;
    bool claimed_ = true;  // nothing shown yet: nothing to claim
    int serial_ = 0;
    bool advertAsked_ = false;
    RewardClaim advertClaim_ = 0;  // forfeited when the popup closes first  // one per bonus shown, so a late
                                   // advert pays only the bonus it was for
};
