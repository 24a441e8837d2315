/*
 * Writes an attribution event as one JSON line, stamped with the world's clock, and appends it to
 * the data file.
 */
#include "engine/platform/DesktopAttribution.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/JsonLine.h"

namespace engine {

void DesktopAttribution::TrackEvent(std::string_view name, const std::optional<AttributionRevenue>& revenue) {
    using Json = nlohmann::ordered_json;
    Json line = {{"time", world_.clock().Now().ToString()}, {"event", name}};
    // Without revenue the key is left out altogether, not written as null.
    if (revenue) {
        const AttributionRevenue& r = *revenue;
        // NaN and infinity have no JSON form, so such an amount becomes null.
        line["revenue"] = {{"amount", std::isfinite(r.amount) ? Json(r.amount) : Json(nullptr)},
                           {"currency", r.currency},
                           {"source", r.source},
                           {"network", r.network},
                           {"unit", r.unit},
                           {"placement", r.placement}};
    }
    file_.AppendLine(ToJsonLine(line));
}

}  // namespace engine
