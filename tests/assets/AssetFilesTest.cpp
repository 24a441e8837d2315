// Every file the game ships loads without an error, and every model a renderer
// names exists: a typo in a map or prefab shows here, not as an invisible
// station in play.
#include <functional>
#include <map>
#include <set>

#include "AssetsTestEnv.h"
#include "bots/BotBuffConfig.h"
#include "bots/TaskCustomerData.h"
#include "data/ConfigPrice.h"
#include "data/DataLoader.h"
#include "data/MapData.h"
#include "data/MapOrderItemData.h"
#include "data/ReconstructionGainData.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "player/PlayerSkinManager.h"
#include "player/SkillTreeData.h"
#include "progression/DailyTaskData.h"
#include "progression/FundingTable.h"
#include "progression/LuckyWheel.h"
#include "services/ShopData.h"
#include "stations/LocationUpgradeData.h"

namespace {

using assetstest::Assets;
using assetstest::JsonNames;

template <class T>
std::function<bool(const std::string&, std::string&)> Reader() {
    return [](const std::string& path, std::string& error) {
        T record;
        return data::LoadDataAsset(path, record, error);
    };
}

// Each data file and the record it must read as. A file that is not listed
// fails the test, so a new table cannot ship unchecked.
std::function<bool(const std::string&, std::string&)> ReaderFor(const std::string& name) {
    if (name == "BaseScene") return Reader<BaseSceneSettings>();
    if (name == "MapData") return Reader<MapData>();
    if (name == "ReconstructionGainData") return Reader<ReconstructionGainData>();
    if (name.rfind("MapOrderItemData", 0) == 0) return Reader<MapOrderItemData>();
    if (name.rfind("ConfigPrice", 0) == 0) return Reader<ConfigPrice>();
    if (name.rfind("TaskCustomerData", 0) == 0) return Reader<TaskCustomerData>();
    if (name == "BotBuffConfig") return Reader<BotBuffConfig>();
    if (name == "ShopData") return Reader<ShopData>();
    if (name == "DailyTaskData") return Reader<DailyTaskData>();
    if (name.rfind("Upgrade", 0) == 0) return Reader<LocationUpgradeDetail>();
    if (name == "Skins") return Reader<SkinTables>();
    if (name == "SkillTreeData") return Reader<SkillTreeData>();
    if (name == "LuckyWheelData") return Reader<LuckyWheelData>();
    return {};
}

// Names every renderer of the world's objects whose model the library lacks.
void CollectMissingModels(const engine::ModelLibrary& models, const engine::Transform& t,
                          std::set<std::string>& missing) {
    if (auto* r = t.gameObject()->GetComponent<engine::MeshRenderer>())
        if (!models.Find(r->model)) missing.insert(t.Path() + " -> " + r->model);
    for (const engine::Transform* c : t.children()) CollectMissingModels(models, *c, missing);
}

class AssetFiles : public assetstest::Env {
  protected:
    std::set<std::string> MissingModels() {
        std::set<std::string> missing;
        for (const auto& scene : world->scenes())
            for (engine::Transform* root : scene->roots()) CollectMissingModels(models, *root, missing);
        return missing;
    }
};

TEST_F(AssetFiles, EveryDataFileReadsAsItsRecord) {
    const std::vector<std::string> names = JsonNames(Assets() + "/data");
    ASSERT_FALSE(names.empty()) << "no data under " << Assets();
    for (const std::string& name : names) {
        auto read = ReaderFor(name);
        if (!read) {
            ADD_FAILURE() << "data/" << name << ".json has no known record type";
            continue;
        }
        std::string error;
        EXPECT_TRUE(read(data::DataAssetPath(Assets(), name), error)) << error;
    }
}

TEST_F(AssetFiles, EveryPrefabBuildsAndNamesKnownModels) {
    const std::vector<std::string> names = JsonNames(Assets() + "/prefabs");
    ASSERT_GT(names.size(), 10u);
    engine::Log::CaptureForTests(true);
    for (const std::string& name : names) {
        engine::Object* o = world->Instantiate(name);
        EXPECT_NE(o, nullptr) << "prefabs/" << name << ": " << engine::Log::Captured();
    }
    engine::Log::CaptureForTests(false);
    Tick();
    EXPECT_EQ(MissingModels(), std::set<std::string>{});
}

TEST_F(AssetFiles, EveryMapLoadsAndNamesKnownModels) {
    const std::vector<std::string> names = JsonNames(Assets() + "/maps");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE("maps/" + name);
        Build();
        EXPECT_EQ(LoadMap(name), "");
        Tick(3);
        EXPECT_EQ(MissingModels(), std::set<std::string>{});
    }
}

// The funding table is text, not JSON: every row must read, and levels must
// cost more as they go up.
TEST_F(AssetFiles, TheFundingTableReadsWhole) {
    const std::string text = testfiles::ReadFile(Assets() + "/data/FundingRequire.csv");
    ASSERT_FALSE(text.empty());
    const FundingTableResult table = ParseFundingTable(text);
    for (const FundingTableProblem& p : table.problems)
        ADD_FAILURE() << "line " << p.line << ": " << p.message;
    ASSERT_GE(table.required.size(), 4u);
    for (size_t i = 1; i < table.required.size(); ++i)
        EXPECT_GT(table.required[i], table.required[i - 1]) << i;
}

// The map list names a scene file for every map, and that file exists.
TEST_F(AssetFiles, EveryListedMapHasItsSceneFile) {
    MapData maps;
    std::string error;
    ASSERT_TRUE(data::LoadDataAsset(data::DataAssetPath(Assets(), "MapData"), maps, error)) << error;
    ASSERT_FALSE(maps.mapConfigs.empty());
    EXPECT_EQ(maps.mapConfigs[0].nameScreenMap, "Map0");
    for (const MapConfig& m : maps.mapConfigs)
        EXPECT_TRUE(std::filesystem::is_regular_file(Assets() + "/maps/" + m.nameScreenMap + ".json"))
            << m.name << " -> " << m.nameScreenMap;
}

}  // namespace
