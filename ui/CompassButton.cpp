#include "ui/CompassButton.h"

#include "foundation/GlobalStat.h"
#include "player/PlayerController.h"
#include "progression/MapNotices.h"

void CompassButton::OnClickCompass() {
    if (MapNotices* notices = Find<MapNotices>()) notices->FocusCameraUpgradeSection();
    // The litter-bin hint waits a full period again after the player asked for a hint.
    if (Find<PlayerController>())
        Find<PlayerController>()->litterBinHintTimer = GlobalStat::TimeFindLitterBin;
}
