/*
 * Loads the game's real data files, rather than the fixtures, through the same loader the game
 * data uses, so a missing field or misspelled value in one of them fails a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/ConfigPrice.h"
#include "data/DataLoader.h"
#include "data/MapData.h"
#include "data/MapOrderItemData.h"
#include "data/ReconstructionGainData.h"

namespace {

std::string Shipped() {
    const char* root = std::getenv("SS_TEST_ASSETS");  // <repo>/tests/fixtures
    return std::string(root ? root : "tests/fixtures") + "/../../assets";
}

// T chooses the record layout and name the file, so one layout can serve several files, as
// MapOrderItemData does below.
template <class T>
void ExpectLoads(const char* name) {
    T record;
    std::string error;
    EXPECT_TRUE(data::LoadDataAsset(data::DataAssetPath(Shipped(), name), record, error)) << error;
}

TEST(ShippedDataAssets, EveryFileLoadsCleanly) {
    ExpectLoads<MapData>("MapData");
    ExpectLoads<ReconstructionGainData>("ReconstructionGainData");
    ExpectLoads<MapOrderItemData>("MapOrderItemData");
    ExpectLoads<MapOrderItemData>("MapOrderItemDataDriveThru");
    ExpectLoads<ConfigPrice>("ConfigPriceMap0");
}

}  // namespace
