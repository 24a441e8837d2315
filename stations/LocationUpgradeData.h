#pragma once
// A station's level table, as designers author it in assets/data/: per level
// the price factor and up to three variants (two normal, one special) with the
// look of each, and per level the numbers each variant sets. Plus the records
// a station's scene data uses to list its models per level.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"
#include "engine/render/MeshRenderer.h"

class GridObstacleCustom;

// What a renderer wears: a colour, and optionally another model.
struct UpgradeMaterial {
    engine::Color color{1, 1, 1, 1};
    std::string model;  // empty keeps the renderer's model

    void Fields(engine::FieldVisitor& v) {
        v.Required("color", color);
        v("model", model);
    }
};

struct MatListForMesh {
    std::vector<UpgradeMaterial> upgradeMaterial;
    void Fields(engine::FieldVisitor& v) { v.Required("upgradeMaterial", upgradeMaterial); }
};

// The look of one variant of one level.
struct LocationUpgradeInfo {
    std::vector<MatListForMesh> allMatListForMesh;  // by a renderer's materialIndex
    std::string Icon;                               // sprite name; empty hides the variant's icon

    void Fields(engine::FieldVisitor& v) {
        v("allMatListForMesh", allMatListForMesh);
        v("Icon", Icon);
    }
};

struct LocationVariant {
    std::vector<LocationUpgradeInfo> upgradesVariant;  // one per variant: 0, 1 normal, 2 special
    float priceMultiplier = 1;

    void Fields(engine::FieldVisitor& v) {
        v.Required("upgradesVariant", upgradesVariant);
        v.Required("priceMultiplier", priceMultiplier).AtLeast(0.0f);
    }
};

struct UpgradeInfo {
    LocationUpgradeType typeUp = LocationUpgradeType::Speed;
    float amount = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Required("typeUp", typeUp);
        v.Required("amount", amount);
    }
};

struct LevelUpgradeInfo {
    std::vector<UpgradeInfo> normalVersion;
    std::vector<UpgradeInfo> VIPVersion;

    void Fields(engine::FieldVisitor& v) {
        v("normalVersion", normalVersion);
        v("VIPVersion", VIPVersion);
    }
};

struct LocationStats {
    std::vector<LevelUpgradeInfo> allLevelUpgradesInfo;  // one per level
    void Fields(engine::FieldVisitor& v) { v.Required("allLevelUpgradesInfo", allLevelUpgradesInfo); }
};

class LocationUpgradeDetail {
  public:
    std::vector<LocationVariant> LocationUpgradeInfo;  // one per level
    LocationStats StatsForAllLevel;                    // may be left out: the levels then set no numbers
    std::vector<int> priceGem;                         // per level: gem price of the special variant
    std::vector<BaseColorOutlineType> typeOutLine;     // per variant: outline colour

    void Fields(engine::FieldVisitor& v) {
        v.Required("LocationUpgradeInfo", LocationUpgradeInfo);
        v("StatsForAllLevel", StatsForAllLevel);
        v("priceGem", priceGem).AtLeast(0);
        v("typeOutLine", typeOutLine);
    }

    int LevelCount() const { return static_cast<int>(LocationUpgradeInfo.size()); }
    bool HasStats() const { return !StatsForAllLevel.allLevelUpgradesInfo.empty(); }
    // Variants level `level` offers; 0 outside the table.
    int VariantCount(int level) const;
    // The look of `variant` at `level`, or null.
    const ::LocationUpgradeInfo* Variant(int level, int variant) const;

    // Reads the data asset `name` under `assetRoot`; false with `error` naming the file and field.
    static bool Load(const std::string& assetRoot, const std::string& name, LocationUpgradeDetail& out,
                     std::string& error);
};

// One renderer of a level's model and which material list it takes.
struct meshDetail {
    engine::MeshRenderer* mesh = nullptr;
    int materialIndex = 0;

    void Fields(engine::FieldVisitor& v) {
        v("mesh", mesh);
        v("materialIndex", materialIndex);
    }
};

// One level's model: its renderers and its navigation obstacles.
struct ListOfMesh {
    std::vector<meshDetail> allMeshData;
    std::vector<GridObstacleCustom*> allGrid;

    void Fields(engine::FieldVisitor& v);
};
