/*
 * Records attribution events in memory, each with its optional revenue, in a queue of bounded
 * length.
 */
#include "engine/platform/Attribution.h"

#include <algorithm>

namespace engine {

void NullAttribution::TrackEvent(std::string_view name, const std::optional<AttributionRevenue>& revenue) {
    // The 257th event pushes out the first, so CountOf never exceeds kKept.
    if (events_.size() == kKept) events_.pop_front();
    events_.push_back({std::string(name), revenue});
}

int NullAttribution::CountOf(std::string_view name) const {
    return int(
        std::count_if(events_.begin(), events_.end(), [name](const Event& e) { return e.name == name; }));
}

}  // namespace engine
