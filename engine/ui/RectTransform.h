#pragma once
// The rectangle of a widget, placed inside its parent's rectangle.
//
// anchorMin/anchorMax are fractions (0..1) of the parent's rectangle. Where
// they are equal on an axis the widget has a fixed size (sizeDelta) on it;
// where they differ it stretches with the parent, sizeDelta adding to the
// stretched size (negative insets it). anchoredPosition moves the pivot from
// its anchor point; the pivot (0..1 of the widget) is also the point it scales
// and rotates about. The object's Transform adds its local scale and its
// rotation about z. All of it is in canvas units, y up.
//
// The layout pass (UiSystem) turns that into the results below once a frame.
// It also writes the pivot's place into Transform.localPosition, so world
// positions of UI objects are screen positions (y up) as in common engines,
// and a move of the Transform (a tween of the local position) is taken back
// into anchoredPosition on the next pass. Reparenting keeps anchoredPosition
// when the local position was kept, and the place on screen when the world
// position was kept. Layout data sets anchoredPosition; a "pos" in scene data
// is overwritten by the first pass.
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class UiLayout;

class RectTransform final : public Component {
    SS_COMPONENT(RectTransform)
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    void Fields(FieldVisitor& v) override;
    ~RectTransform() override;

    // Anchors at the parent's corners, no insets: fills the parent.
    void Stretch();
    // Fixed size at one anchor point of the parent.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
    // Sets the size on one axis (0 x, 1 y) whatever the anchors, using the
    // parent's size from the last pass.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // --- results of the last layout pass (see UiSystem::UpdateLayout)
    // Laid out by the last pass: active, under an enabled canvas.
    bool visible() const;
    // Canvas units, relative to the pivot, y up.
    const UiRect& rect() const { return rect_; }
    Vector2 size() const { return rect_.size(); }
    // Screen pixels: the axis-aligned bounds, and the four corners as drawn
    // (top-left, top-right, bottom-right, bottom-left of the widget).
    const UiRect& screenRect() const { return screenRect_; }
    const std::array<Vector2, 4>& screenCorners() const { return corners_; }
    Vector2 screenCenter() const { return LocalToScreen(rect_.center()); }
    // Pixels per canvas unit along the widget's own x and y (canvas scale x Transform scales).
    Vector2 screenScale() const { return screenScale_; }
    // Degrees, counter-clockwise as seen on screen.
    float screenRotation() const { return screenRotation_; }
    // Position in the order everything was laid out, which is the draw order.
    int drawOrder() const { return drawOrder_; }
    Canvas* canvas() const { return canvas_; }
    // Local canvas units (relative to the pivot, y up) to screen pixels and back.
    Vector2 LocalToScreen(Vector2 local) const { return toScreen_.Apply(local); }
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The map from local canvas units to screen pixels.
    const Affine2& localToScreen() const { return toScreen_; }
    // The parent rectangle's size used by the last pass.
    Vector2 parentSize() const { return parentSize_; }
    // anchoredPosition as the last pass saw it (the results above belong to it).
    Vector2 laidOutPosition() const { return laidPosition_; }

  private:
    friend class UiLayout;

    UiRect rect_;
    UiRect screenRect_;
    std::array<Vector2, 4> corners_{};
    Affine2 toScreen_;
    Vector2 screenScale_{1, 1};
    Vector2 parentSize_{0, 0};
    Vector2 laidPosition_{0, 0};
    float screenRotation_ = 0;
    int drawOrder_ = -1;
    Canvas* canvas_ = nullptr;
    const unsigned* passSource_ = nullptr;  // the pass counter of the system that laid it out
    unsigned pass_ = 0;
    Vector2 writtenLocal_{0, 0};                // the localPosition the pass last wrote
    const Transform* writtenParent_ = nullptr;  // and under which parent
    bool wroteLocal_ = false;
    // What the results above were placed from: while all of it is the same
    // (the Transform's version covers its own and its parents' moves), the
    // next pass keeps them instead of working them out again.
    struct PlacedFrom {
        Affine2 parentToScreen;
        UiRect parentRect;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        float press = 1;
        unsigned transformVersion = 0;
        bool isRoot = false;
    };
    PlacedFrom placedFrom_;
    bool placed_ = false;
};

// The object's rectangle, or null. Cheaper than GetComponent<RectTransform>.
RectTransform* RectOf(const Object* o);

}  // namespace engine
