#pragma once
// The root of a UI tree, and two components that change how a subtree is
// drawn and hit: CanvasGroup (fade, switch off input) and RectMask (clip to a
// rectangle, as a scroll view's viewport does).
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// A canvas fills the screen. Its size in canvas units is the screen size
// divided by the scale factor; with ScaleWithScreenSize the factor follows the
// screen so that the reference resolution's layout fits: matchWidthOrHeight 0
// keeps the width, 1 the height, between them the log-scales are blended.
// Expand keeps the whole reference area visible, Shrink fills the screen with
// it. Canvases draw in sortingOrder (higher on top; equal ones in the order
// they were enabled). A canvas under another canvas's tree is laid out as a
// plain rectangle of that tree.
class Canvas final : public UiBehaviour {
    SS_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // the factor in ConstantPixelSize mode

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override { l.canvas = this; }

    // The factor for a screen of this size (pixels per canvas unit); never 0.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // As used by the last layout pass.
    float scale() const { return scale_; }
    Vector2 screenSize() const { return screen_; }
    Vector2 size() const { return screen_ / scale_; }  // in canvas units
    // Screen pixels (y down) to canvas units from the lower-left corner (y up).
    Vector2 ScreenToCanvas(Vector2 screen) const {
        return {screen.x / scale_, (screen_.y - screen.y) / scale_};
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiLayout;
    float scale_ = 1;
    Vector2 screen_{1080, 1920};
};

// Fades and switches off a subtree. Alpha multiplies down the tree; a widget
// is interactable and hit only when every group above it allows it, up to a
// group that ignores its parents.
class CanvasGroup : public UiBehaviour {
    SS_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;
    void Link(UiLinks& l) override { l.group = this; }
};

// Clips what is below it to its rectangle, for drawing and for hits. Clipping
// uses the rectangle's screen bounds (a rotated mask clips to its bounds).
class RectMask : public UiBehaviour {
    SS_COMPONENT(RectMask)
  public:
    void Link(UiLinks& l) override { l.mask = this; }
};

}  // namespace engine

SS_ENUM_NAMES(engine::CanvasScaleMode, {0, "ConstantPixelSize"}, {1, "ScaleWithScreenSize"})
SS_ENUM_NAMES(engine::ScreenMatchMode, {0, "MatchWidthOrHeight"}, {1, "Expand"}, {2, "Shrink"})
