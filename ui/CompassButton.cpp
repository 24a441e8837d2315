#include "ui/CompassButton.h"

#include "foundation/GlobalStat.h"
#include "progression/MapController.h"
#include "player/PlayerController.h"

void CompassButton::OnClickCompass() {
    if (MapController::Instance) MapController::Instance->FocusCameraUpgradeSection();
    // The litter-bin hint waits a full period again after the player asked for a hint.
    if (PlayerController::instance)
        PlayerController::instance->litterBinHintTimer = GlobalStat::TimeFindLitterBin;
}
