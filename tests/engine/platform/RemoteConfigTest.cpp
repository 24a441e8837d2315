/*
 * Tests reading typed values from a JSON file that stands in for a remote source. Values become
 * readable after a successful Fetch; until then, and for a key that is missing or of the wrong
 * type, the getter returns the default its caller passed. A failed Fetch leaves the earlier values
 * in place. The tests write a file, fetch through the fixture's helper and read with defaults that
 * differ from the file, so the source of a result is plain.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/Services.h"

using namespace engine;
using platformtest::TempDir;
using platformtest::WriteText;

namespace {
class RemoteConfigTest : public ::testing::Test {
  protected:
    void TearDown() override { Log::CaptureForTests(false); }
    // The lambda captures locals by reference, so the callback has to run before this returns; the
    // count also catches one that is skipped or called twice.
    bool Fetch(RemoteConfig& rc) {
        int calls = 0;
        bool result = false;
        rc.Fetch([&](bool ok) {
            ++calls;
            result = ok;
        });
        EXPECT_EQ(calls, 1);
        return result;
    }
    static int Occurrences(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    TempDir dir;
};
}  // namespace

TEST_F(RemoteConfigTest, TypedReadsFallBackToTheDefaultForMissingOrMismatchedKeys) {
    WriteText(dir / DesktopRemoteConfig::kFileName, R"({
        "level_unlock_free_upgrade": 2, "free_upgrade_space": 5.9, "free_upgrade_duration": 30,
        "limit_vehicle_duration": 90.5, "flag": true, "name": "summer", "huge": 1e12, "text_number": "7" })");
    DesktopRemoteConfig rc(dir.path());
    // The file already says 30, so getting 40 shows that constructing the object does not activate
    // its values.
    EXPECT_FLOAT_EQ(rc.GetFloat("free_upgrade_duration", 40), 40) << "nothing is active before a fetch";
    ASSERT_TRUE(Fetch(rc));

    EXPECT_EQ(rc.GetInt("level_unlock_free_upgrade", 3), 2);
    EXPECT_EQ(rc.GetInt("free_upgrade_space", 4), 5) << "a fraction is dropped";
    EXPECT_FLOAT_EQ(rc.GetFloat("free_upgrade_duration", 40), 30) << "a whole number reads as a float";
    EXPECT_FLOAT_EQ(rc.GetFloat("limit_vehicle_duration", 180), 90.5f);
    EXPECT_TRUE(rc.GetBool("flag", false));
    EXPECT_EQ(rc.GetString("name", "x"), "summer");

    // One key is missing and four do not fit an int: a word, a bool, 1e12, which is beyond a
    // 32-bit int, and the string "7", which is not converted.
    for (const char* key : {"absent", "name", "flag", "huge", "text_number"}) {
        EXPECT_EQ(rc.GetInt(key, -1), -1) << key;
    }
    EXPECT_FLOAT_EQ(rc.GetFloat("name", 1.5f), 1.5f);
    // The stored value is 2, so a loose conversion would give true; the default of false makes
    // that visible.
    EXPECT_FALSE(rc.GetBool("level_unlock_free_upgrade", false)) << "a number is not a switch";
    EXPECT_EQ(rc.GetString("flag", "d"), "d");
}

TEST_F(RemoteConfigTest, NoFileIsAFetchOfNothing) {
    DesktopRemoteConfig rc(dir.path());
    // A missing file counts as success with no values, unlike a malformed one, which fails the
    // fetch.
    EXPECT_TRUE(Fetch(rc));
    EXPECT_EQ(rc.GetInt("level_unlock_free_upgrade", 3), 3);
}

TEST_F(RemoteConfigTest, AMalformedFileIsReportedOnceAndIgnored) {
    // Four ways to be wrong: an object cut short, a top level that is not an object, a value that
    // is an array, and a number too large for a double.
    for (const char* text : {R"({"free_upgrade_duration": 30,)", R"([1, 2])",
                             R"({"free_upgrade_duration": [30]})", R"({"free_upgrade_duration": 1e400})"}) {
        TempDir d;
        WriteText(d / DesktopRemoteConfig::kFileName, text);
        Log::CaptureForTests(true);
        DesktopRemoteConfig rc(d.path());
        EXPECT_FALSE(Fetch(rc)) << text;
        // The second fetch fails like the first but must not log again, hence the single
        // occurrence expected below.
        EXPECT_FALSE(Fetch(rc)) << text;
        EXPECT_FLOAT_EQ(rc.GetFloat("free_upgrade_duration", 40), 40) << text;
        EXPECT_EQ(Occurrences(Log::Captured(), "remote_config.json"), 1) << Log::Captured();
        Log::CaptureForTests(false);
    }
}

TEST_F(RemoteConfigTest, ABrokenFileAfterAGoodOneKeepsTheValuesAlreadyFetched) {
    WriteText(dir / DesktopRemoteConfig::kFileName, R"({"free_upgrade_duration": 30})");
    DesktopRemoteConfig rc(dir.path());
    ASSERT_TRUE(Fetch(rc));
    WriteText(dir / DesktopRemoteConfig::kFileName, "{oops");
    Log::CaptureForTests(true);
    EXPECT_FALSE(Fetch(rc));
    // 30 is the value from the good file; 40 would mean that the failed fetch had cleared it.
    EXPECT_FLOAT_EQ(rc.GetFloat("free_upgrade_duration", 40), 30)
        << "as a failed network fetch keeps the cache";
}

TEST_F(RemoteConfigTest, NullConfigFailsEveryFetch) {
    World world;
    world.services().SetRemoteConfig(std::make_shared<DesktopRemoteConfig>(dir.path()));
    // Passing null replaces the desktop object just installed. That one would report success on
    // this empty folder, so the failing fetch below proves the swap.
    world.services().SetRemoteConfig(nullptr);
    RemoteConfig& null = world.services().remoteConfig();
    EXPECT_FALSE(Fetch(null));
    EXPECT_FLOAT_EQ(null.GetFloat("free_upgrade_duration", 40), 40);
    EXPECT_EQ(null.GetString("s", "d"), "d");
}
