/*
 * Checks how command-line words become run options, how the asset folder is found, and where
 * desktop saves go. The option tests go through Parse, while the folder tests build a temporary
 * tree and change the process's working folder, which they must restore.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppOptions.h"
#include "sim/GameSession.h"

using app::AppOptions;

namespace {
// A refused command line is recorded as a failure with the parser's message, and the test still
// goes on with whatever options result.
AppOptions Parse(const std::vector<std::string>& args) {
    CommandLine c;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse(args, c, error)) << error;
    return AppOptions::From(c);
}
}  // namespace

TEST(AppOptions, DefaultsArePortraitPhoneWindowThatRunsUntilClosed) {
    const AppOptions o = Parse({});
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_FALSE(o.screenshot());
    EXPECT_FALSE(o.fixedStep);
    EXPECT_EQ(o.seconds, 0) << "the headless default length must not end a window run";
    EXPECT_TRUE(o.scene.empty()) << "no scene named: the game's own start";
}

TEST(AppOptions, ScreenshotRunsOnTheFixedStep) {
    const AppOptions o = Parse({"--scene", "TestScene", "--screenshot", "out.png", "--screenshot-at", "1.5",
                                "--window", "720x1280", "--assets", "a"});
    EXPECT_EQ(o.scene, "TestScene");
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_FLOAT_EQ(o.screenshotAt, 1.5f);
    // No argument asks for the fixed step here; naming a screenshot file is enough to switch it
    // on.
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.assets, "a");
}

TEST(AppOptions, AGivenLengthEndsAWindowRun) {
    // The counterpart to the default of 0: an explicit length is kept for a window run.
    EXPECT_FLOAT_EQ(Parse({"--seconds", "5"}).seconds, 5.0f);
}

TEST(AppOptions, ScreenshotTimeWithoutAFileIsRefused) {
    CommandLine c;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--screenshot-at", "2"}, c, error));
    // The message has to name the option that is lacking, not just report a failure.
    EXPECT_NE(error.find("--screenshot"), std::string::npos);
}

TEST(AppOptions, FindsAssetsAboveTheExecutable) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("ss_assets_" + std::to_string(::getpid()));
    fs::create_directories(root / "assets/maps");
    // The executable's folder lies two levels below the one that holds assets/, so the search has
    // to climb from build/app to the root.
    fs::create_directories(root / "build/app");
    const fs::path cwd = fs::current_path();
    fs::current_path(root / "build");  // no assets/ in the working folder
    EXPECT_EQ(fs::path(GameSession::FindAssetRoot("", (root / "build/app").string())),
              (root / "assets").lexically_normal());
    // A folder given explicitly comes back exactly as written, with no executable path needed.
    EXPECT_EQ(GameSession::FindAssetRoot((root / "assets").string(), ""), (root / "assets").string());
    EXPECT_EQ(GameSession::FindAssetRoot((root / "build").string(), ""), "");  // no maps/ there
    // The working folder is restored before the tree is deleted: some systems refuse to remove the
    // current folder, and later tests in this process would inherit a missing one.
    fs::current_path(cwd);
    fs::remove_all(root);
}

TEST(AppOptions, FindsAssetsUnderTheInstallPrefix) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("ss_prefix_" + std::to_string(::getpid()));
    // The assets are not in a direct parent of usr/bin but in the share folder beside it, as in a
    // Unix install.
    fs::create_directories(root / "usr/share/stackserve/assets/maps");
    fs::create_directories(root / "usr/bin");
    const fs::path cwd = fs::current_path();
    // The root has no assets/ directly inside it, so the working folder itself offers no match.
    fs::current_path(root);
    // SDL reports the executable's folder with a trailing slash.
    EXPECT_EQ(fs::path(GameSession::FindAssetRoot("", (root / "usr/bin/").string())),
              (root / "usr/share/stackserve/assets").lexically_normal());
    fs::current_path(cwd);
    fs::remove_all(root);
}

TEST(AppOptions, DesktopSavesFollowTheXdgDataHome) {
    // A null pointer stands for an unset variable, which the table keeps apart from an empty one.
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    // The first two rows differ only in a trailing slash and must give the same folder. With
    // neither variable usable, the result is empty.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/StackServe/StackServe/"},
        {"/data/me/", "/home/me", "/data/me/StackServe/StackServe/"},
        {nullptr, "/home/me", "/home/me/.local/share/StackServe/StackServe/"},
        {"", "/home/me", "/home/me/.local/share/StackServe/StackServe/"},  // empty counts as unset
        {"relative/dir", "/home/me", "/home/me/.local/share/StackServe/StackServe/"},  // relative is ignored
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    // The messages replace null with a word because streaming a null character pointer is
    // undefined.
    for (const Case& c : cases)
        EXPECT_EQ(app::DesktopSaveFolder(c.xdgDataHome, c.home), c.folder)
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
}
