#include "foundation/FoundationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/AutoChangeTilingMaterial.h"
#include "foundation/DailyTaskController.h"
#include "foundation/FeatureGates.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/PlayerSkinManager.h"
#include "foundation/PopUpShop.h"
#include "foundation/PopupNoticeNewMap.h"
#include "foundation/SceneController.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"

namespace {

// Stand-ins for classes later subsystems own; each goes from here when its owner registers the real one.
void RegisterStandIns(engine::ComponentRegistry& r) {
    r.Add<PopUpShop>();
    r.Add<PlayerSkinManager>();
    r.Add<DailyTaskController>();
}

}  // namespace

void RegisterFoundationComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<SceneController>();
    r.Add<MapManager>();
    r.Add<Wallet>();
    r.Add<UiRequests>();
    r.Add<FeatureGates>();
    r.Add<ObjectPoolManager>();
    r.Add<PopupNoticeNewMap>();
    r.Add<AutoChangeTilingMaterial>();
    RegisterStandIns(r);
}
