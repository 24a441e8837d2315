// Values a save holds are held to their range when the game starts (a save
// edited by hand, by a tool, or left by an older build), and the held value is
// written back so every later reader agrees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "foundation/MapManager.h"
#include "foundation/Wallet.h"
#include "sim/GameSession.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

// Writes out-of-range values straight into a save, starts a full game session on it and checks
// both the live services and the stored keys. Each Case pairs a write step with a check step, and
// StartOn runs them around one session: write on the bare store, start, five simulated seconds of
// play, then check. The clock is set to this moment and StartOn never advances it, so a time held
// to the present can be compared as an exact string.
const engine::DateTime kNow = engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0);

struct Case {
    const char* name;
    std::function<void(engine::PreferenceStore&)> write;
    std::function<void(engine::World&)> check;
};

// Starts the game on a save holding what `write` put there, plays until map 0
// has loaded, and lets `check` look.
void StartOn(const Case& c) {
    // A new folder for each call keeps one case's values out of the next.
    testfiles::TempDir dir;
    {
        // The store lives only in this inner block, so it is closed before the session opens the
        // same folder.
        auto opened = engine::SqlitePreferenceStore::Open(dir.path());
        ASSERT_TRUE(opened.store);
        c.write(*opened.store);
    }
    SessionOptions so;
    so.assetRoot = testsupport::AssetRoot();
    so.dataDir = dir.path().string();
    so.seed = 1;
    GameSession session(so);
    session.world().SetClock(std::make_shared<engine::ManualClock>(kNow));
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    // 300 frames at 60 a second make the five seconds of play.
    for (int f = 0; f < 60 * 5; ++f) session.world().Tick(1.0f / 60.0f);
    c.check(session.world());
}

TEST(StoredValues, AreHeldToTheirRangeAtStartAndWrittenBack) {
    const Case cases[] = {
        {"negative balances",
         [](engine::PreferenceStore& s) {
             s.SetInt("SavedMoney", -500);
             s.SetInt("SavedGem", -3);
             s.SetInt("SavedTokenTalent", -1);
         },
         [](engine::World& w) {
             Wallet* wallet = w.context().Get<Wallet>();
             ASSERT_TRUE(wallet);
             EXPECT_GE(wallet->Money, 0);
             EXPECT_EQ(wallet->Gem, 0);
             EXPECT_EQ(wallet->TokenTalent, 0);
             EXPECT_GE(w.store().GetInt("SavedMoney"), 0);
             EXPECT_EQ(w.store().GetInt("SavedGem"), 0);
         }},
        {"a current map outside the list", [](engine::PreferenceStore& s) { s.SetInt("MapCurrent", -1); },
         [](engine::World& w) { EXPECT_EQ(w.store().GetInt("MapCurrent", -7), 0); }},
        {"a funding level far past the table",
         [](engine::PreferenceStore& s) { s.SetInt("CurrentFundingLevel0", 2147483647); },
         [](engine::World& w) {
             // The stored value was the largest 32-bit int, so adding even one to it unheld would
             // overflow. The test asks only for a level from 0 to 999, not for an exact one.
             const int level = w.store().GetInt("CurrentFundingLevel0");
             EXPECT_GE(level, 0);
             EXPECT_LT(level, 1000);
         }},
        {"a negative funding level", [](engine::PreferenceStore& s) { s.SetInt("CurrentFundingLevel0", -1); },
         [](engine::World& w) { EXPECT_EQ(w.store().GetInt("CurrentFundingLevel0", -7), 0); }},
        {"a last idle claim next year",
         [](engine::PreferenceStore& s) { s.SetString("LastTimeClaimMoneyMap0", "03/02/2027 09:00:00"); },
         [](engine::World& w) {
             MapManager* maps = w.context().Get<MapManager>();
             ASSERT_TRUE(maps);
             maps->GetMoneyIdle(0);
             // The stored claim lay a year ahead of the clock; after the call it may be no later
             // than now, and the stored text, month first, has gone back from 2027 to 2026.
             EXPECT_LE(maps->lastTimeClaim, w.clock().Now());
             EXPECT_EQ(w.store().GetString("LastTimeClaimMoneyMap0"), "03/02/2026 09:00:00");
         }},
    };
    // A failed ASSERT returns only from the function or lambda it stands in, so the remaining
    // cases still run; the trace names the one that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c);
    }
}

}  // namespace
