#include "ui/CompassButton.h"

#include "foundation/GlobalStat.h"
#include "progression/MapController.h"
#include "player/PlayerController.h"

void CompassButton::OnClickCompass() {
    if (Find<MapController>()) Find<MapController>()->FocusCameraUpgradeSection();
    // The litter-bin hint waits a full period again after the player asked for a hint.
    if (Find<PlayerController>())
        Find<PlayerController>()->litterBinHintTimer = GlobalStat::TimeFindLitterBin;
}
