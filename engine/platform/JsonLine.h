#pragma once
// How the desktop services turn game text into a JSON line that always parses.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Compact, on one line; invalid UTF-8 is replaced rather than thrown about.
inline std::string ToJsonLine(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
