/*
 * Moves a station through its upgrade levels: stats, model, input anchors and obstacles. Awake
 * links the parts, loads the level data and hides the level models; ApplyLevel then advances
 * indexCurrentBuff by one, reads the stored variant, sets the stats and calls UpdateMesh to show
 * the result. PreviewVariant shows the next level's model without touching the index or the stats.
 * Variant 2 has its own stats, meshes and roots, while the other variants share the normal ones.
 */
#include "stations/LocationUpgradeControl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/StoreKey.h"
#include "stations/GridObstacleCustom.h"
#include "stations/MapEconomy.h"
#include "stations/ProductionMachine.h"
#include "stations/Station.h"
#include "stations/UnlockOnlyStation.h"
#include "stations/UpgradeLocationSlot.h"

void LocationUpgradeControl::Fields(engine::FieldVisitor& v) {
    v("myLocation", myLocation);
    v("UnlockMax", UnlockMax);
    v("locationUpgradeData", locationUpgradeDataAsset);
    v("indexCurrentBuff", indexCurrentBuff);
    v("upgradeInputPlace", upgradeInputPlace);
    v("upgradeSection", upgradeSection);
    v("specialAbility", specialAbility);
    v("variantChosen", variantChosen);
    v("newPrice", newPrice);
    v("MachineName", MachineName);
    v("AllMeshEachLevel", AllMeshEachLevel);
    v("AllSpecialLevel", AllSpecialLevel);
    v("parentMesh", parentMesh);
    v("parentMeshSpecial", parentMeshSpecial);
}

// --- waking and starting

void LocationUpgradeControl::Awake() {
    // Both links are filled in where the scene left them empty, so a link set by hand is kept.
    if (!myLocation) myLocation = GetComponent<Station>();
    if (myLocation && !myLocation->upgradeControl) myLocation->upgradeControl = this;
    if (!locationUpgradeDataAsset.empty()) {
        std::string error;
        const engine::World* world = gameObject()->world();
        const std::string root = world ? world->options().assetRoot : std::string("assets");
        // A failed load is logged and waking goes on, so the steps below still run.
        if (!LocationUpgradeDetail::Load(root, locationUpgradeDataAsset, locationUpgradeData, error))
            engine::Log::Error(error);
    }
    if (upgradeSection) {
        if (!upgradeSection->myUpgradeControl) upgradeSection->myUpgradeControl = this;
        upgradeSection->gameObject()->SetActive(false);
    }
    // The pools are built once from the first level's anchors; later levels only move them,
    // through ApplyInputPlaces.
    if (myLocation && !upgradeInputPlace.inputPointsPerLevel.empty())
        myLocation->BuildItemPools(upgradeInputPlace.inputPointsPerLevel[0].transformInput);
    // Every level model starts hidden, because showing a level switches off just the level before
    // it and the other variant; a model left on elsewhere would stay visible.
    for (engine::Object* o : parentMesh)
        if (o) o->SetActive(false);
    for (engine::Object* o : parentMeshSpecial)
        if (o) o->SetActive(false);
}

void LocationUpgradeControl::Start() {
    // Without level data nothing is applied, so the index does not advance.
    if (myLocation && myLocation->AutoUnlock && locationUpgradeData.LevelCount() > 0) ApplyLevel();
}

// --- stored state

int LocationUpgradeControl::CurrentMap() const {
    return LoadedMapIndex(*context());
}

// The variant key takes its ids in another order than the payment key below. With nothing stored
// the answer is variant 0.
int LocationUpgradeControl::StoredVariant() const {
    if (!myLocation) return 0;
    return world()->store().GetInt(
        StoreKey::MachineVariant(MachineName, myLocation->locationId, myLocation->idArea, CurrentMap()), 0);
}

int LocationUpgradeControl::StoredRemainingPrice() const {
    if (!myLocation) return 0;
    return world()->store().GetInt(
        StoreKey::MachineSlotPayment(MachineName, myLocation->idArea, CurrentMap(), myLocation->locationId),
        0);
}

// Must build the same key as StoredRemainingPrice, or a saved payment would not be found again.
void LocationUpgradeControl::SaveUpgradeProgress(int progress) {
    if (!myLocation) return;
    world()->store().SetInt(
        StoreKey::MachineSlotPayment(MachineName, myLocation->idArea, CurrentMap(), myLocation->locationId),
        progress);
}

// --- applying a level

void LocationUpgradeControl::ApplyLevel() {
    if (!myLocation) return;
    // The index goes up before use, so it has to be -1 beforehand for level 0 to be applied.
    const int L = ++indexCurrentBuff;
    // With UnlockMax each level schedules the next until the last one is reached: from -1 with a
    // last level of 3, levels 0, 1, 2 and 3 are applied in turn.
    if (UnlockMax && L < LastLevel()) StartSequence(NextLevelLater());

    variantChosen = StoredVariant();
    // A stored variant this level does not offer falls back to 0: with two variants, a stored 2
    // gives 1 < 2 and is reset.
    if (locationUpgradeData.VariantCount(L) - 1 < variantChosen) variantChosen = 0;

    const auto& levels = locationUpgradeData.StatsForAllLevel.allLevelUpgradesInfo;
    if (L >= 0 && L < static_cast<int>(levels.size())) {
        const LevelUpgradeInfo& info = levels[static_cast<size_t>(L)];
        for (const UpgradeInfo& up : variantChosen == 2 ? info.VIPVersion : info.normalVersion)
            if (!IncreaseStat(up.typeUp, up.amount))
                engine::Log::Warning("station '", transform().Path(), "' level ", L, ": upgrade type ",
                                     static_cast<int>(up.typeUp), " sets nothing; skipped");
    }
    // Opening belongs to the first level. The flag is set before Unlock runs, so code called from
    // there already sees the station as unlocked.
    if (L == 0 && (VisualHidden() || !myLocation->Unlocked)) {
        myLocation->Unlocked = true;
        myLocation->Unlock();
    }
    UpdateMesh();
}

engine::Sequence LocationUpgradeControl::NextLevelLater() {
    // The wait comes first, so the current level is fully applied before the index moves again.
    co_await engine::WaitSeconds(kUnlockMaxStep);
    ApplyLevel();
}

// Rounds to the nearest integer, with halves going to the even neighbour: 2.5 gives 2, 3.5 gives 4
// and -2.5 gives -2. Using floor keeps the remainder between 0 and 1 for negative values too.
int LocationUpgradeControl::RoundHalfEven(float value) {
    const double f = std::floor(static_cast<double>(value));
    const double rest = static_cast<double>(value) - f;
    if (rest > 0.5) return static_cast<int>(f) + 1;
    if (rest < 0.5) return static_cast<int>(f);
    return static_cast<long long>(f) % 2 == 0 ? static_cast<int>(f) : static_cast<int>(f) + 1;
}

// Amounts replace the old value instead of adding to it, so level data holds totals. Price and
// Tips write the same multiplier, so the later entry of a level wins. Bot ignores the amount and
// switches on the special objects. An unhandled type returns false, which makes ApplyLevel log a
// warning.
bool LocationUpgradeControl::IncreaseStat(LocationUpgradeType type, float amount) {
    if (!myLocation) return false;
    switch (type) {
        case LocationUpgradeType::Speed:
            myLocation->timeToProcess = amount;
            return true;
        case LocationUpgradeType::Capacity:
            myLocation->capacityItemInput = myLocation->capacityItemOutput = RoundHalfEven(amount);
            return true;
        case LocationUpgradeType::Price:
        case LocationUpgradeType::Tips:
            myLocation->profitMultiplier = amount;
            return true;
        case LocationUpgradeType::Bot:
            for (engine::Object* o : specialAbility)
                if (o && !o->activeSelf()) o->SetActive(true);
            return true;
    }
    return false;
}

// --- showing a level

bool LocationUpgradeControl::VisualHidden() const {
    // Reads the object's own active flag, so a disabled parent does not count as hidden. True also
    // implies that myLocation and its visual root exist, which PreviewVariant relies on.
    return myLocation && myLocation->parentOfVisualObj && !myLocation->parentOfVisualObj->activeSelf();
}

// Returns null for a level outside the list, so callers need no range check of their own.
const ListOfMesh* LocationUpgradeControl::MeshesOf(int level, int variant) const {
    const std::vector<ListOfMesh>& lists = variant == 2 ? AllSpecialLevel : AllMeshEachLevel;
    if (level < 0 || level >= static_cast<int>(lists.size())) return nullptr;
    return &lists[static_cast<size_t>(level)];
}

engine::Object* LocationUpgradeControl::RootOf(int level, int variant) const {
    const std::vector<engine::Object*>& roots = variant == 2 ? parentMeshSpecial : parentMesh;
    if (level < 0 || level >= static_cast<int>(roots.size())) return nullptr;
    return roots[static_cast<size_t>(level)];
}

void LocationUpgradeControl::ApplyInputPlaces(int level) {
    if (!myLocation || level < 0 || level >= static_cast<int>(upgradeInputPlace.inputPointsPerLevel.size()))
        return;
    const std::vector<engine::Transform*>& anchors =
        upgradeInputPlace.inputPointsPerLevel[static_cast<size_t>(level)].transformInput;
    // Stops at the shorter of the two lists; a pool without an anchor at this level keeps its
    // previous one.
    for (size_t j = 0; j < myLocation->itemPool.size() && j < anchors.size(); ++j)
        myLocation->itemPool[j].placeInput = anchors[j];
}

void LocationUpgradeControl::UpdateMesh() {
    if (!myLocation) return;
    const int L = indexCurrentBuff;
    if (VisualHidden()) myLocation->Unlock();
    if (L > 0) {
        // Both variants of the previous level go, since the variant may have changed between
        // levels.
        if (engine::Object* o = RootOf(L - 1, 0)) o->SetActive(false);
        if (engine::Object* o = RootOf(L - 1, 2)) o->SetActive(false);
    }
    ApplyInputPlaces(L);
    ShowLevel(L, variantChosen);
    RecheckCollider();
}

void LocationUpgradeControl::ShowLevel(int level, int variant) {
    const ListOfMesh* list = MeshesOf(level, variant);
    // A level without meshes changes nothing here: no root is switched and the animator stays as
    // it was.
    if (!list || list->allMeshData.empty()) return;
    if (engine::Object* other = RootOf(level, variant == 2 ? 0 : 2)) other->SetActive(false);
    engine::Object* root = RootOf(level, variant);
    if (root) {
        root->SetActive(true);
        if (auto* kitchen = dynamic_cast<ProductionMachine*>(myLocation))
            kitchen->machineAnimator = root->GetComponentInChildren<engine::Animator>(true);
    }
    DressRenderers(*list, level, variant);
}

// Colours the renderers for a level and variant. The outline depends on the variant alone, while
// material and model come from the level's data through each mesh's materialIndex. An index
// outside the material list leaves the renderer's look alone, but the outline is still applied.
void LocationUpgradeControl::DressRenderers(const ListOfMesh& list, int level, int variant) const {
    const LocationUpgradeInfo* look = locationUpgradeData.Variant(level, variant);
    const engine::Color* outline = nullptr;
    if (MapManager* maps = Find<MapManager>();
        maps && variant >= 0 && variant < static_cast<int>(locationUpgradeData.typeOutLine.size())) {
        const auto k = static_cast<size_t>(locationUpgradeData.typeOutLine[static_cast<size_t>(variant)]);
        // A negative outline type turns into a huge unsigned value, so this one comparison rejects
        // both ends.
        if (k < maps->outLineColorType.size()) outline = &maps->outLineColorType[k];
    }
    for (const meshDetail& d : list.allMeshData) {
        if (!d.mesh) continue;
        if (look && d.materialIndex >= 0 &&
            d.materialIndex < static_cast<int>(look->allMatListForMesh.size())) {
            const auto& mats = look->allMatListForMesh[static_cast<size_t>(d.materialIndex)].upgradeMaterial;
            // Our renderers have one material slot: the list's first entry fills it.
            if (!mats.empty()) {
                d.mesh->color = mats[0].color;
                if (!mats[0].model.empty()) d.mesh->model = mats[0].model;
            }
        }
        if (outline) d.mesh->outlineColor = *outline;
    }
}

// With collidersOnly the obstacle objects keep their active state and just their colliders are
// switched on.
void LocationUpgradeControl::EnableObstacles(const ListOfMesh& list, bool collidersOnly) const {
    for (GridObstacleCustom* g : list.allGrid) {
        if (!g) continue;
        if (!collidersOnly) g->gameObject()->SetActive(true);
        g->ActiveCollider(true);
    }
}

void LocationUpgradeControl::RecheckCollider() {
    const ListOfMesh* list = MeshesOf(indexCurrentBuff, variantChosen);
    if (!list) return;
    const bool unlockOnly = dynamic_cast<UnlockOnlyStation*>(myLocation) != nullptr;
    // Unlock-only stations get the colliders alone, except in variant 2, where the obstacle
    // objects are activated as well.
    EnableObstacles(*list, unlockOnly && variantChosen != 2);
}

void LocationUpgradeControl::PreviewVariant(int variant) {
    const int L = indexCurrentBuff;
    const int next = L + 1;
    // At the last level there is nothing to preview, so the current model stays visible.
    if (next > LastLevel()) return;
    if (VisualHidden()) myLocation->parentOfVisualObj->SetActive(true);
    // The current model is hidden only if this level has meshes of its own; otherwise its roots
    // are left as they are. At level 1, for instance, the level 1 roots go off and the chosen root
    // of level 2 comes on.
    if (const ListOfMesh* cur = MeshesOf(L, variantChosen); cur && !cur->allMeshData.empty()) {
        if (engine::Object* o = RootOf(L, 0)) o->SetActive(false);
        if (engine::Object* o = RootOf(L, 2)) o->SetActive(false);
    }
    // One model at a time: the other variant's preview goes away.
    if (engine::Object* other = RootOf(next, variant == 2 ? 0 : 2)) other->SetActive(false);
    if (engine::Object* root = RootOf(next, variant)) root->SetActive(true);
    const ListOfMesh* list = MeshesOf(next, variant);
    if (!list) return;
    DressRenderers(*list, next, variant);
    const bool unlockOnly = dynamic_cast<UnlockOnlyStation*>(myLocation) != nullptr;
    EnableObstacles(*list, unlockOnly && variant != 2);
}
