#pragma once
// A game session as the headless runner makes one, on a test's save folder:
// the assets found the runner's way, a seed, and a clock the test moves.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "sim/GameSession.h"
#include "support/TestFiles.h"

namespace testsupport {

inline std::string AssetRoot() {
    return GameSession::FindAssetRoot(testfiles::ShippedAssets(), "");
}

// Made, not started: the caller starts it (and may set services first).
inline std::unique_ptr<GameSession> NewSession(const std::filesystem::path& dataDir,
                                               std::optional<uint64_t> seed,
                                               std::shared_ptr<engine::Clock> clock) {
    SessionOptions so;
    so.assetRoot = AssetRoot();
    so.dataDir = dataDir.string();
    so.seed = seed;
    auto session = std::make_unique<GameSession>(so);
    session->world().SetClock(std::move(clock));
    return session;
}

}  // namespace testsupport
