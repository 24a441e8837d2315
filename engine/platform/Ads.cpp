#include "engine/platform/Ads.h"

#include "engine/core/World.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

Ads& Ads::Current() {
    return ServiceSlot<Ads, NullAds>::Get();
}

void Ads::SetCurrent(std::shared_ptr<Ads> ads) {
    ServiceSlot<Ads, NullAds>::Set(std::move(ads));
}

void AdsSystem::Update() {
    Ads::Current().Tick(world().time().unscaledDeltaTime);
}

}  // namespace engine
