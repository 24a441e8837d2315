/*
 * Caches one layout result per world frame and hands the work itself to UiLayout. Changes to the
 * screen, the measurer or the canvases only set a dirty flag; the next EnsureLayout or
 * UpdateLayout does the pass and clears it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiLayout.h"

namespace engine {

UiSystem::UiSystem() : layout_(std::make_unique<UiLayout>(*this)), events_(*this) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(World& world) {
    if (UiSystem* s = world.GetSystem<UiSystem>()) return *s;
    return world.AddSystem<UiSystem>();
}

void UiSystem::SetScreenSize(Vector2 size) {
    // Phrased as a negation so that NaN is rejected along with zero and negative sizes; an
    // unchanged size does not cause a new pass.
    if (!(size.x > 0 && size.y > 0) || size == screen_) return;
    screen_ = size;
    dirty_ = true;
}

void UiSystem::SetTextMeasurer(const TextMeasurer* measurer) {
    measurer_ = measurer;
    dirty_ = true;
}

const TextMeasurer& UiSystem::textMeasurer() const {
    return measurer_ ? *measurer_ : TextMeasurer::Default();
}

void UiSystem::UpdateLayout() {
    layout_->Run();
    layoutFrame_ = world().time().frameCount;
    dirty_ = false;
}

void UiSystem::EnsureLayout() {
    if (dirty_ || layoutFrame_ != world().time().frameCount) UpdateLayout();
}

const std::vector<UiDrawItem>& UiSystem::DrawList() {
    EnsureLayout();
    return drawList_;
}

void UiSystem::Register(Canvas* canvas) {
    // Registering twice keeps one entry, so a canvas is not laid out twice.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    dirty_ = true;
}

void UiSystem::Unregister(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
    dirty_ = true;
}

}  // namespace engine
