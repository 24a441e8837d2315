/*
 * Checks how dates are kept as text in the store, both writing and reading. SaveDate writes one
 * fixed pattern; TryGetDate and GetDate read it back and fall back to the world's clock when the
 * text is absent or does not fit.
 */
#include "foundation/StoredDates.h"

#include "FoundationTestEnv.h"

namespace {

using foundationtest::Env;

TEST_F(Env, DatesRoundTripInTheStoredPattern) {
    const engine::World& w = NewWorld();
    // Day 31 cannot be a month and hour 23 needs a 24-hour clock, so swapped fields or a 12-hour
    // pattern would show up.
    const auto when = engine::DateTime::FromParts(2023, 12, 31, 23, 59, 58);
    StoredDates::SaveDate(w, "LuckyWheelETime", when);
    EXPECT_EQ(Store().GetString("LuckyWheelETime"), "12/31/2023 23:59:58");
    engine::DateTime got;
    EXPECT_TRUE(StoredDates::TryGetDate(w, "LuckyWheelETime", got));
    EXPECT_EQ(got, when);
    EXPECT_EQ(StoredDates::GetDate(w, "LuckyWheelETime"), when);
}

TEST_F(Env, AbsentOrForeignDatesReadAsNow) {
    const engine::World& w = NewWorld();
    const char* foreign[] = {"31.12.2023 23:59:58", "2023-12-31 23:59:58", "12/31/2023 11:59:58 PM",
                             "garbage"};
    engine::DateTime got;
    EXPECT_FALSE(StoredDates::TryGetDate(w, "never written", got));
    EXPECT_EQ(got, foundationtest::Noon());
    for (const char* text : foreign) {
        Store().SetString("d", text);
        // Set to another date before each try, to show that a failed read overwrites the output
        // with the current time.
        got = engine::DateTime::FromParts(2000, 1, 1);
        EXPECT_FALSE(StoredDates::TryGetDate(w, "d", got)) << text;
        EXPECT_EQ(got, foundationtest::Noon()) << text;
        EXPECT_EQ(StoredDates::GetDate(w, "d"), foundationtest::Noon()) << text;
    }
}

}  // namespace
