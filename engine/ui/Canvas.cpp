/*
 * Derives the pixels-per-unit factor of a canvas from the screen size and its scale settings, and
 * keeps the canvas registered with its world's UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    v("sortingOrder", sortingOrder);
    v("scaleMode", scaleMode);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
}

// Against a 1080 x 1920 reference, a 2160 x 1920 screen gives sx 2 and sy 1: Expand takes 1,
// Shrink takes 2, and a match of 0.5 gives exp2(0.5), about 1.41.
float Canvas::ComputeScaleFactor(Vector2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    float f = 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending the logarithms keeps the blend symmetric: halfway between
            // a 2x wider and a 2x taller screen is a factor of 1, not 1.25.
            const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            f = std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
            break;
        }
        case ScreenMatchMode::Expand:
            f = std::min(sx, sy);
            break;
        case ScreenMatchMode::Shrink:
            f = std::max(sx, sy);
            break;
    }
    // A NaN fails f > 0, so it ends as 1 like zero and infinity do. The canvas size is the screen
    // divided by this factor, so it has to stay positive and finite.
    return f > 0 && std::isfinite(f) ? f : 1.0f;
}

void Canvas::OnEnable() {
    if (World* w = gameObject()->world()) UiSystem::Of(*w).Register(this);
}

void Canvas::OnDisable() {
    // A world without a UiSystem has nothing to unregister from, hence the plain lookup and null
    // check.
    if (World* w = gameObject()->world())
        if (UiSystem* ui = w->GetSystem<UiSystem>()) ui->Unregister(this);
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
