#pragma once
// Widgets a player presses: the shared press state and its visual transition
// (Selectable), and Button.
//
// While pressed, a ColorTint transition multiplies the target graphic's colour
// by pressedColor; a Scale transition draws the widget and its children at
// pressedScale about its pivot. Both show up in the draw list and the screen
// rectangles, so the drawer needs nothing extra for the press effect.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint, Scale };

class Selectable : public UiBehaviour, public PointerDownHandler, public PointerUpHandler {
  public:
    static constexpr const char* kTypeName = "Selectable";

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;
    Graphic* targetGraphic = nullptr;  // the graphic tinted; null: the one on this object

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override { l.selectable = this; }

    // Its own flag, its object active and enabled, and no canvas group above saying no.
    bool IsInteractable() const;
    bool isPressed() const { return presses_ > 0; }
    Color CurrentTint() const;
    float CurrentScale() const;
    Graphic* TargetGraphic() const;
    // A graphic of this widget not to draw now (a toggle's check mark while off).
    virtual Graphic* HiddenGraphic() const { return nullptr; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

  protected:
    void OnDisable() override { presses_ = 0; }

  private:
    friend class UiLayout;
    int presses_ = 0;          // pointers holding it down
    bool groupAllows_ = true;  // canvas groups above, as of the last layout pass
};

class Button : public Selectable, public PointerClickHandler {
    SS_COMPONENT(Button)
  public:
    UiEvent<> onClick;

    // Clicks it as code would: runs the listeners when interactable. True when it did.
    bool Press();
    void OnPointerClick(const PointerEvent&) override { Press(); }
};

}  // namespace engine

SS_ENUM_NAMES(engine::SelectableTransition, {0, "None"}, {1, "ColorTint"}, {2, "Scale"})
