/*
 * Pins the exact text StringFormats produces for short numbers, timers, cool-downs and dates,
 * mostly through tables of input and expected output. Dates are also parsed back, and near misses
 * of the date pattern must be refused.
 */
#include <gtest/gtest.h>

#include "data/StringFormats.h"

namespace {

struct NumberCase {
    int value;
    const char* text;
};

// The unit is chosen before rounding, so 999999 stays in thousands as "1000.0K". 1999 rounds up
// but keeps its decimal, while 1050 drops it. Negative values are not shortened.
TEST(ShortNumberText, MatchesTheScaleAndDecimalRules) {
    const NumberCase cases[] = {
        {0, "0"},       {999, "999"},     {1000, "1K"},        {1050, "1K"},         {1250, "1.3K"},
        {1999, "2.0K"}, {12345, "12.3K"}, {999999, "1000.0K"}, {1500000, "1.5M"},    {2000000000, "2B"},
        {-5, "-5"},     {-5000, "-5000"}, {1100, "1.1K"},      {2147483647, "2.1B"}, {1000000, "1M"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(StringFormats::ShortNumberText(c.value), c.text) << c.value;
}

struct TimerCase {
    int seconds;
    const char* colon;
    const char* letters;
};

// The colon form pads only the seconds. The letter form leaves out a part that is zero, so 600
// gives "10m", 5 gives "05s" and 0 gives an empty string.
TEST(TimerText, ColonAndLetterForms) {
    const TimerCase cases[] = {
        {65, "1:05", "1m05s"}, {600, "10:00", "10m"}, {60, "1:00", "1m"},        {125, "2:05", "2m05s"},
        {5, "0:05", "05s"},    {0, "0:00", ""},       {3599, "59:59", "59m59s"},
    };
    for (const TimerCase& c : cases) {
        EXPECT_EQ(StringFormats::TimeFormatMS(c.seconds), c.colon) << c.seconds;
        EXPECT_EQ(StringFormats::TimeFormatMS2(c.seconds), c.letters) << c.seconds;
    }
}

TEST(TimerText, CoolDownUnderAndOverADay) {
    EXPECT_EQ(StringFormats::GetTimeCoolDown(7 * 3600 + 3 * 60 + 9), "07:03:09");
    EXPECT_EQ(StringFormats::GetTimeCoolDown(0), "00:00:00");
    EXPECT_EQ(StringFormats::GetTimeCoolDown(86399), "23:59:59");
    // From one full day on, only days and whole hours are shown, so the 59 minutes here are
    // dropped.
    EXPECT_EQ(StringFormats::GetTimeCoolDown(2 * 86400 + 5 * 3600 + 59 * 60), "2d 5h");
    EXPECT_EQ(StringFormats::GetTimeCoolDown(86400), "1d 0h");
}

// The month comes first: 7 March is written 03/07.
TEST(DateText, WritesThePatternWithSlashesAndColons) {
    const auto d = engine::DateTime::FromParts(2024, 3, 7, 9, 5, 2);
    EXPECT_EQ(StringFormats::FormatDate(d), "03/07/2024 09:05:02");
    engine::DateTime back;
    ASSERT_TRUE(StringFormats::ParseDate("03/07/2024 09:05:02", back));
    EXPECT_EQ(back, d);
}

TEST(DateText, AnyOtherFormIsRejected) {
    const char* rejected[] = {
        "",
        "2024-03-07 09:05:02",
        "07.03.2024 09:05:02",
        "3/7/2024 9:05:02",
        "03/07/2024 09:05",
        "03/07/2024 9:05:02 ",
        "03/07/2024 09:05:02 PM",
        "13/01/2024 00:00:00",
        "02/30/2024 00:00:00",
        "03/07/2024 24:00:00",
        "03-07-2024 09:05:02",
        "ab/07/2024 09:05:02",
        "03/07/2024T09:05:02",
    };
    for (const char* text : rejected) {
        engine::DateTime out = engine::DateTime::FromParts(2000, 1, 1);
        EXPECT_FALSE(StringFormats::ParseDate(text, out)) << text;
    }
    // 2024 is a leap year, so 29 February is valid while 30 February above is not: the day is
    // checked against the calendar, not just against 31.
    engine::DateTime leap;
    EXPECT_TRUE(StringFormats::ParseDate("02/29/2024 23:59:59", leap));
}

}  // namespace
