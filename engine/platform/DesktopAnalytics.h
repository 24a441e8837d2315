#pragma once
// Analytics written to analytics.jsonl in the data folder, one JSON object a
// line, for a designer to read or a script to count:
//   {"time":"2024-05-01 10:00:00","event":"ad_impression","params":{"value":0.01,"currency":"USD"}}
//   {"time":"2024-05-01 10:00:00","userProperty":"map","value":"1"}
// Times come from the clock of the world the service belongs to. Text from the
// game is escaped; bytes that are not UTF-8 become U+FFFD; a number that is
// not finite is written as null.
#include <filesystem>

#include "engine/platform/Analytics.h"
#include "engine/platform/DataFile.h"

namespace engine {

class World;

class DesktopAnalytics final : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // `world` outlives the service (it owns it, in the game).
    DesktopAnalytics(const std::filesystem::path& dataDir, const World& world)
        : file_(dataDir, kFileName), world_(world) {}

    using Analytics::LogEvent;
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> params) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    const std::filesystem::path& path() const { return file_.path(); }

  private:
    DataFile file_;
    const World& world_;
};

}  // namespace engine
