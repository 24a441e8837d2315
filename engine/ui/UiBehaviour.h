#pragma once
// Base of the UI components. The layout pass asks each enabled UI component of
// an object to put itself into the slot it plays (the graphic, the layout
// group ...), so one scan of the object's components finds everything the pass
// needs, and game subclasses (a button with a bounce) fill the same slots.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class Graphic;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;
class CanvasGroup;
class RectMask;
class Selectable;
class Canvas;
class UiBehaviour;

struct UiLinks {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // one per object: the first enabled one
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Selectable* selectable = nullptr;
    Canvas* canvas = nullptr;
    UiBehaviour* driver = nullptr;  // drives rectangles below it before they are laid out (a slider's fill)
};

class UiBehaviour : public Component {
  public:
    ~UiBehaviour() override;
    UiBehaviour* AsUiBehaviour() final { return this; }
    // The object's rectangle, added when it has none yet.
    RectTransform* rectTransform() const;
    virtual void Link(UiLinks&) {}
    // Called by the layout pass when this component is its object's driver.
    virtual void DriveLayout() {}

    // When a UI component goes away, the lists of its world's UiSystem that
    // point at components (the draw list) are rebuilt before anyone reads them.
    static void Forget(const Component& gone);
};

}  // namespace engine
