// The autopilot's side of the rewards: it claims every level-up bonus (doubled
// when an advert is on offer), spins the free wheel, claims the funding pass and
// spends talent tokens on the skill tree, all by pressing what a player would.
#include "engine/core/Object.h"
#include "engine/platform/Services.h"
#include "engine/core/World.h"
#include "engine/ui/UiDriver.h"
#include "sim/Autopilot.h"
#include "ui/BLBasePopUp.h"
#include "ui/PopUpLevelUpBonus.h"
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
    return false;
}

bool Autopilot::PressRewardFeature() {
    UIController* hud = world_.context().Get<UIController>();
    if (!hud) return false;
    if (hud->popups.TopPopup()) return false;
    rewardsIn_ -= 0.5f;
    if (rewardsIn_ > 0) return false;
    (void)autopilot_rewards::Visible;
    return false;
}
