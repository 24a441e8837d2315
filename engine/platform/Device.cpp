/*
 * Counts review requests and logs them; no dialog is shown.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

namespace engine {

void NullReviewPrompt::Request() {
    ++requests_;
    Log::Info("review prompt requested");
}

}  // namespace engine
