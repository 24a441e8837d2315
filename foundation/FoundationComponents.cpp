/*
 * Adds ten foundation component types to the one global registry, which scene files draw on, so
 * the call belongs before the loading of a scene that uses them. A further component meant for
 * scene files needs its own Add line here.
 */
#include "foundation/FoundationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/AutoChangeTilingMaterial.h"
#include "foundation/FeatureGates.h"
#include "foundation/LocalizedText.h"
#include "foundation/MapManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/SceneController.h"
#include "foundation/StringTable.h"
#include "foundation/TaskProgress.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"

void RegisterFoundationComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
    r.Add<SceneController>();
    r.Add<MapManager>();
    r.Add<Wallet>();
    r.Add<UiRequests>();
    r.Add<FeatureGates>();
    r.Add<ObjectPoolManager>();
    r.Add<TaskProgress>();
    r.Add<AutoChangeTilingMaterial>();
    r.Add<StringTable>();
    r.Add<LocalizedText>();
}
