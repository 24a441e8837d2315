#pragma once
// Tuning values from a remote-configuration service. Until a fetch succeeds,
// and for every key the service does not have, the reads return the caller's
// default: the game passes its built-in value, so it plays the same offline.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Function.h"

namespace engine {

class RemoteConfig {
  public:
    using FetchCallback = Function<void(bool success)>;
    virtual ~RemoteConfig() = default;

    // Fetches and activates the service's values; onDone says whether that worked.
    virtual void Fetch(FetchCallback onDone) = 0;

    virtual int GetInt(std::string_view key, int def) const = 0;  // a fraction is dropped
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual bool GetBool(std::string_view key, bool def) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
};

// No service: every fetch fails, as it does with no network.
class NullRemoteConfig final : public RemoteConfig {
  public:
    void Fetch(FetchCallback onDone) override {
        if (onDone) onDone(false);
    }
    int GetInt(std::string_view, int def) const override { return def; }
    float GetFloat(std::string_view, float def) const override { return def; }
    bool GetBool(std::string_view, bool def) const override { return def; }
    std::string GetString(std::string_view, std::string_view def) const override { return std::string(def); }
};

}  // namespace engine
