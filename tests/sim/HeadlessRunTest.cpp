/*
 * Plays the whole game through RunHeadless on throwaway folders and judges it by what it leaves
 * behind: exit code, save file, dumped state and HTML report. Each folder name carries the process
 * id, so test processes running side by side do not share a save. A folder is emptied before its
 * first run, since a leftover save would turn a fresh game into a continued one. Only the first
 * test runs twice on one folder, and there the kept save is the point.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "sim/GameSession.h"
#include "sim/HeadlessRunner.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {
std::string Assets() {
    return testfiles::ShippedAssets();
}

// Uses EXPECT for the exit code because gtest's ASSERT macros cannot be used in a function that
// returns a value. If the run wrote no dump, the parse throws and the test fails there.
nlohmann::json RunGame(const fs::path& dataDir, double seconds) {
    CommandLine c;
    c.headless = true;
    c.seconds = seconds;
    c.assets = Assets();
    c.dataDir = dataDir.string();
    c.dumpState = (dataDir / "state.json").string();
    EXPECT_EQ(RunHeadless(c, ""), 0);
    std::ifstream in(c.dumpState);
    return nlohmann::json::parse(in);
}
}  // namespace

// A fresh save gets map 0 with its unlock rewards once; the next run of the
// same save continues it and grants nothing again.
TEST(HeadlessRun, FreshSaveUnlocksMapZeroOnceAndTheNextRunContinues) {
    const fs::path dir = fs::temp_directory_path() / ("ss_headless_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto first = RunGame(dir, 3);
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3"));
    ASSERT_FALSE(first["maps"].empty());
    EXPECT_EQ(first["maps"][0]["map"], 0);
    EXPECT_TRUE(first["maps"][0]["unlocked"].get<bool>());
    const int money = first["money"];
    EXPECT_GT(money, 0);
    bool mapLoaded = false;
    // One scene other than "Base" is enough, wherever it stands in the list.
    for (auto& s : first["scenes"]) mapLoaded |= s != "Base";
    EXPECT_TRUE(mapLoaded) << "map 0's scene loads after the loading screen's first second";

    // The folder is not emptied here, so this run opens the save the first one left.
    const auto second = RunGame(dir, 1);
    EXPECT_EQ(second["money"], money) << "the unlock rewards are not granted twice";
    EXPECT_EQ(second["gems"], first["gems"]);
    fs::remove_all(dir);
}

// The balance report has a row per simulated minute and the stations as left.
TEST(HeadlessRun, TheBalanceReportListsEveryMinuteAndTheStations) {
    const fs::path dir = fs::temp_directory_path() / ("ss_report_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    CommandLine c;
    c.headless = true;
    // 150 seconds are two full minutes and a half, so the rows end at 1:00, 2:00 and a last short
    // one at 2:30.
    c.seconds = 150;
    c.autoplay = true;
    c.assets = Assets();
    c.dataDir = dir.string();
    c.report = (dir / "report.html").string();
    ASSERT_EQ(RunHeadless(c, ""), 0);
    std::ifstream in(c.report);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* row :
         {"<td>1:00</td>", "<td>2:00</td>", "<td>2:30</td>", "Stations at the end", ">Counter<"})
        EXPECT_NE(html.find(row), std::string::npos) << row;
    fs::remove_all(dir);
}

// A map that does not load, or cannot be played, ends the run with a failing
// exit code rather than playing an empty world.
TEST(HeadlessRun, AMapThatCannotBePlayedEndsTheRunWithAFailure) {
    struct Case {
        const char* name;
        const char* file;  // under assets/
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"a map list naming no map", "data/MapData.json", "\"nameScreenMap\": \"Map0\"",
         "\"nameScreenMap\": \"NoSuchMap\""},
        {"a map claiming a number the list lacks", "maps/Map0.json", "\"currentMap\": 0",
         "\"currentMap\": 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("ss-badmap-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Each case edits a copy, so the shipped assets stay whole and the first case's damage
        // does not reach the second.
        fs::copy(GameSession::FindAssetRoot(Assets(), ""), dir / "assets", fs::copy_options::recursive);
        const fs::path file = dir / "assets" / c.file;
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // Without a match the replace below would throw, and an unedited map would prove nothing.
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        // The unnamed stream closes at the end of this statement, so the edit is on disk before
        // the run reads it.
        std::ofstream(file) << text;

        CommandLine line;
        line.headless = true;
        line.seconds = 10;
        line.assets = (dir / "assets").string();
        line.dataDir = (dir / "data").string();
        EXPECT_EQ(RunHeadless(line, ""), 3);
        fs::remove_all(dir);
    }
}
