#pragma once
// Stand-in: the services subsystem fills this in; only what the foundation calls is here.
#include "engine/core/Log.h"

// Milestones reported to the attribution service.
class AttributionTracking {
  public:
    static inline int unlockMapCalls = 0;
    static void LogUnlockMap(int mapId) {
        ++unlockMapCalls;
        engine::Log::Debug("attribution: map unlocked ", mapId);
    }
};
