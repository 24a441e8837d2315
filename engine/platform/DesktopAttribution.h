#pragma once
// Attribution events written to attribution.jsonl in the data folder, one JSON
// object a line, timed by the clock of the world the service belongs to:
//   {"time":"2024-05-01 10:00:00","event":"abc123"}
//   {"time":"...","event":"ad_revenue","revenue":{"amount":0.01,"currency":"USD",...}}
#include <filesystem>

#include "engine/platform/Attribution.h"
#include "engine/platform/DataFile.h"

namespace engine {

class World;

class DesktopAttribution final : public Attribution {
  public:
    static constexpr const char* kFileName = "attribution.jsonl";
    // `world` outlives the service (it owns it, in the game).
    DesktopAttribution(const std::filesystem::path& dataDir, const World& world)
        : file_(dataDir, kFileName), world_(world) {}

    void TrackEvent(std::string_view name, const std::optional<AttributionRevenue>& revenue = {}) override;
    const std::filesystem::path& path() const { return file_.path(); }

  private:
    DataFile file_;
    const World& world_;
};

}  // namespace engine
