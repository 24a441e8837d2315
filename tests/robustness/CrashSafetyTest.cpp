// The game killed at any moment loses nothing it had saved: after each kill
// the saved game passes SQLite's own integrity check, every number in it is a
// well-formed number of its kind, funding levels and unlocked maps never go
// back, money never goes below zero, and the next run opens it as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RobustnessSupport.h"
#include "SavedGame.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "foundation/StoreKey.h"

extern char** environ;

namespace {
using robust::fs::path;
using namespace savedgame;

// How the runs play.
const std::vector<std::string> kPlayFlags = {"--autoplay"};
constexpr int kKills = 200;
constexpr int kMaps = 16;
constexpr uint32_t kSeed = 20240611;

TEST(CrashSafety, KilledAtRandomMomentsTheSavedGameStaysWholeAndOnlyMovesForward) {
#if !defined(SS_STACKSERVE)
    GTEST_SKIP() << "the game is not built in this configuration";
#else
    if (access(SS_STACKSERVE, X_OK) != 0) GTEST_SKIP() << SS_STACKSERVE << " is not built";
    robust::TempDir dir;
    const path data = dir.path() / "data", file = data / engine::SqlitePreferenceStore::kFileName;
    const path log = dir.path() / "runs.log";
    std::mt19937 random(kSeed);
    // Early kills land in start-up (store open, first writes), later ones in play
    // (a headless second is minutes of play).
    std::uniform_int_distribution<int> killAfterMs(0, 600);

    Saved before;
    int runsThatSaved = 0;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const pid_t pid = StartGame(data, log, static_cast<uint64_t>(k), "100000", kPlayFlags);
        ASSERT_GT(pid, 0) << "cannot start " << SS_STACKSERVE;
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the run ended by itself (status " << status << ") before it was killed; see " << log;
        if (!robust::fs::exists(file)) continue;  // killed before the store was made

        const Saved now = ReadSaved(file);
        ASSERT_EQ(now.integrity, "ok");
        EXPECT_TRUE(now.malformed.empty()) << now.malformed.front();
        EXPECT_GE(IntOr(now, std::string(StoreKey::SavedMoney), 0), 0);
        for (int m = 0; m < kMaps; ++m) {
            const std::string level = StoreKey::CurrentFundingLevelMap(m),
                              unlocked = StoreKey::UnlockMapId(m);
            EXPECT_GE(IntOr(now, level, 0), IntOr(before, level, 0)) << level;
            if (IntOr(before, unlocked, 0) == 1) {
                EXPECT_EQ(IntOr(now, unlocked, 0), 1) << unlocked;
            }
        }
        runsThatSaved += now.ints.empty() ? 0 : 1;
        before = now;
    }
    EXPECT_GT(runsThatSaved, 0) << "no run lived long enough to save anything; see " << log;

    // The next run starts from the save as the kills left it and plays to its end.
    const pid_t last = StartGame(data, log, kKills, "5", kPlayFlags);
    ASSERT_GT(last, 0);
    int status = -1;
    ASSERT_EQ(waitpid(last, &status, 0), last);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;
    const Saved after = ReadSaved(file);
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_TRUE(after.malformed.empty());
    for (int m = 0; m < kMaps; ++m) {
        const std::string level = StoreKey::CurrentFundingLevelMap(m);
        EXPECT_GE(IntOr(after, level, 0), IntOr(before, level, 0)) << level;
    }
    before = after;

    // And a plain open finds it as that run left it, without setting it aside.
    auto opened = engine::SqlitePreferenceStore::Open(data);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.recovered) << opened.message;
    EXPECT_TRUE(opened.message.empty()) << opened.message;
    for (const auto& [key, value] : before.ints) EXPECT_EQ(opened.store->GetInt(key, -1), value) << key;
    EXPECT_EQ(robust::Occurrences(robust::ReadBytes(log), "could not be read"), 0u) << robust::ReadBytes(log);
#endif
}

}  // namespace
