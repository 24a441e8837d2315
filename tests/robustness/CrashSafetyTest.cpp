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
#include "engine/store/SqlitePreferenceStore.h"
#include "foundation/StoreKey.h"

extern char** environ;

namespace {
using robust::fs::path;

// How the runs play. The autopilot joins here: {"--autoplay"}.
const std::vector<std::string> kPlayFlags = {"--autoplay"};
constexpr int kKills = 20;
constexpr int kMaps = 16;
constexpr uint32_t kSeed = 20240611;

struct Saved {
    std::string integrity;
    std::vector<std::string> malformed;  // "key: why"
    std::map<std::string, int64_t> ints;
};

// Everything is read straight from the file, as the killed process left it.
Saved ReadSaved(const path& file) {
    Saved out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return out;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            out.integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const int kind = sqlite3_column_int(s, 1), type = sqlite3_column_type(s, 2);
            if (kind == 0) {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (type != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX)
                    out.malformed.push_back(key + ": not a 32-bit whole number");
                else
                    out.ints[key] = v;
            } else if (kind == 1) {
                // NaN is stored as NULL; anything else must be a finite number.
                if (type != SQLITE_NULL && ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) ||
                                            !std::isfinite(sqlite3_column_double(s, 2))))
                    out.malformed.push_back(key + ": not a number");
            } else if (kind != 2 || (type != SQLITE_TEXT && type != SQLITE_BLOB)) {
                out.malformed.push_back(key + ": of no known kind");
            }
        }
    } else {
        out.integrity += std::string(" no prefs table: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return out;
}

int64_t IntOr(const Saved& s, const std::string& key, int64_t absent) {
    auto it = s.ints.find(key);
    return it == s.ints.end() ? absent : it->second;
}

// The built game, started headless on `dataDir`, its output in `log`.
pid_t StartGame(const path& dataDir, const path& log, uint64_t seed, const char* seconds = "100000") {
    std::vector<std::string> args = {SS_STACKSERVE, "--headless",         "--seconds",  seconds,
                                     "--seed",      std::to_string(seed), "--data-dir", dataDir.string(),
                                     "--assets",    SS_SOURCE_ASSETS};
    args.insert(args.end(), kPlayFlags.begin(), kPlayFlags.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

TEST(CrashSafety, KilledAtRandomMomentsTheSavedGameStaysWholeAndOnlyMovesForward) {
#if !defined(SS_STACKSERVE)
    GTEST_SKIP() << "the game is not built in this configuration";
#else
    if (access(SS_STACKSERVE, X_OK) != 0) GTEST_SKIP() << SS_STACKSERVE << " is not built";
    robust::TempDir dir;
    const path data = dir.path() / "data", file = data / engine::SqlitePreferenceStore::kFileName;
    const path log = dir.path() / "runs.log";
    std::mt19937 random(kSeed);
    // Early kills land in start-up (store open, first writes), later ones in play.
    std::uniform_int_distribution<int> killAfterMs(0, 1500);

    Saved before;
    int runsThatSaved = 0;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const pid_t pid = StartGame(data, log, static_cast<uint64_t>(k));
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
    const pid_t last = StartGame(data, log, kKills, "5");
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
