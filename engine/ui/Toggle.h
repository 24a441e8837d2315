#pragma once
// An on/off switch, optionally one of a group where only one is on.
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
    SS_COMPONENT(Toggle)
  public:
    bool isOn = false;
    ToggleGroup* group = nullptr;
    Graphic* graphic = nullptr;  // the check mark: drawn only while on
    UiEvent<bool> onValueChanged;

    void Fields(FieldVisitor& v) override;

    // Sets the state; listeners hear of a change. A group's other toggles go off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // What a click does: flips it, unless it is the group's one "on" toggle
    // and the group does not allow all off.
    void OnPointerClick(const PointerEvent&) override;
    Graphic* HiddenGraphic() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    ToggleGroup* joined_ = nullptr;
};

class ToggleGroup : public UiBehaviour {
    SS_COMPONENT(ToggleGroup)
  public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;
    void Fields(FieldVisitor& v) override { v("allowSwitchOff", allowSwitchOff); }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;  // the first one on, or null
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  protected:
    // Scene data may switch on none or several: keep the first on, or switch it on.
    void Start() override;

  private:
    friend class Toggle;
    void Join(Toggle* t);
    void Leave(Toggle* t);
    void TurnOthersOff(Toggle* keep);
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
