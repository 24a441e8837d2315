// Two game sessions in one process share nothing: each plays map 0 with the
// autopilot on its own save folder, their frames interleaved, and each ends
// with exactly the saved game it ends with when it runs alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "sim/Autopilot.h"
#include "sim/GameSession.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

constexpr float kSessionFrame = 1.0f / 60.0f;
constexpr int kFrames = 60 * 150;  // two and a half simulated minutes: the first slots are bought

// One run of the game on a save folder, as the headless runner starts one.
class GameRun {
  public:
    GameRun(const std::filesystem::path& dir, uint64_t seed) {
        clock_ = std::make_shared<engine::ManualClock>(engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        session_ = testsupport::NewSession(dir, seed, clock_);
        std::string error;
        started_ = session_->Start(error);
        EXPECT_TRUE(started_) << error;
        pilot_ = std::make_unique<Autopilot>(session_->world());
    }
    void Frame() {
        if (!started_) return;
        pilot_->Update(kSessionFrame);
        session_->world().Tick(kSessionFrame);
        if (++frames_ % 60 == 0) clock_->Advance(1);
    }
    // Ends the run: the save is made durable.
    void Finish() {
        pilot_.reset();
        session_.reset();
    }

  private:
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Autopilot> pilot_;
    std::shared_ptr<engine::ManualClock> clock_;
    long frames_ = 0;
    bool started_ = false;
};

// Every row of a finished save, key -> kind and value.
std::map<std::string, std::string> SavedGame(const std::filesystem::path& dir) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    const std::string file = (dir / "prefs.sqlite3").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "no save at " << file;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        rows[key] = std::to_string(sqlite3_column_int(st, 1)) + ":" + (value ? value : "");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

TEST(TwoSessions, SideBySideEachEndsWithTheSaveItMakesAlone) {
    testfiles::TempDir dir;
    const auto aloneA = dir.path() / "aloneA", aloneB = dir.path() / "aloneB";
    const auto sideA = dir.path() / "sideA", sideB = dir.path() / "sideB";
    for (const auto& [path, seed] : {std::pair{aloneA, 3u}, std::pair{aloneB, 5u}}) {
        GameRun run(path, seed);
        for (int f = 0; f < kFrames; ++f) run.Frame();
        run.Finish();
    }
    {
        GameRun a(sideA, 3), b(sideB, 5);
        for (int f = 0; f < kFrames; ++f) {
            a.Frame();
            b.Frame();
        }
        a.Finish();
        b.Finish();
    }
    const auto savedA = SavedGame(aloneA), savedB = SavedGame(aloneB);
    EXPECT_GT(savedA.size(), 10u) << "the run saved a game";
    EXPECT_NE(savedA, savedB) << "different seeds play different games";
    EXPECT_EQ(SavedGame(sideA), savedA);
    EXPECT_EQ(SavedGame(sideB), savedB);
}

}  // namespace
