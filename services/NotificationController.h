#pragma once
// The one comeback reminder: whenever the game goes to the background, loses
// the focus or quits, one reminder is scheduled for a day later (replacing any
// earlier one), only while the player's notification switch ("NotifyOn") is on;
// every start removes whatever is pending. It also asks for the permission to
// post, after a level-up from level 2 on.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/UiRequests.h"

class NotificationController : public engine::Component {
    SS_COMPONENT(NotificationController)
  public:
    static constexpr int kReminderId = 1;
    static constexpr int64_t kReminderDelaySeconds = 24 * 60 * 60;
    static constexpr const char* kChannelId = "stackserve_reminders";
    static constexpr const char* kChannelName = "Stack & Serve reminders";
    static constexpr const char* kChannelDescription = "A reminder when your venue has waited a day";
    static constexpr const char* kTitle = "Your venue misses you!";
    static constexpr const char* kText =
        "Customers are queuing and the staff are waiting. Come back and lead them!";
    static constexpr const char* kSmallIcon = "icon_0";

    // Cancels everything pending and schedules the reminder.
    void RegisterNotification();
    void CancelAllNotification();
    void ScheduleNotification(std::string_view title, std::string_view message, int64_t delaySeconds);
    // Asks the system for the permission to post, unless it is granted.
    void RequestAuthNoti();
    bool IsNotifyOn() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Signal<bool>::Connection paused_ = 0, focus_ = 0;
    engine::Signal<>::Connection quitting_ = 0;
    ContextConnection<UiRequests, const PopupRequest&> requested_;
};
