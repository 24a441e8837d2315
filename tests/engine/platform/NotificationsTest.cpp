/*
 * Tests that scheduled reminders and channels survive in a JSON file in the data folder, and how
 * the null service answers. The desktop tests schedule against a manual clock, then look at the
 * result either by parsing the file or by building a second DesktopNotifications on the same
 * folder. Channels are created before reminders that name them, and the null service is shown to
 * refuse a reminder whose channel it does not know.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopNotifications.h"

using namespace engine;
using nlohmann::json;
using platformtest::ReadText;
using platformtest::TempDir;

namespace {
class NotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>(DateTime::FromParts(2024, 5, 1, 10, 0, 0));
    }
    void TearDown() override { Log::CaptureForTests(false); }
    static ScheduledNotification Reminder() {
        return {1, "Come back", "Your staff \"need\" you", {}, "reminders", "icon_0"};
    }
    // Parses with exceptions on, so a missing or half-written file fails the test here.
    json Saved() const { return json::parse(ReadText(dir / DesktopNotifications::kFileName)); }

    std::shared_ptr<ManualClock> clock;
    TempDir dir;
};
}  // namespace

TEST_F(NotificationsTest, ScheduleAndCancelAreKeptInTheDataFolder) {
    DesktopNotifications n(dir.path());
    EXPECT_EQ(n.Permission(), NotificationPermission::Granted);
    n.CreateChannel({"reminders", "Reminders", "Come-back reminders", 4});
    ASSERT_TRUE(n.ScheduleAfter(Reminder(), 86400, *clock));
    // Moves the clock on by eight hours, so the two calls give different times: a day after 10:00
    // is 10:00 on 2 May, a day after 18:00 is 18:00. Finding 18:00 proves that the later call won.
    clock->Set(DateTime::FromParts(2024, 5, 1, 18, 0, 0));
    ASSERT_TRUE(n.ScheduleAfter(Reminder(), 86400, *clock));  // the same id replaces it

    json saved = Saved();
    ASSERT_EQ(saved["scheduled"].size(), 1u);
    EXPECT_EQ(saved["scheduled"][0]["fireAt"], "2024-05-02 18:00:00");
    EXPECT_EQ(saved["scheduled"][0]["text"], "Your staff \"need\" you");
    EXPECT_EQ(saved["channels"][0]["importance"], 4);
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json.tmp")) << "the temporary file is renamed";

    n.CancelAll();
    saved = Saved();
    EXPECT_TRUE(saved["scheduled"].empty());
    EXPECT_EQ(saved["channels"].size(), 1u) << "cancelling keeps the channel";
}

TEST_F(NotificationsTest, TheNextRunSeesWhatWasLeftScheduled) {
    {
        // The inner block destroys this object before the next one is built, so the file is the
        // one thing that links the two runs.
        DesktopNotifications n(dir.path());
        n.CreateChannel({"reminders", "Reminders", "", 4});
        n.ScheduleAfter(Reminder(), 86400, *clock);
    }
    DesktopNotifications next(dir.path());
    ASSERT_EQ(next.Scheduled().size(), 1u);
    EXPECT_EQ(next.Scheduled()[0].fireAt, DateTime::FromParts(2024, 5, 2, 10, 0, 0));
    EXPECT_EQ(next.Scheduled()[0].smallIcon, "icon_0");
    next.CancelAll();
    // A third object reads the folder again, which shows that CancelAll changed the file and not
    // just the list in memory.
    EXPECT_TRUE(DesktopNotifications(dir.path()).Scheduled().empty());
}

TEST_F(NotificationsTest, ADamagedFileIsReportedAndReplaced) {
    platformtest::WriteText(dir / DesktopNotifications::kFileName, "{\"scheduled\": [");
    // Must come before the constructor, which is where the file is read and the damage reported.
    Log::CaptureForTests(true);
    DesktopNotifications n(dir.path());
    EXPECT_NE(Log::Captured().find("notifications.json"), std::string::npos);
    EXPECT_TRUE(n.Scheduled().empty());
    // The next change writes a whole new file over the damaged one, so Saved can parse it again.
    n.CreateChannel({"reminders", "Reminders", "", 4});
    EXPECT_EQ(Saved()["channels"].size(), 1u);
}

TEST_F(NotificationsTest, AnUnknownChannelIsRefused) {
    NullNotifications n;
    Log::CaptureForTests(true);
    EXPECT_FALSE(n.Schedule(Reminder()));
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_NE(Log::Captured().find("reminders"), std::string::npos);
}

TEST_F(NotificationsTest, NullPermissionIsAskedAndAnswered) {
    NullNotifications n;
    EXPECT_EQ(n.Permission(), NotificationPermission::Unknown);
    n.answer = NotificationPermission::Denied;
    NotificationPermission got = NotificationPermission::Unknown;
    // The answer arrives before RequestPermission returns, as the check on the next line relies
    // on.
    n.RequestPermission([&got](NotificationPermission p) { got = p; });
    EXPECT_EQ(got, NotificationPermission::Denied);
    n.answer = NotificationPermission::Granted;
    // A null callback is allowed; the permission is still updated and the request still counted.
    n.RequestPermission(nullptr);
    EXPECT_EQ(n.Permission(), NotificationPermission::Granted);
    EXPECT_EQ(n.permissionRequests(), 2);
}
