/*
 * Bounds-checked lookups into a station's level table, the loading of that table by asset name,
 * and the scene fields that list a level's model.
 */
#include "stations/LocationUpgradeData.h"

#include "data/DataLoader.h"
#include "stations/GridObstacleCustom.h"

int LocationUpgradeDetail::VariantCount(int level) const {
    if (level < 0 || level >= LevelCount()) return 0;
    return static_cast<int>(LocationUpgradeInfo[static_cast<size_t>(level)].upgradesVariant.size());
}

const LocationUpgradeInfo* LocationUpgradeDetail::Variant(int level, int variant) const {
    // VariantCount is 0 for a level outside the table, so this one test also rejects a bad level
    // before either vector is indexed.
    if (variant < 0 || variant >= VariantCount(level)) return nullptr;
    return &LocationUpgradeInfo[static_cast<size_t>(level)].upgradesVariant[static_cast<size_t>(variant)];
}

bool LocationUpgradeDetail::Load(const std::string& assetRoot, const std::string& name,
                                 LocationUpgradeDetail& out, std::string& error) {
    return data::LoadNamedDataAsset(assetRoot, name, out, error);
}

void ListOfMesh::Fields(engine::FieldVisitor& v) {
    v("allMeshData", allMeshData);
    v("allGrid", allGrid);
}
