/*
 * Turns an analytics event or user property into one JSON object, stamped with the world's clock,
 * and appends it as a line to the data file. Event parameters keep their type as integer, double
 * or text.
 */
#include "engine/platform/DesktopAnalytics.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/JsonLine.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

Json ToJson(const AnalyticsParam::Value& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    // JSON has no NaN or infinity.
    if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? Json(*d) : Json(nullptr);
    return std::get<std::string>(v);
}
}  // namespace

void DesktopAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParam> params) {
    Json line = {{"time", world_.clock().Now().ToString()}, {"event", name}};
    if (!params.empty()) {
        Json p = Json::object();
        // Assignment overwrites, so a name given twice keeps its last value.
        for (const AnalyticsParam& a : params) p[a.name] = ToJson(a.value);
        line["params"] = std::move(p);
    }
    file_.AppendLine(ToJsonLine(line));
}

void DesktopAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    const Json line = {{"time", world_.clock().Now().ToString()}, {"userProperty", name}, {"value", value}};
    file_.AppendLine(ToJsonLine(line));
}

}  // namespace engine
