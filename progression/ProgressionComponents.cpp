#include "progression/ProgressionComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "progression/MapController.h"
#include "progression/MapItemUI.h"
#include "progression/PopupMap.h"
#include "progression/PopupMapClaimGetMoreMoney.h"
#include "progression/PopupReconstructionGain.h"
#include "progression/UpgradeMapUI.h"

void RegisterProgressionComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<MapController>();
    r.Add<PopupMap>();
    r.Add<MapItemUI>();
    r.Add<UpgradeMapUI>();
    r.Add<PopupMapClaimGetMoreMoney>();
    r.Add<PopupReconstructionGain>();
}
