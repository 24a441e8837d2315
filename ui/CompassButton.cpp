#include "ui/CompassButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "foundation/GlobalStat.h"
#include "player/PlayerController.h"
#include "progression/MapController.h"
#include "progression/MapNotices.h"

void CompassButton::Start() {
    CompassButton* self = this;
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([self] { self->OnClickCompass(); });
}

void CompassButton::Update() {
    const MapController* map = Find<MapController>();
    const bool wanted = map && !map->offers.currentUpgradableLocation.empty();
    if (wanted == shown_) return;
    shown_ = wanted;
    // Faded out rather than switched off, so it keeps watching for the next offer.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = wanted ? 1.0f : 0.0f;
        group->interactable = wanted;
        group->blocksRaycasts = wanted;
    }
}

void CompassButton::OnClickCompass() {
    if (MapNotices* notices = Find<MapNotices>()) notices->FocusCameraUpgradeSection();
    // The litter-bin hint waits a full period again after the player asked for a hint.
    if (Find<PlayerController>())
        Find<PlayerController>()->litterBinHintTimer = GlobalStat::TimeFindLitterBin;
}
