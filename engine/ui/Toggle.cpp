/*
 * Keeps a toggle's state in step with the group it belongs to. Enabled toggles register with their
 * group, and switching one on switches the group's others off. joined_ records where a toggle is
 * actually registered, which can differ from `group` after code changes it, so leaving and group
 * rules go through joined_.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", isOn);
    v("group", group);
    v("graphic", graphic);
}

void Toggle::OnEnable() {
    if (group) group->Join(this);
    joined_ = group;
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (joined_) joined_->Leave(this);
    joined_ = nullptr;
}

void Toggle::OnDestroy() {
    if (joined_) joined_->Leave(this);
    joined_ = nullptr;
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (joined_ != group && isActiveAndEnabled()) {  // the group was changed from code
        if (joined_) joined_->Leave(this);
        joined_ = group;
        if (joined_) joined_->Join(this);
    }
    if (isOn == on) return;
    // Stored before anyone is told, so a listener that sets the same state again returns early.
    isOn = on;
    // The others notify their listeners even when this change is silent.
    if (on && joined_) joined_->TurnOthersOff(this);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (isOn && joined_ && !joined_->allowSwitchOff) return;
    SetIsOn(!isOn);
}

Graphic* Toggle::HiddenGraphic() const {
    return isOn ? nullptr : graphic;
}

// ------------------------------------------------------------------ group

void ToggleGroup::Join(Toggle* t) {
    // No duplicates; joining order decides which toggle counts as first.
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Leave(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

ToggleGroup::~ToggleGroup() {
    // Stops the remaining toggles from calling Leave on a destroyed group.
    for (Toggle* t : toggles_) t->joined_ = nullptr;
}

void ToggleGroup::TurnOthersOff(Toggle* keep) {
    // An index is used because listeners may make toggles join or leave during the loop.
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i] != keep && toggles_[i]->isOn) toggles_[i]->Set(false, true);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn) return t;
    return nullptr;
}

void ToggleGroup::Start() {
    Toggle* first = ActiveToggle();
    if (!first) {
        // Switching on the default notifies listeners, while the extra ones below go off silently.
        if (!allowSwitchOff && !toggles_.empty()) toggles_.front()->SetIsOn(true);
        return;
    }
    for (Toggle* t : toggles_)
        if (t != first && t->isOn) t->Set(false, false);
}

}  // namespace engine
