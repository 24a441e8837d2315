/*
 * Keeps analytics calls in memory: events in a bounded queue, user properties in a map where the
 * latest value wins.
 */
#include "engine/platform/Analytics.h"

#include <algorithm>

namespace engine {

void NullAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParam> params) {
    // At 256 kept events the oldest makes room, so CountOf sees only the retained ones.
    if (events_.size() == kKept) events_.pop_front();
    events_.push_back({std::string(name), {params.begin(), params.end()}});
}

void NullAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    properties_.insert_or_assign(std::string(name), std::string(value));
}

int NullAnalytics::CountOf(std::string_view name) const {
    return int(
        std::count_if(events_.begin(), events_.end(), [name](const Event& e) { return e.name == name; }));
}

}  // namespace engine
