#pragma once
// Local notifications: channels, a schedule of notifications by id (the same
// id replaces the earlier one), cancel all, and the permission to post them.
// Fire times are engine::Clock dates, so tests move a ManualClock.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Function.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 4 is high: shown as a heads-up
};

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    DateTime fireAt;
    std::string channel;    // empty: the platform's default
    std::string smallIcon;  // an application resource name
};

enum class NotificationPermission { Unknown = 0, Granted = 1, Denied = 2 };

class Notifications {
  public:
    using PermissionCallback = Function<void(NotificationPermission)>;
    virtual ~Notifications() = default;

    virtual void CreateChannel(const NotificationChannel& channel) = 0;
    // False (logged) when it names a channel that was never created.
    virtual bool Schedule(const ScheduledNotification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual const std::vector<ScheduledNotification>& Scheduled() const = 0;
    virtual NotificationPermission Permission() const = 0;
    virtual void RequestPermission(PermissionCallback onAnswer) = 0;

    // Fires `seconds` after `clock`'s now (the world's clock, in the game).
    bool ScheduleAfter(ScheduledNotification notification, int64_t seconds, const Clock& clock) {
        notification.fireAt = clock.Now().AddSeconds(seconds);
        return Schedule(notification);
    }
};

// Keeps the schedule in memory; nothing is ever shown. The permission starts
// Unknown and a request is answered with `answer` (tests set Denied to see the
// game ask again).
class NullNotifications : public Notifications {
  public:
    NotificationPermission answer = NotificationPermission::Granted;

    void CreateChannel(const NotificationChannel& channel) override;
    bool Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    const std::vector<ScheduledNotification>& Scheduled() const override { return scheduled_; }
    NotificationPermission Permission() const override { return permission_; }
    void RequestPermission(PermissionCallback onAnswer) override;

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    int permissionRequests() const { return requests_; }

  protected:
    // After every change, for a subclass that keeps the schedule somewhere.
    virtual void Changed() {}

    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    NotificationPermission permission_ = NotificationPermission::Unknown;
    int requests_ = 0;
};

}  // namespace engine
