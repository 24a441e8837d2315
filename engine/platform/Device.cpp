#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

Haptics& Haptics::Current() {
    return ServiceSlot<Haptics, NullHaptics>::Get();
}

void Haptics::SetCurrent(std::shared_ptr<Haptics> haptics) {
    ServiceSlot<Haptics, NullHaptics>::Set(std::move(haptics));
}

ReviewPrompt& ReviewPrompt::Current() {
    return ServiceSlot<ReviewPrompt, NullReviewPrompt>::Get();
}

void ReviewPrompt::SetCurrent(std::shared_ptr<ReviewPrompt> prompt) {
    ServiceSlot<ReviewPrompt, NullReviewPrompt>::Set(std::move(prompt));
}

void NullReviewPrompt::Request() {
    ++requests_;
    Log::Info("review prompt requested");
}

}  // namespace engine
