// Funding points: adding them, the level-up, the pre-save and the bar animation.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/GlobalStat.h"
#include "foundation/MapManager.h"
#include "foundation/Wallet.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "player/CameraFollow.h"
#include "progression/FundingDisplay.h"
#include "progression/MapController.h"

namespace {

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Current();
}

void ShowCameraTour(const engine::Component& from) {
    if (auto* camera = from.Find<CameraFollow>()) camera->Show(true);
}

}  // namespace

void MapController::IncreaseFundingAmount(int amount, engine::Transform* placeSpawn, bool anim) {
    if (AtReconstructionCap()) {
        // No points until the map is reconstructed; the offer still moves on.
        StartSequence(UpgradeNoVariantLater());
        return;
    }
    prevAmount = currentFundingAmount;
    if (PastTable()) {
        currentFundingAmount = fundingRequired.empty() ? 0 : fundingRequired.back();
        SetBarMax();
        ShowLevelText();
        GetNextUpgrade(false);
        ShowCameraTour(*this);
        return;
    }
    currentFundingAmount = Wallet::SaturatingAdd(currentFundingAmount, std::max(0, amount));
    Store().SetInt(StoreKey::CurrentFundingAmount(currentMap), currentFundingAmount);
    const bool raised = currentFundingAmount >= RequiredFor(currentFundingLevel);
    LevelUp = raised;
    if (raised) RaiseLevel();
    if (!anim) return;
    MapController* self = this;
    engine::Action landed = [self, alive = alive_, raised] {
        if (!*alive) return;
        self->StartSequence(self->BarAnimation(raised, self->PastTable()));
        self->GetNextUpgrade(raised);
    };
    FundingDisplay* display = Display();
    if (!display) {
        landed();
        return;
    }
    const engine::Vector3 from = placeSpawn ? placeSpawn->position() : engine::Vector3{};
    display->FlyPoints(fundingIconSprite, amount, placeSpawn ? &from : nullptr, std::move(landed));
}

void MapController::RaiseLevel() {
    ++currentFundingLevel;
    if (currentFundingLevel >= GlobalStat::FundingToUnlockUpgradeFree)
        Store().SetBool(StoreKey::CanUpgradeFree, true);
    if (PastTable())
        currentFundingAmount = fundingRequired.empty() ? 0 : fundingRequired.back();
    else
        currentFundingAmount -= fundingRequired[static_cast<size_t>(currentFundingLevel - 1)];
    CheckNotice();
    Store().SetInt(StoreKey::CurrentFundingAmount(currentMap), currentFundingAmount);
    Store().SetInt(StoreKey::CurrentFundingLevelMap(currentMap), currentFundingLevel);
    if (Find<MapManager>()) Find<MapManager>()->HandleUpFundingLevelMap(currentMap);
    if (FundingDisplay* display = Display()) display->LevelRaised(currentFundingLevel);
    // The timed vehicle and money spawners test their unlock when they exist.
}

engine::Sequence MapController::UpgradeNoVariantLater() {
    co_await engine::WaitSeconds(0.5f);
    UpgradeNoVariant();
}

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
    FundingDisplay* display = Display();
    if (levelUp) {
        const int full = RequiredFor(currentFundingLevel - 1);
        if (display)
            display->FillBar(prevAmount, full, full, 0.5f, Guarded(&MapController::OnLevelUpFillEnded));
        else
            OnLevelUpFillEnded();
    } else {
        if (display)
            display->FillBar(prevAmount, currentFundingAmount, RequiredFor(currentFundingLevel), 0.5f,
                             Guarded(&MapController::OnPlainFillEnded));
        else
            OnPlainFillEnded();
    }
}

void MapController::OnLevelUpFillEnded() {
    if (UiRequests* requests = Find<UiRequests>())
        requests->OpenPopup({PopupId::LevelUpBonus, this, currentFundingLevel});
    if (AtReconstructionCap()) {
        SetBarMax();
        return;
    }
    ShowLevelText();
    FundingDisplay* display = Display();
    if (!display) return;
    if (currentFundingAmount > 0)
        display->FillBar(0, currentFundingAmount, RequiredFor(currentFundingLevel), 0.25f, engine::Action{});
    else
        display->SetBar(0, RequiredFor(currentFundingLevel));
}

void MapController::OnPlainFillEnded() {
    ShowCameraTour(*this);
    if (AtReconstructionCap()) SetBarMax();
}

void MapController::UpgradeFull(bool prestigeVariant) {
    const int variant = prestigeVariant ? 2 : 0;
    const int points = prestigeVariant ? nonFreeVariantFundingLevel : freeVariantFundingLevel;
    for (int g = 0; g < static_cast<int>(GroupLocationUpgrade.size()); ++g) {
        Store().SetInt(StoreKey::IndexUpgradeOfGroup(g, currentMap), StepCount(g));
        for (const UpgradeLocation& step : GroupLocationUpgrade[static_cast<size_t>(g)].locationsGroup)
            for (Station* station : step.locations) {
                if (!station) continue;
                StoreVariant(*station, variant);
                IncreaseFundingAmount(points, nullptr, false);
            }
    }
    if (Find<MapManager>()) Find<MapManager>()->LoadMap(currentMap);
}
