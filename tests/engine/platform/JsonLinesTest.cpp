// Analytics and attribution lines must parse whatever text the game hands them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopAttribution.h"

using namespace engine;
using nlohmann::json;
using platformtest::ReadLines;
using platformtest::TempDir;

namespace {
// Pins the clock at one instant, so the time stamp in a written line can be compared as an exact
// string.
class JsonLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.SetClock(std::make_shared<ManualClock>(DateTime::FromParts(2024, 5, 1, 10, 0, 0)));
    }
    // Runs even when a failed ASSERT leaves the test early, so log capture cannot leak into the
    // next test.
    void TearDown() override { Log::CaptureForTests(false); }
    static json Parse(const std::string& line) {
        // The false turns exceptions off: bad text gives a discarded value, and the check below
        // can then print the offending line.
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
        return j;
    }
    World world;  // the services stamp their lines with its clock
    TempDir dir;
};
}  // namespace

TEST_F(JsonLinesTest, EventsAreOneValidObjectPerLineWithTypedParamsInOrder) {
    DesktopAnalytics analytics(dir / "nested" / "data", world);  // the folder does not exist yet
    analytics.LogEvent("Show_RewardAds");
    analytics.LogEvent("ad_impression", {{"ad_platform", "mediation"},
                                         {"ad_source", std::string("net")},
                                         {"value", 0.25},
                                         {"level", 7},
                                         {"ratio", 1.5f}});
    analytics.SetUserProperty("map", "2");

    // Read while the analytics object is still alive, so the lines must reach the file during the
    // calls and not in its destructor.
    const auto lines = ReadLines(analytics.path());
    ASSERT_EQ(lines.size(), 3u);
    const json plain = Parse(lines[0]);
    EXPECT_EQ(plain["event"], "Show_RewardAds");
    EXPECT_EQ(plain["time"], "2024-05-01 10:00:00");
    EXPECT_FALSE(plain.contains("params"));

    // Plain json sorts its keys and would hide the written order, putting level and ratio before
    // value. ordered_json keeps the order found in the file.
    const nlohmann::ordered_json impression = nlohmann::ordered_json::parse(lines[1]);
    const auto& p = impression["params"];
    std::vector<std::string> order;
    for (auto it = p.begin(); it != p.end(); ++it) order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "value", "level", "ratio"}));
    // 7 must be written as an integer; as 7.0 it would still compare equal to 7 on the next line.
    EXPECT_TRUE(p["level"].is_number_integer());
    EXPECT_EQ(p["level"], 7);
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.25);
    EXPECT_EQ(p["ad_source"], "net");

    const json prop = Parse(lines[2]);
    EXPECT_EQ(prop["userProperty"], "map");
    EXPECT_EQ(prop["value"], "2");
}

TEST_F(JsonLinesTest, GameTextIsEscapedNotTrusted) {
    // The two fields differ in just one row: the bytes ff and fe are not valid UTF-8, and each
    // reads back as the replacement character ef bf bd. The row with a zero byte passes its
    // length, 8, because a plain literal would end at the zero and leave "nul".
    struct Case {
        std::string text;
        std::string reads;  // what a JSON reader gets back
    };
    const Case cases[] = {
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"two\nlines\r", "two\nlines\r"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"\x01\x1f tab\t", "\x01\x1f tab\t"},
        {"Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t", "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t"},
        {"bad \xff\xfe utf8", "bad \xef\xbf\xbd\xef\xbf\xbd utf8"},  // replaced, not thrown about
        {"}\n{\"event\":\"forged\"}", "}\n{\"event\":\"forged\"}"},
    };
    DesktopAnalytics analytics(dir.path(), world);
    // Puts the same text in three places, the event name, the parameter key and its value, so
    // escaping has to work in all of them.
    for (const Case& c : cases) analytics.LogEvent(c.text, {{c.text, c.text}});
    analytics.LogEvent("nan", {{"v", std::nan("")}});

    const auto lines = ReadLines(analytics.path());
    // Eight rows and the NaN event make nine lines. An unescaped newline would add more, as in the
    // last row, whose second half would otherwise stand as an event of its own.
    ASSERT_EQ(lines.size(), std::size(cases) + 1) << "one line per call, whatever the text held";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const json j = Parse(lines[i]);
        EXPECT_EQ(j["event"].get<std::string>(), cases[i].reads) << i;
        ASSERT_TRUE(j["params"].contains(cases[i].reads)) << i;
        EXPECT_EQ(j["params"][cases[i].reads].get<std::string>(), cases[i].reads) << i;
    }
    // The key stays and its value becomes null, so the line still parses.
    EXPECT_TRUE(Parse(lines.back())["params"]["v"].is_null()) << "NaN is not JSON";
}

TEST_F(JsonLinesTest, AttributionLinesCarryOptionalRevenue) {
    DesktopAttribution attribution(dir.path(), world);
    attribution.TrackEvent("lvl3ab");
    attribution.TrackEvent("ad_revenue",
                           AttributionRevenue{0.02, "USD", "mediation", "net \"x\"", "unit", "Shipper"});
    const auto lines = ReadLines(attribution.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Parse(lines[0])["event"], "lvl3ab");
    // An event tracked without revenue leaves the key out altogether, so a reader can test for its
    // presence.
    EXPECT_FALSE(Parse(lines[0]).contains("revenue"));
    const json r = Parse(lines[1])["revenue"];
    EXPECT_DOUBLE_EQ(r["amount"].get<double>(), 0.02);
    EXPECT_EQ(r["currency"], "USD");
    EXPECT_EQ(r["network"], "net \"x\"");
    EXPECT_EQ(r["placement"], "Shipper");
}

TEST_F(JsonLinesTest, AnUnwritableFolderIsLoggedOnceAndNeverStopsTheGame) {
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // whatever rights the user running the test has.
    platformtest::WriteText(dir / "file", "not a folder");
    // Capture starts before the constructor, so a report is caught whether it comes from there or
    // from the first write.
    Log::CaptureForTests(true);
    DesktopAnalytics analytics(dir / "file" / "data", world);
    for (int i = 0; i < 5; ++i) analytics.LogEvent("e", {{"i", i}});
    const std::string log = Log::Captured();
    // Finds the first mention of the file name, then searches again from one character further on;
    // a second hit would mean that the five events repeated the report.
    const size_t first = log.find("analytics.jsonl");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("analytics.jsonl", first + 1), std::string::npos) << "reported once: " << log;
}
