// The one comeback reminder, scheduled when the game goes away and removed at
// every start; the permission asked from the second level-up on.
#include "ServicesTestEnv.h"
#include "foundation/StoreKey.h"

using servicestest::At;
using servicestest::Env;

namespace {

class Reminder : public Env {};

TEST_F(Reminder, GoingAwayAtTenThenAtSixLeavesOneReminderDueAtSixTheNextDay) {
    enum class Away { Background, FocusLost, Quit };
    for (Away away : {Away::Background, Away::FocusLost, Away::Quit}) {
        SCOPED_TRACE(static_cast<int>(away));
        // A new service for each way of leaving, or the reminder and channel of the case before
        // would spoil the counts of one below.
        notifications = std::make_shared<engine::NullNotifications>();
        // The case before left the clock at 18:00, so it is set back before the new session
        // starts.
        clock->Set(At(10, 9));
        Build();
        auto goAway = [&] {
            engine::ApplicationEvents& app = world->application();
            if (away == Away::Background) app.Pause(true);
            if (away == Away::FocusLost) app.Focus(false);
            if (away == Away::Quit) app.Quit();
        };
        clock->Set(At(10, 10));
        goAway();
        world->application().Pause(false);  // back again: nothing changes
        world->application().Focus(true);
        clock->Set(At(10, 18));
        // Leaving at 10:00 made a reminder for 10:00 the next day. Leaving again at 18:00 must
        // replace it, not add a second, so the one left is due on the 11th at 18:00, 24 hours
        // after the last departure.
        goAway();
        ASSERT_EQ(notifications->Scheduled().size(), 1u);
        const engine::ScheduledNotification& n = notifications->Scheduled().front();
        EXPECT_EQ(n.fireAt, At(11, 18));
        EXPECT_EQ(n.channel, NotificationController::kChannelId);
        EXPECT_EQ(n.smallIcon, "icon_0");
        ASSERT_EQ(notifications->channels().size(), 1u);
        EXPECT_EQ(notifications->channels().front().importance, 4);
    }
}

TEST_F(Reminder, WithTheSwitchOffGoingAwaySchedulesNothing) {
    // Written before Build so that the session finds the switch off from its start.
    store->SetInt(StoreKey::NotifyOn, 0);
    Build();
    world->application().Pause(true);
    EXPECT_TRUE(notifications->Scheduled().empty());
}

TEST_F(Reminder, AStartRemovesTheReminderLeftByTheLastRun) {
    Build();
    world->application().Quit();
    ASSERT_EQ(notifications->Scheduled().size(), 1u);
    // Build makes a new world but hands it the same notification service, so the new session meets
    // the reminder scheduled by the old one and has to remove it.
    Build();  // the next run, on the same device
    EXPECT_TRUE(notifications->Scheduled().empty());
}

TEST_F(Reminder, ThePermissionIsAskedFromTheSecondLevelUpUntilGranted) {
    notifications->answer = engine::NotificationPermission::Denied;
    Build();
    requests->OpenPopup({PopupId::LevelUpBonus, nullptr, 1});
    EXPECT_EQ(notifications->permissionRequests(), 0);
    requests->OpenPopup({PopupId::LevelUpBonus, nullptr, 2});
    requests->OpenPopup({PopupId::LevelUpBonus, nullptr, 3});
    // Level 1 asked nothing, and levels 2 and 3 asked once each because the answer stayed Denied.
    EXPECT_EQ(notifications->permissionRequests(), 2) << "refused: asked again";
    notifications->answer = engine::NotificationPermission::Granted;
    requests->OpenPopup({PopupId::LevelUpBonus, nullptr, 4});
    requests->OpenPopup({PopupId::LevelUpBonus, nullptr, 5});
    // Level 4 asks for the third time and is granted, so level 5 leaves the count at 3.
    EXPECT_EQ(notifications->permissionRequests(), 3);
}

}  // namespace
