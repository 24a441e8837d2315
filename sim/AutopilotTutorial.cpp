// The autopilot's first session as a newcomer plays it: it opens the settings
// once, tries a language, reads them and closes them without touching a switch, and it answers
// the tutorial's hints as a person would: its chores are the first loop the
// hints walk through (it may do them in another order, or ignore an arrow),
// and told to hire, it presses the staff button.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UiDriver.h"
#include "sim/Autopilot.h"
#include "ui/PopupSetting.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"

namespace {
constexpr float kSettingsAfter = 40.0f;  // seconds of play before the curious look
constexpr float kSettingsRead = 1.5f;    // seconds spent reading them
constexpr float kPopupGlance = 0.5f;     // how often the autopilot looks at an open popup
constexpr float kHireRetry = 10.0f;      // seconds before the staff button is tried again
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
    if (engine::Object* row = LanguageRowFor(popup)) return row;
    settingsReadFor_ += kPopupGlance;
    return settingsReadFor_ < kSettingsRead ? nullptr : popup.btnClose;
}

// The chores answer most hints by themselves (they are the first loop); the one
// they do not is hiring: told "Hire an employee!", a newcomer presses the staff
// button beside the hint, and the staff popup that opens ends it.
bool Autopilot::AnswerHireHint() {
    const TutorialController* tutorial = world_.context().Get<TutorialController>();
    if (!tutorial || tutorial->Current() != Hint::HireStaff) return false;
    UIController* hud = world_.context().Get<UIController>();
    engine::Object* button = hud ? hud->featureButtons.buttonUpgradeStaff : nullptr;
    if (!button || !button->activeInHierarchy() || hud->popups.TopPopup() || staffIn_ > 0) return false;
    staffIn_ = kHireRetry;
    if (!engine::UiDriver::Click(world_, button)) return false;
    ++buttonsPressed_;
    return true;
}
