/*
 * Reads tuning values from a JSON file into a map at each Fetch and answers typed lookups from
 * that map. Read checks the whole file before it touches values_, so a malformed file leaves the
 * earlier values in force. The getters share one pattern: Find, a type test, then WrongType and
 * the caller's default. reportedError_ and reportedKeys_ keep repeated faults out of the log.
 */
#include "engine/platform/DesktopRemoteConfig.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

void DesktopRemoteConfig::Fetch(FetchCallback onDone) {
    std::string error;
    const bool ok = Read(error);
    if (ok) {
        // Forgetting the message lets the same error be logged again if it returns after a good
        // read.
        reportedError_.clear();
    } else if (error != reportedError_) {
        Log::Error(path_.string(), ": ", error, "; remote values ignored");
        reportedError_ = error;
    }
    if (onDone) onDone(ok);
}

bool DesktopRemoteConfig::Read(std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        values_.clear();
        return true;
    }
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that exists but could not be opened.
    if (!in) {
        error = "cannot be read";
        return false;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers past the range too
        error = std::string("is not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!j.is_object()) {
        error = "must be one object of key: value";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_number() || it->is_boolean() || it->is_string()) continue;
        error = "key \"" + it.key() + "\": a value must be a number, true/false or text";
        return false;
    }
    values_.clear();
    for (auto it = j.begin(); it != j.end(); ++it) values_.emplace(it.key(), *it);
    // The new file may have changed any key's type, so wrong-type warnings start afresh.
    reportedKeys_.clear();
    return true;
}

const nlohmann::json* DesktopRemoteConfig::Find(std::string_view key) const {
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void DesktopRemoteConfig::WrongType(std::string_view key, const char* wanted) const {
    // emplace reports true only when the key was not yet in the set, which limits the warning to
    // once per key.
    if (reportedKeys_.emplace(key).second)
        Log::Warning(path_.string(), ": \"", key, "\" is not ", wanted, "; the built-in value is used");
}

int DesktopRemoteConfig::GetInt(std::string_view key, int def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    if (v->is_number()) {
        // The fraction goes before the range check, so 2147483647.5 gives 2147483647 and -2.9
        // gives -2. The check must precede the casts, as a double outside int's range has no
        // defined conversion.
        const double d = std::trunc(v->get<double>());
        if (d >= -2147483648.0 && d <= 2147483647.0) {
            if (v->is_number_integer()) return int(v->get<int64_t>());
            return int(d);
        }
    }
    WrongType(key, "a whole number in range");
    return def;
}

float DesktopRemoteConfig::GetFloat(std::string_view key, float def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    // A number such as 1e300 fits a double but is infinite as a float, so it gives the default.
    if (v->is_number() && std::isfinite(v->get<float>())) return v->get<float>();
    WrongType(key, "a number in range");
    return def;
}

bool DesktopRemoteConfig::GetBool(std::string_view key, bool def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    WrongType(key, "true or false");
    return def;
}

std::string DesktopRemoteConfig::GetString(std::string_view key, std::string_view def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::string(def);
    if (v->is_string()) return v->get<std::string>();
    WrongType(key, "text");
    return std::string(def);
}

}  // namespace engine
