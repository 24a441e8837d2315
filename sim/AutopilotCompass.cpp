#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "sim/Autopilot.h"
#include "ui/CompassButton.h"
#include "ui/UIController.h"

// Asked every half second, from PressPopupButton.
bool Autopilot::PressCompass() {
    compassIn_ -= 0.5f;
    if (compassIn_ > 0) return false;
    UIController* hud = world_.context().Get<UIController>();
    CompassButton* compass = hud ? hud->gameObject()->GetComponentInChildren<CompassButton>() : nullptr;
    if (!compass) return false;
    // Shown only while a station is on offer; a hidden compass is tried again soon.
    const engine::CanvasGroup* group = compass->GetComponent<engine::CanvasGroup>();
    if (group && !group->interactable) {
        compassIn_ = 5;
        return false;
    }
    compassIn_ = 240;
    if (!engine::UiDriver::Click(world_, compass->gameObject())) return false;
    ++buttonsPressed_;
    return true;
}
