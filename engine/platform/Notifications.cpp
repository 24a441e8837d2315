/*
 * Keeps channels and scheduled notifications in two vectors, each unique by id, and calls Changed
 * after an edit so that a subclass can store them. A channel must be created before a notification
 * names it.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void NullNotifications::CreateChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Changed();
}

bool NullNotifications::Schedule(const ScheduledNotification& n) {
    // The platform drops a notification for a channel it does not know; say so here.
    if (!n.channel.empty() && std::none_of(channels_.begin(), channels_.end(),
                                           [&](const NotificationChannel& c) { return c.id == n.channel; })) {
        Log::Error("notification ", n.id, " names channel '", n.channel, "', which was never created");
        // An earlier notification with the same id stays scheduled.
        return false;
    }
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [&](const ScheduledNotification& s) { return s.id == n.id; });
    if (it != scheduled_.end())
        *it = n;
    else
        scheduled_.push_back(n);
    Changed();
    return true;
}

void NullNotifications::CancelAll() {
    // The channels stay, so later notifications can still name them.
    scheduled_.clear();
    Changed();
}

void NullNotifications::RequestPermission(PermissionCallback onAnswer) {
    ++requests_;
    // Once granted, the permission stays granted whatever `answer` holds; a denied one can be
    // asked for again.
    if (permission_ != NotificationPermission::Granted) permission_ = answer;
    Changed();
    if (onAnswer) onAnswer(permission_);
}

}  // namespace engine
