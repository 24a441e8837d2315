// Bad data assets and maps are refused before play with one line naming the
// file, the place in it and what is wrong; a refused map leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RobustnessSupport.h"
#include "data/ConfigPrice.h"
#include "data/DataLoader.h"
#include "data/MapData.h"
#include "data/UpgradeCostPreset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

template <class T>
std::function<bool(const std::string&, std::string&)> Loader() {
    return [](const std::string& file, std::string& error) {
        T record;
        return data::LoadDataAsset(file, record, error);
    };
}

struct BadAsset {
    const char* file;
    std::function<bool(const std::string&, std::string&)> load;
    std::vector<std::string> says;  // each must appear in the message
};

TEST(BadDataAsset, IsRefusedWithOneLineNamingFileFieldAndFault) {
    const BadAsset cases[] = {
        {"MapDataMissingField.json",
         Loader<MapData>(),
         {"mapConfigs[0].nameScreenMap", "required field missing"}},
        {"MapDataWrongType.json",
         Loader<MapData>(),
         {"mapConfigs[0].incomeLevel[1]", "expected a whole number"}},
        {"ConfigPriceUnknownFood.json",
         Loader<ConfigPrice>(),
         {"listOfPrice[1].idOfFood", "unknown value \"Sushi\""}},
        {"MapDataUnknownReward.json",
         Loader<MapData>(),
         {"mapConfigs[0].rewardUnlock[1].type", "unknown value \"Diamonds\""}},
        {"ConfigPriceTruncated.json", Loader<ConfigPrice>(), {"malformed JSON"}},
        {"ConfigPriceHugeNumber.json", Loader<ConfigPrice>(), {"malformed JSON", "number overflow"}},
        {"ConfigPriceWrappingNumber.json",
         Loader<ConfigPrice>(),
         {"listOfPrice[0].price", "number out of range"}},
        {"NoSuchAsset.json", Loader<ConfigPrice>(), {"cannot open file"}},
        // Well-formed, but meaning nothing a game can play: a food given away,
        // two prices for one food, an id that wraps to -1, income lost by
        // waiting, a build cost that pays the player, a curve divided by zero.
        {"ConfigPriceZeroPrice.json",
         Loader<ConfigPrice>(),
         {"listOfPrice[1].price", "must be at least 1 (is 0)"}},
        {"ConfigPriceDuplicateKey.json",
         Loader<ConfigPrice>(),
         {"malformed JSON", "\"price\" appears twice"}},
        {"ConfigPriceEnumAsMinusOne.json",
         Loader<ConfigPrice>(),
         {"listOfPrice[0].idOfFood", "enumeration value out of range"}},
        {"MapDataNegativeIncome.json",
         Loader<MapData>(),
         {"mapConfigs[0].incomeLevel[1]", "must be at least 0 (is -240)"}},
        {"UpgradeCostNegativeBase.json",
         Loader<UpgradeCostPreset>(),
         {"baseCost", "must be at least 0 (is -500)"}},
        {"UpgradeCostDividedByZero.json",
         Loader<UpgradeCostPreset>(),
         {"factorSets[0].powFactorDivide", "must be at least 1 (is 0)"}},
    };
    for (const BadAsset& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = robust::Fixtures() + "/data/" + c.file;
        std::string error;
        EXPECT_FALSE(c.load(file, error));
        EXPECT_TRUE(robust::OneLine(error)) << error;
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        for (const std::string& s : c.says) EXPECT_NE(error.find(s), std::string::npos) << error;
    }
}

struct BadMap {
    const char* map;
    std::vector<std::string> says;
};

TEST(BadMap, IsRefusedCleanlyNamingTheFileAndThePrefab) {
    const BadMap cases[] = {
        {"MissingPrefab", {"Kitchen/Fryer1", "prefab 'robust/nowhere' not found"}},
        {"MissingNestedPrefab", {"prefabs/robust/counter.json", "prefab 'robust/tray-gone' not found"}},
        {"MalformedPrefab", {"prefabs/robust/broken.json", "malformed JSON"}},
        {"NoSuchMap", {"cannot open scene 'NoSuchMap'"}},
        {"../maps/MissingPrefab", {"bad scene name"}},
        {"/etc/hostname", {"bad scene name"}},
    };
    for (const BadMap& c : cases) {
        SCOPED_TRACE(c.map);
        engine::World world(engine::WorldOptions{robust::Fixtures()});
        world.Tick(1.0f / 60.0f);
        const size_t objects = world.ObjectCount();
        auto op = world.LoadSceneAsync(c.map);
        for (int frame = 0; frame < 10 && !op->isDone; ++frame) world.Tick(1.0f / 60.0f);
        ASSERT_TRUE(op->isDone);
        const std::string file = robust::Fixtures() + "/maps/" + c.map + ".json";
        EXPECT_TRUE(robust::OneLine(op->error)) << op->error;
        EXPECT_EQ(op->error.rfind(file + ": ", 0), 0u) << op->error;
        for (const std::string& s : c.says) EXPECT_NE(op->error.find(s), std::string::npos) << op->error;
        EXPECT_EQ(world.GetScene(c.map), nullptr);
        EXPECT_EQ(world.ObjectCount(), objects);
    }
}

}  // namespace

// A pool filling itself from a broken prefab asks for it again and again:
// the fault is reported once, not once per spawn.
TEST(BadPrefab, IsReportedOnceHoweverOftenItIsAskedFor) {
    engine::World world(engine::WorldOptions{robust::Fixtures()});
    engine::Log::CaptureForTests(true);
    for (int i = 0; i < 62; ++i) EXPECT_EQ(world.Instantiate("robust/empty"), nullptr);
    const std::string log = engine::Log::Captured();
    engine::Log::CaptureForTests(false);
    EXPECT_EQ(robust::Occurrences(log, "robust/empty.json"), 1u) << log;
}
