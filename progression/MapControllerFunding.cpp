// Funding points: adding them, the level-up, the pre-save and the bar animation.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/MapManager.h"
#include "foundation/Wallet.h"
#include "foundation/StoreKey.h"
#include "player/CameraFollow.h"
#include "progression/MapController.h"
#include "ui/LaterPopups.h"
#include "ui/UIController.h"

namespace {

void ShowCameraTour() {
    if (CameraFollow::Instance) CameraFollow::Instance->Show(true);
}

}  // namespace

// Adds points, stores them, raises the level if they suffice, and then, when animated, sends icons
// to the bar and makes the next offer as they land. Without animation it ends after storing, which
// lets UpgradeFull call it once per station. A call raises at most one level.
void MapController::IncreaseFundingAmount(int amount, engine::Transform* placeSpawn, bool anim) {
    if (AtReconstructionCap()) {
        // No points until the map is reconstructed; the offer still moves on.
        StartSequence(UpgradeNoVariantLater());
        return;
    }
    // Kept before the amount changes, because BarAnimation starts its fill from here.
    prevAmount = currentFundingAmount;
    // Beyond the last table row there is no level to earn: the amount is pinned to the last
    // requirement, the bar reads MAX, and the next offer is made at once without flying icons.
    if (PastTable()) {
        currentFundingAmount = fundingRequired.empty() ? 0 : fundingRequired.back();
        SetBarMax();
        ShowLevelText();
        GetNextUpgrade(false);
        ShowCameraTour();
        return;
    }
    // Negative amounts count as 0 and the sum saturates, so points can neither drop nor wrap
    // around here.
    currentFundingAmount = Wallet::SaturatingAdd(currentFundingAmount, std::max(0, amount));
    Store().SetInt(StoreKey::CurrentFundingAmount(currentMap), currentFundingAmount);
    const bool raised = currentFundingAmount >= RequiredFor(currentFundingLevel);
    LevelUp = raised;
    if (raised) RaiseLevel();
    if (!anim) return;
    const int serial = instanceSerial_;
    MapController* self = this;
    engine::Action landed = [self, serial, raised] {
        // The icons may land after the map has gone. The instance is compared first and then the
        // serial, since a later controller could occupy the same address.
        if (Instance != self || instanceSerial_ != serial) return;
        self->StartSequence(self->BarAnimation(raised, self->PastTable()));
        self->GetNextUpgrade(raised);
    };
    HudRewardFx* fx = HudRewardFx::Instance;
    UIController* ui = UIController::Instance;
    // With no effect layer or HUD the landing step runs directly; otherwise the next upgrade would
    // not be offered.
    if (!fx || !ui) {
        landed();
        return;
    }
    const engine::Vector2 from2 = placeSpawn ? ui->GetAnchorPoint(placeSpawn->position()) : engine::Vector2{};
    const engine::Vector3 from{from2.x, from2.y, 0};
    const engine::Vector3 to = ui->fundingText ? ui->fundingText->transform().position() : engine::Vector3{};
    fx->CallSequenceSpawnItem(fundingIconSprite, amount, from, to, std::move(landed));
}

// Moves up one level and carries the surplus over. The level is incremented first, so the
// requirement just met is at level - 1: with 120 points at level 3 and a requirement of 100, the
// level becomes 4 and 20 points remain.
void MapController::RaiseLevel() {
    ++currentFundingLevel;
    if (currentFundingLevel >= GlobalStat::FundingToUnlockUpgradeFree)
        Store().SetBool(StoreKey::CanUpgradeFree, true);
    if (PastTable())
        currentFundingAmount = fundingRequired.empty() ? 0 : fundingRequired.back();
    else
        currentFundingAmount -= fundingRequired[static_cast<size_t>(currentFundingLevel - 1)];
    // Must follow the increment, because the notice looks at the pass rewards of each level below
    // the current one.
    CheckNotice();
    // Replaces the amount stored before the level-up, which still included the points now spent on
    // it.
    Store().SetInt(StoreKey::CurrentFundingAmount(currentMap), currentFundingAmount);
    Store().SetInt(StoreKey::CurrentFundingLevelMap(currentMap), currentFundingLevel);
    if (MapManager::instance) MapManager::instance->HandleUpFundingLevelMap(currentMap);
    if (UIController::Instance) UIController::Instance->ReloadButton();
    // The timed vehicle and money spawners test their unlock when they exist.
}

engine::Sequence MapController::UpgradeNoVariantLater() {
    co_await engine::WaitSeconds(0.5f);
    UpgradeNoVariant();
}

// Stores the result of a free variant ahead of the choice and leaves the fields in memory
// unchanged, so the later IncreaseFundingAmount starts from the old amount and does not count the
// points twice. For example, 80 points plus 30 against a requirement of 100 stores the next level
// and 10 points.
void MapController::PreSaveFunding() {
    if (AtReconstructionCap() || PastTable()) return;
    int amount = Wallet::SaturatingAdd(currentFundingAmount, freeVariantFundingLevel);
    const int required = RequiredFor(currentFundingLevel);
    if (amount >= required) {
        amount -= required;
        Store().SetInt(StoreKey::CurrentFundingLevelMap(currentMap), currentFundingLevel + 1);
    }
    Store().SetInt(StoreKey::CurrentFundingAmount(currentMap), amount);
}

engine::Sequence MapController::BarAnimation(bool levelUp, bool pastTable) {
    co_await engine::WaitSeconds(0.25f);
    if (pastTable) co_await engine::NextFrame();
    FillBarWithTextIncrement* bar = FundingBar();
    if (levelUp) {
        // The level has already been raised, so the bar being filled belongs to the level before.
        // Going from 80 to 120 of 100, it first runs from 80 to 100, and OnLevelUpFillEnded then
        // runs the new bar from 0 to 20. Without a bar the end step is called directly, so the
        // popup still appears.
        const int full = RequiredFor(currentFundingLevel - 1);
        if (bar)
            bar->SetFX(prevAmount, full, full, 0.5f, Guarded(&MapController::OnLevelUpFillEnded));
        else
            OnLevelUpFillEnded();
    } else {
        if (bar)
            bar->SetFX(prevAmount, currentFundingAmount, RequiredFor(currentFundingLevel), 0.5f,
                       Guarded(&MapController::OnPlainFillEnded));
        else
            OnPlainFillEnded();
    }
}

void MapController::OnLevelUpFillEnded() {
    UIController* ui = UIController::Instance;
    if (ui && ui->popupLevelUpBonus) ui->popupLevelUpBonus->Show();
    if (AtReconstructionCap()) {
        SetBarMax();
        return;
    }
    ShowLevelText();
    FillBarWithTextIncrement* bar = FundingBar();
    if (!bar) return;
    // Points that met the requirement exactly carry over 0, so there is nothing to animate and the
    // empty bar is set directly.
    if (currentFundingAmount > 0)
        // An empty callback replaces this one: the bar would otherwise run it again on arrival.
        bar->SetFX(0, currentFundingAmount, RequiredFor(currentFundingLevel), 0.25f, engine::Action{});
    else
        bar->SetRaw(0, RequiredFor(currentFundingLevel));
}

void MapController::OnPlainFillEnded() {
    ShowCameraTour();
    if (AtReconstructionCap()) SetBarMax();
}

void MapController::UpgradeFull(bool prestigeVariant) {
    const int variant = prestigeVariant ? 2 : 0;
    const int points = prestigeVariant ? nonFreeVariantFundingLevel : freeVariantFundingLevel;
    for (int g = 0; g < static_cast<int>(GroupLocationUpgrade.size()); ++g) {
        // A step index equal to the step count is the finished mark: no step has that index, so
        // the offer code finds nothing left in the group.
        Store().SetInt(StoreKey::IndexUpgradeOfGroup(g, currentMap), StepCount(g));
        for (const UpgradeLocation& step : GroupLocationUpgrade[static_cast<size_t>(g)].locationsGroup)
            for (Station* station : step.locations) {
                if (!station) continue;
                StoreVariant(*station, variant);
                IncreaseFundingAmount(points, nullptr, false);
            }
    }
    // Loaded once, after the indices, variants and points have been stored, so the map is rebuilt
    // from the finished state.
    if (MapManager::instance) MapManager::instance->LoadMap(currentMap);
}
