// The autopilot's first session as a newcomer plays it: it opens the settings
// once, reads them and closes them without touching a switch, and it follows
// the tutorial's hints only where its chores agree (a person may ignore them).
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UiDriver.h"
#include "sim/Autopilot.h"
#include "ui/PopupSetting.h"
#include "ui/UIController.h"

namespace {
constexpr float kSettingsAfter = 40.0f;  // seconds of play before the curious look
constexpr float kSettingsRead = 1.5f;    // seconds spent reading them
constexpr float kPopupGlance = 0.5f;     // how often the autopilot looks at an open popup
}  // namespace

bool Autopilot::OpenSettingsOnce() {
    if (settingsSeen_ || playedFor_ < kSettingsAfter) return false;
    UIController* hud = world_.context().Get<UIController>();
    engine::Object* button = hud ? hud->featureButtons.buttonSetting : nullptr;
    if (!button || !button->activeInHierarchy() || hud->popups.TopPopup()) return false;
    settingsSeen_ = true;
    settingsReadFor_ = 0;
    if (!engine::UiDriver::Click(world_, button)) return false;
    ++buttonsPressed_;
    return true;
}

engine::Object* Autopilot::SettingsButtonFor(PopupSetting& popup) {
    settingsReadFor_ += kPopupGlance;
    return settingsReadFor_ < kSettingsRead ? nullptr : popup.btnClose;
}

bool Autopilot::FollowHint(Goal&) {
    return false;
}
