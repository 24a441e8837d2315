#pragma once
// Remote configuration from remote_config.json in the data folder, read at
// each Fetch: one object of key to number, true/false or text,
//   { "free_upgrade_duration": 30, "level_unlock_free_upgrade": 2 }
// No file is a successful fetch of nothing (every read gives its default). A
// file that does not parse, or is not such an object, fails the fetch, is
// reported once in the log, and the values stay as they were. A value of the
// wrong type for a read (text read as a number ...) gives the default and is
// reported once per key.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/RemoteConfig.h"

namespace engine {

class DesktopRemoteConfig final : public RemoteConfig {
  public:
    static constexpr const char* kFileName = "remote_config.json";
    explicit DesktopRemoteConfig(const std::filesystem::path& dataDir) : path_(dataDir / kFileName) {}

    void Fetch(FetchCallback onDone) override;
    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    bool GetBool(std::string_view key, bool def) const override;
    std::string GetString(std::string_view key, std::string_view def) const override;

  private:
    bool Read(std::string& error);
    const nlohmann::json* Find(std::string_view key) const;
    void WrongType(std::string_view key, const char* wanted) const;

    std::filesystem::path path_;
    std::map<std::string, nlohmann::json, std::less<>> values_;
    std::string reportedError_;  // the last malformed file's message, not repeated
    mutable std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace engine
