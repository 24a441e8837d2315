/*
 * Sets how the canvas scales once, at Start, from the screen size.
 */
#include "player/CustomCanvas.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

float CustomCanvas::MatchFor(engine::Vector2 screen) {
    // 1080 by 1920 is 0.5625, giving 0; zero height gives 0 too.
    return screen.y > 0 && screen.x / screen.y > 0.58f ? 1.0f : 0.0f;
}

void CustomCanvas::Start() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->matchWidthOrHeight = MatchFor(engine::UiSystem::Of(*gameObject()->world()).screenSize());
}
