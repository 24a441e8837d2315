/*
 * Keeps at most one comeback reminder pending from this component. Awake ties pausing, losing the
 * focus and quitting to RegisterNotification, which clears what is pending and schedules afresh.
 * Start clears it again, creates the channel the reminder names, and listens for the popup that
 * leads to the permission request. The player's switch is read from the store at the moment of
 * scheduling.
 */
#include "services/NotificationController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/StoreKey.h"

void NotificationController::Awake() {
    NotificationController* self = this;
    engine::ApplicationEvents& app = world()->application();
    // One departure can raise several of these signals. Each replaces the reminder and starts the
    // delay again, so they do not add up.
    paused_ = app.paused.Connect([self](bool paused) {
        if (paused)
            self->RegisterNotification();
        else
            engine::Log::Debug("Unpause");
    });
    focus_ = app.focusChanged.Connect([self](bool focused) {
        if (!focused)
            self->RegisterNotification();
        else
            engine::Log::Debug("Focus");
    });
    quitting_ = app.quitting.Connect([self] { self->RegisterNotification(); });
}

void NotificationController::OnDestroy() {
    engine::ApplicationEvents& app = world()->application();
    // The handlers hold a bare pointer to this component, so they must be disconnected by their
    // stored ids before it goes.
    app.paused.Disconnect(paused_);
    app.focusChanged.Disconnect(focus_);
    app.quitting.Disconnect(quitting_);
    requested_.Reset();
}

void NotificationController::Start() {
    CancelAllNotification();
    world()->services().notifications().CreateChannel({kChannelId, kChannelName, kChannelDescription, 4});
    // The permission is asked when the level-up celebration of level 2 or later comes up.
    NotificationController* self = this;
    if (UiRequests* requests = Find<UiRequests>())
        requested_.Connect(*context(), *requests, requests->popupRequested, [self](const PopupRequest& r) {
            if (r.id == PopupId::LevelUpBonus && r.value > 1) self->RequestAuthNoti();
        });
}

bool NotificationController::IsNotifyOn() const {
    // A player who never touched the switch counts as on, since the default is 1; a stored value
    // other than 1 means off.
    return world()->store().GetInt(StoreKey::NotifyOn, 1) == 1;
}

void NotificationController::CancelAllNotification() {
    world()->services().notifications().CancelAll();
}

void NotificationController::RegisterNotification() {
    engine::Log::Debug("Start Register");
    // Cancelling comes before the switch is read, so with the switch off, leaving the game still
    // removes an earlier reminder and adds none.
    CancelAllNotification();
    ScheduleNotification(kTitle, kText, kReminderDelaySeconds);
}

void NotificationController::ScheduleNotification(std::string_view title, std::string_view message,
                                                  int64_t delaySeconds) {
    engine::Log::Debug(message);
    if (!IsNotifyOn()) return;
    engine::Log::Debug("Time Wait:", delaySeconds);
    engine::ScheduledNotification n;
    n.id = kReminderId;
    n.title = std::string(title);
    n.text = std::string(message);
    n.channel = kChannelId;
    n.smallIcon = kSmallIcon;
    world()->services().notifications().ScheduleAfter(n, delaySeconds, world()->clock());
}

void NotificationController::RequestAuthNoti() {
    engine::Notifications& notifications = world()->services().notifications();
    // While the permission is not granted, each later level-up popup asks again. Nothing here
    // waits for the answer.
    if (notifications.Permission() == engine::NotificationPermission::Granted) return;
    notifications.RequestPermission(nullptr);
}
