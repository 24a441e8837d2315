#include "engine/platform/Attribution.h"

#include <algorithm>

#include "engine/platform/ServiceSlot.h"

namespace engine {

Attribution& Attribution::Current() {
    return ServiceSlot<Attribution, NullAttribution>::Get();
}

void Attribution::SetCurrent(std::shared_ptr<Attribution> attribution) {
    ServiceSlot<Attribution, NullAttribution>::Set(std::move(attribution));
}

void NullAttribution::TrackEvent(std::string_view name, const std::optional<AttributionRevenue>& revenue) {
    if (events_.size() == kKept) events_.pop_front();
    events_.push_back({std::string(name), revenue});
}

int NullAttribution::CountOf(std::string_view name) const {
    return int(
        std::count_if(events_.begin(), events_.end(), [name](const Event& e) { return e.name == name; }));
}

}  // namespace engine
