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
#include "ui/PopUpFundingPass.h"
#include "ui/PopUpLevelUpBonus.h"
#include "ui/PopUpSkillTree.h"
#include "ui/PopupLuckyWheel.h"
#include "ui/PopupRewardReveal.h"
#include "ui/UIController.h"

namespace autopilot_rewards {

bool Visible(const engine::Object* o) {
    return o && o->activeInHierarchy();
}

// The reward reveal stands over the popup that granted it until it is continued.
PopupRewardReveal* OpenReveal(UIController* hud) {
    PopupRewardReveal* reveal = hud ? hud->popups.popupGetItem : nullptr;
    return reveal && reveal->gameObject()->activeInHierarchy() ? reveal : nullptr;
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
    // The pass: every cell that can be claimed, top to bottom, then close.
    if (auto* pass = dynamic_cast<PopUpFundingPass*>(&popup)) {
        if (autopilot_rewards::OpenReveal(world_.context().Get<UIController>())) return true;
        for (FundingPassItem* row : pass->listItem) {
            if (!row || !row->gameObject()->activeInHierarchy()) continue;
            for (engine::Object* claim : row->ClaimButton)
                if (autopilot_rewards::Visible(claim)) {
                    button = claim;
                    return true;
                }
        }
        button = pass->btnClose;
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
    if (PopupRewardReveal* reveal = autopilot_rewards::OpenReveal(hud)) {
        if (!autopilot_rewards::Visible(reveal->btnContinue)) return false;
        const bool pressed = engine::UiDriver::Click(world_, reveal->btnContinue);
        if (pressed) ++buttonsPressed_;
        return pressed;
    }
    if (hud->popups.TopPopup()) return false;
    rewardsIn_ -= 0.5f;
    if (rewardsIn_ > 0) return false;
    HudFeatureButtons& buttons = hud->featureButtons;
    // A lit dot says there is something to take: open its feature as a player would.
    const std::pair<engine::Object*, engine::Object*> lit[] = {
        {buttons.noticeFunding, buttons.buttonFundingPass},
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
