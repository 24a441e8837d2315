/*
 * Copies remote values over the tuning one at a time, each judged on its own, so a bad one does
 * not hold back the rest. The readers ask for a key with a default that no accepted value can
 * equal: getting it back means there is nothing to apply. A value out of range is logged and its
 * key handed to Reject.
 */
#include "services/GameTuning.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/RemoteConfig.h"

namespace {

// Appends to what the string already holds, giving "first_key, second_key". Null means the caller
// does not want the list.
void Reject(std::string* rejected, const char* key) {
    if (!rejected) return;
    if (!rejected->empty()) *rejected += ", ";
    *rejected += key;
}

// A whole number in [lo, hi]; a sentinel outside every range tells "missing or not a number".
void ReadInt(const engine::RemoteConfig& config, const char* key, int lo, int hi, int& value,
             std::string* rejected) {
    constexpr int kAbsent = std::numeric_limits<int>::min();
    const int got = config.GetInt(key, kAbsent);
    if (got == kAbsent) return;
    if (got < lo || got > hi) {
        engine::Log::Warning("remote value \"", key, "\" = ", got, " is out of range [", lo, ", ", hi,
                             "]; the built-in ", value, " stays");
        Reject(rejected, key);
        return;
    }
    value = got;
}

void ReadFloat(const engine::RemoteConfig& config, const char* key, float lo, float hi, float& value,
               std::string* rejected) {
    const float got = config.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(got)) return;
    // Both bounds are accepted; an infinite value fails one of them.
    if (!(got >= lo && got <= hi)) {
        engine::Log::Warning("remote value \"", key, "\" = ", got, " is out of range [", lo, ", ", hi,
                             "]; the built-in ", value, " stays");
        Reject(rejected, key);
        return;
    }
    value = got;
}

}  // namespace

// The lower bounds of 1 keep zero out: free_upgrade_space = 0 is rejected and the built-in 4
// stays.
void ApplyRemoteTuning(const engine::RemoteConfig& config, Tuning& tuning, std::string* rejected) {
    ReadInt(config, "level_unlock_free_upgrade", 1, 100, tuning.FundingToUnlockUpgradeFree, rejected);
    ReadInt(config, "free_upgrade_space", 1, 1000, tuning.TimeUpgradeToFree, rejected);
    ReadFloat(config, "free_upgrade_duration", 1.0f, 3600.0f, tuning.TimeFreeUpgrade, rejected);
    ReadFloat(config, "limit_vehicle_duration", 1.0f, 86400.0f, tuning.VehicleTimeLimitTimeDuration,
              rejected);
}
