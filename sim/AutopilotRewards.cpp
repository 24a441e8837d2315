// The autopilot's side of the rewards: it claims every level-up bonus (doubled
// when an advert is on offer), spins the free wheel, claims the funding pass and
// spends talent tokens on the skill tree, all by pressing what a player would.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/ui/UiDriver.h"
#include "foundation/Wallet.h"
#include "sim/Autopilot.h"
#include "ui/BLBasePopUp.h"
#include "ui/PopUpLevelUpBonus.h"
#include "ui/PopUpSkillTree.h"
#include "ui/PopupLuckyWheel.h"
#include "ui/UIController.h"

namespace autopilot_rewards {

bool Visible(const engine::Object* o) {
    return o && o->activeInHierarchy();
}

}  // namespace autopilot_rewards

bool Autopilot::RewardButtonFor(BLBasePopUp& popup, engine::Object*& button) {
    button = nullptr;
    if (auto* levelUp = dynamic_cast<PopUpLevelUpBonus*>(&popup)) {
        if (!levelUp->ClaimReady() || levelUp->AwaitingAdvert()) return true;
        button = levelUp->ClaimButton(levelUp->DoubleOffered());
        return true;
    }
    // The wheel: the free spin only; the prize is taken once the claim panel lets go.
    if (auto* wheel = dynamic_cast<PopupLuckyWheel*>(&popup)) {
        PanelLuckyWheelClaimReward* claim = wheel->panelClaimReward;
        if (wheel->spinning) return true;
        if (claim && claim->gameObject()->activeSelf()) {
            if (claim->canHide) button = claim->txtTapContinue;
            return true;
        }
        button = autopilot_rewards::Visible(wheel->buttonFree) ? wheel->buttonFree : wheel->btnClose;
        return true;
    }
    // The skill tree: the next node while the tokens cover it (nodes are bought in order, so the
    // next one is always the cheapest to hand), then close.
    if (auto* tree = dynamic_cast<PopUpSkillTree*>(&popup)) {
        const Wallet* wallet = world_.context().Get<Wallet>();
        const bool affordable = wallet && wallet->TalentToken() >= tree->price;
        button = affordable && autopilot_rewards::Visible(tree->bottomButtonUpgrade)
                     ? tree->bottomButtonUpgrade
                     : tree->btnClose;
        return true;
    }
    return false;
}

bool Autopilot::PressRewardFeature() {
    UIController* hud = world_.context().Get<UIController>();
    if (!hud) return false;
    if (hud->popups.TopPopup()) return false;
    rewardsIn_ -= 0.5f;
    if (rewardsIn_ > 0) return false;
    HudFeatureButtons& buttons = hud->featureButtons;
    // A lit dot says there is something to take: open its feature as a player would.
    const std::pair<engine::Object*, engine::Object*> lit[] = {
        {buttons.noticeLuckyWheel, buttons.buttonLuckyWheel},
        {buttons.noticeSkillTree, buttons.buttonSkillTree},
    };
    for (const auto& [dot, button] : lit) {
        if (!autopilot_rewards::Visible(dot) || !autopilot_rewards::Visible(button)) continue;
        rewardsIn_ = 5;
        if (engine::UiDriver::Click(world_, button)) {
            ++buttonsPressed_;
            return true;
        }
    }
    return false;
}
