/*
 * Looks up and replaces the RemoteConfig through a ServiceSlot that falls back to
 * NullRemoteConfig.
 */
#include "engine/platform/RemoteConfig.h"

#include "engine/platform/ServiceSlot.h"

namespace engine {

RemoteConfig& RemoteConfig::Current() {
    return ServiceSlot<RemoteConfig, NullRemoteConfig>::Get();
}

void RemoteConfig::SetCurrent(std::shared_ptr<RemoteConfig> config) {
    ServiceSlot<RemoteConfig, NullRemoteConfig>::Set(std::move(config));
}

}  // namespace engine
