// One running game per save folder: a second start on the same folder is
// refused with a message saying why, and the folder is free again once the
// first game has gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "sim/GameSession.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

std::unique_ptr<GameSession> Session(const testfiles::TempDir& dir) {
    SessionOptions so;
    so.assetRoot = testsupport::AssetRoot();
    so.dataDir = dir.path().string();
    return std::make_unique<GameSession>(so);
}

TEST(SaveFolder, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstHasGone) {
    testfiles::TempDir dir;
    auto first = Session(dir);
    std::string error;
    ASSERT_TRUE(first->Start(error)) << error;

    auto second = Session(dir);
    error.clear();
    EXPECT_FALSE(second->Start(error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
    second.reset();

    first.reset();
    auto third = Session(dir);
    error.clear();
    EXPECT_TRUE(third->Start(error)) << error;
}

}  // namespace
