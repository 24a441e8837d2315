/*
 * Loads JSON into typed records through data::LoadDataAsset, which takes a path, and
 * data::ReadDataAsset, which takes an already parsed document, and checks both the values and the
 * error text. Good input comes from files under the folder that Fixtures() returns. Bad input is
 * written inline and goes through ErrorOf, except for the broken file, which is created in the
 * test temp directory. Each test makes its own records and error strings, so the order of the
 * tests does not matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "data/ConfigPrice.h"
#include "data/DataLoader.h"
#include "data/MapData.h"
#include "data/MapOrderItemData.h"
#include "data/ReconstructionGainData.h"

namespace {

// SS_TEST_ASSETS replaces the whole "tests/fixtures" prefix. Without it the path is relative, so
// the files are found only when the tests start in the directory that holds tests/.
std::string Fixtures() {
    const char* root = std::getenv("SS_TEST_ASSETS");
    return std::string(root ? root : "tests/fixtures") + "/foundation";
}

// Returns the reader's error for a document that must be refused. The text has to be well-formed
// JSON, because it is parsed before the reader under test sees it. The check is an EXPECT since
// ASSERT cannot be used in a function that returns a value.
template <class T>
std::string ErrorOf(const std::string& json, T& out) {
    engine::Json doc = engine::Json::parse(json);
    std::string error;
    EXPECT_FALSE(data::ReadDataAsset(doc, "assets/data/Test.json", out, error)) << json;
    return error;
}

TEST(DataAssets, ReadsTheMapListWithEnumsByNameOrNumber) {
    MapData d;
    std::string error;
    ASSERT_TRUE(data::LoadDataAsset(Fixtures() + "/data/MapData.json", d, error)) << error;
    // Stops the test here on a wrong size, because the lines below index into the list.
    ASSERT_EQ(d.mapConfigs.size(), 2u);
    const MapConfig& m0 = d.mapConfigs[0];
    EXPECT_EQ(m0.nameScreenMap, "Map0Test");
    EXPECT_EQ(m0.incomeLevel, (std::vector<int>{100, 200}));
    ASSERT_EQ(m0.rewardUnlock.size(), 4u);
    EXPECT_EQ(m0.rewardUnlock[0].type, RewardType::Money);
    EXPECT_EQ(m0.rewardUnlock[2].type, RewardType::TokenTalent);  // given as the number 3
    EXPECT_EQ(m0.rewardUnlock[3].idSkin, 4);
}

TEST(DataAssets, EveryRecordTypeLoadsThroughTheOneLoader) {
    std::string error;
    ReconstructionGainData r;
    EXPECT_TRUE(data::LoadDataAsset(Fixtures() + "/data/ReconstructionGainData.json", r, error)) << error;
    EXPECT_EQ(r.requireUnlockReconstruct[1], 5);
    MapOrderItemData o;
    EXPECT_TRUE(data::LoadDataAsset(Fixtures() + "/data/MapOrderItemData.json", o, error)) << error;
    ASSERT_EQ(o.mapOrderItemCfgStrings.size(), 1u);
    EXPECT_EQ(o.mapOrderItemCfgStrings[0].ListOrderItemCfg[0].ItemId, EItemId::FriedChicken);
    EXPECT_EQ(o.mapOrderItemCfgStrings[0].ListOrderItemCfg[1].ItemId, EItemId::Fries);
    ConfigPrice p;
    EXPECT_TRUE(data::LoadDataAsset(Fixtures() + "/data/ConfigPriceMap0.json", p, error)) << error;
    ASSERT_EQ(p.listOfPrice.size(), 3u);
    EXPECT_EQ(p.listOfPrice[0].idOfFood, EItemId::FriedChicken);
}

TEST(DataAssets, MissingFileNamesTheFile) {
    MapData d;
    std::string error;
    EXPECT_FALSE(data::LoadDataAsset(Fixtures() + "/data/NoSuchFile.json", d, error));
    EXPECT_NE(error.find("NoSuchFile.json"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(DataAssets, MalformedJsonNamesTheFile) {
    const std::string path = testing::TempDir() + "/Broken.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(path) << "{ \"mapConfigs\": [ { \"name\": ";
    MapData d;
    std::string error;
    EXPECT_FALSE(data::LoadDataAsset(path, d, error));
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("malformed JSON"), std::string::npos) << error;
}

// One refused document: where is the path to the offending field, with list indices counted from
// zero, and message is the reason expected after it.
struct BadCase {
    const char* json;
    const char* where;
    const char* message;
};

TEST(DataAssets, BadValuesAreReportedWithFileAndFieldPath) {
    const BadCase cases[] = {
        {R"({"mapConfigs":[{"name":"A","incomeLevel":[1],"maxStorageLevel":[1]}]})",
         "mapConfigs[0].nameScreenMap", "required field missing"},
        {R"({})", "mapConfigs", "required field missing"},
        {R"({"mapConfigs":[{"name":"A","incomeLevel":["x"],"maxStorageLevel":[1],"nameScreenMap":"M"}]})",
         "mapConfigs[0].incomeLevel[0]", "expected a whole number"},
        {R"({"mapConfigs":[{"name":"A","incomeLevel":[1],"maxStorageLevel":[1],"nameScreenMap":"M",
             "rewardUnlock":[{"type":"Diamonds","count":1}]}]})",
         "mapConfigs[0].rewardUnlock[0].type", "unknown value \"Diamonds\""},
        {R"({"mapConfigs":[{"name":"A","incomeLevel":[1],"maxStorageLevel":[1],"nameScreenMap":"M",
             "rewardUnlock":[{"count":1}]}]})",
         "mapConfigs[0].rewardUnlock[0].type", "required field missing"},
        {R"({"mapConfigs":[],"extra":1})", "extra", "unknown field"},
    };
    for (const BadCase& c : cases) {
        MapData d;
        const std::string error = ErrorOf(c.json, d);
        EXPECT_NE(error.find("assets/data/Test.json"), std::string::npos) << error;
        // Path and reason are joined by a colon and a space, as in "mapConfigs[0].nameScreenMap:
        // required field missing". It is a substring search, so text around it may change freely.
        EXPECT_NE(error.find(std::string(c.where) + ": " + c.message), std::string::npos) << error;
    }
}

TEST(DataAssets, AFailedReadLeavesTheRecordAlone) {
    MapData d;
    d.mapConfigs.resize(3);
    // The input holds one entry and the record already holds three, so a reader that filled the
    // record as it went would leave a different size behind.
    ErrorOf(R"({"mapConfigs":[{"name":1}]})", d);
    EXPECT_EQ(d.mapConfigs.size(), 3u);
}

TEST(DataAssets, UnnamedEnumNumbersAreCarriedUnchanged) {
    MapData d;
    std::string error;
    const engine::Json doc = engine::Json::parse(
        R"({"mapConfigs":[{"name":"A","incomeLevel":[1],"maxStorageLevel":[1],"nameScreenMap":"M",
            "rewardUnlock":[{"type":42,"count":1},{"type":"7","count":1}]}]})");
    // An enum number without a name is still accepted, and so is a number written as a string: "7"
    // arrives as 7. This differs from "Diamonds" above, which is neither a name nor a number and
    // is refused.
    ASSERT_TRUE(data::ReadDataAsset(doc, "x.json", d, error)) << error;
    EXPECT_EQ(static_cast<int>(d.mapConfigs[0].rewardUnlock[0].type), 42);
    EXPECT_EQ(static_cast<int>(d.mapConfigs[0].rewardUnlock[1].type), 7);
}

}  // namespace
