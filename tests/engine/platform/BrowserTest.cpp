/*
 * Checks which addresses a browser service accepts, how DesktopBrowser hands an accepted one to
 * the opener program, and how Services swaps its implementations. NullBrowser records requests, so
 * the address rules are tested without starting anything. The desktop test uses a small shell
 * script as the opener and reads back the arguments it was given. Log capture is switched on
 * around the refusals and off again afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"

using namespace engine;
using platformtest::TempDir;

TEST(BrowserTest, OnlyWebAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"https://example.com?q=a;b&c=$(x)", true},  // odd characters are the page's business
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"http:example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    NullBrowser browser;
    Log::CaptureForTests(true);
    for (const Case& c : cases) EXPECT_EQ(browser.OpenUrl(c.url), c.accepted) << c.url;
    Log::CaptureForTests(false);
    // An ASSERT, because the lines below index into the list; entry 3 is the file: address, the
    // fourth row of the table.
    ASSERT_EQ(browser.requests().size(), std::size(cases)) << "refused requests are recorded too";
    EXPECT_EQ(browser.requests()[3].url, "file:///etc/passwd");
    EXPECT_FALSE(browser.requests()[3].accepted);
}

TEST(BrowserTest, TheOpenerGetsTheAddressAsItsOneArgumentWithNoShell) {
    TempDir dir;
    std::filesystem::create_directories(dir.path());
    const auto script = dir / "opener.sh";
    // The script writes to args.tmp and then renames it to this path, so once the file exists its
    // contents are complete.
    const auto out = dir / "args";
    // Writes how many arguments it got and each on its own line.
    platformtest::WriteText(
        script, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                    (dir / "args.tmp").string() + "\"\nmv \"" + (dir / "args.tmp").string() + "\" \"" +
                    out.string() + "\"\n");
    ::chmod(script.c_str(), 0755);

    DesktopBrowser browser(script.string());
    // Quotes, semicolons, ${IFS} and backquotes would be split or run if a shell ever read this
    // text. It has to come back byte for byte.
    const std::string url = "https://example.com/?q=';touch${IFS}pwned;'&x=`id`";
    ASSERT_TRUE(browser.OpenUrl(url));
    // The opener is a separate process that may still be running when OpenUrl returns, so this
    // polls for up to 500 × 10 ms, or 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto lines = platformtest::ReadLines(out);
    // One line for the argument count and one for the argument; an address split in two would give
    // three lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    Log::CaptureForTests(true);
    EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
    Log::CaptureForTests(false);
    DesktopBrowser missing((dir / "no-such-opener").string());
    Log::CaptureForTests(true);
    EXPECT_FALSE(missing.OpenUrl("https://example.com")) << "a missing opener is a failure, not a success";
    Log::CaptureForTests(false);
}

TEST(ServicesTest, DefaultsAreNullAndInstallsSwapTheWholeSet) {
    World world;
    Services& services = world.services();
    // The accessors return base references, so dynamic_cast is what reveals which implementation
    // is installed.
    EXPECT_NE(dynamic_cast<NullBrowser*>(&services.browser()), nullptr);
    EXPECT_FALSE(services.ads().IsReady());

    TempDir dir;
    services.InstallDesktop({dir.path(), {}, ""});
    EXPECT_NE(dynamic_cast<DesktopAds*>(&services.ads()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopBrowser*>(&services.browser()), nullptr);
    services.analytics().LogEvent("hello");
    // Checked straight after the call: the event must be on disk when LogEvent returns, without a
    // tick or a shutdown.
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));

    auto haptics = std::make_shared<NullHaptics>();
    services.SetHaptics(haptics);
    services.haptics().Play(HapticKind::Light);
    services.haptics().SetEnabled(false);
    services.haptics().Play(HapticKind::Light);
    // The test keeps its own shared_ptr to the installed object, so it can read the count
    // directly: one Play before disabling counts, the one after does not.
    EXPECT_EQ(haptics->CountOf(HapticKind::Light), 1) << "nothing fires while disabled";

    services.InstallNull();
    EXPECT_EQ(dynamic_cast<DesktopAds*>(&services.ads()), nullptr);
}
