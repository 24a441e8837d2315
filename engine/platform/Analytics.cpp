#include "engine/platform/Analytics.h"

#include <algorithm>

#include "engine/platform/ServiceSlot.h"

namespace engine {

Analytics& Analytics::Current() {
    return ServiceSlot<Analytics, NullAnalytics>::Get();
}

void Analytics::SetCurrent(std::shared_ptr<Analytics> analytics) {
    ServiceSlot<Analytics, NullAnalytics>::Set(std::move(analytics));
}

void NullAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParam> params) {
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
