#pragma once
// A viewport onto content larger than it: dragging moves the content, kept
// covering the viewport (Clamped), and a released drag coasts on with its
// velocity for a moment. Give the viewport a RectMask so what is outside is
// clipped and cannot be hit.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class ScrollMovement { Clamped, Unrestricted };

class ScrollView : public UiBehaviour,
                   public PointerDownHandler,
                   public DragBeginHandler,
                   public DragHandler,
                   public DragEndHandler {
    SS_COMPONENT(ScrollView)
  public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting
    float scrollSensitivity = 40;     // canvas units per wheel step
    UiEvent<Vector2> onValueChanged;  // the normalized position

    void Fields(FieldVisitor& v) override;

    // 0..1 per axis: x 0 shows the content's left edge, y 0 its bottom edge.
    // Read from the last layout pass; content no larger than the viewport reads 0.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    void SetVerticalNormalizedPosition(float y);
    void SetHorizontalNormalizedPosition(float x);
    Vector2 velocity() const { return velocity_; }  // content units per second
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }
    // A mouse wheel: `delta` in wheel steps; positive y (wheel pushed away)
    // shows what is above, positive x what is to the right.
    void Scroll(Vector2 delta);

    void OnPointerDown(const PointerEvent&) override { StopMovement(); }
    void OnDragBegin(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnDragEnd(const PointerEvent& e) override;

  protected:
    void LateUpdate() override;

  private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
    };
    RectTransform* View() const;
    // Content and viewport bounds in viewport units, with the content moved to `pos`.
    bool ComputeBounds(Vector2 pos, Bounds& contentB, Bounds& viewB) const;
    // What to add to `pos` to keep the content covering the viewport.
    Vector2 ClampOffset(Vector2 pos) const;
    // Viewport units to the content parent's units.
    Vector2 ViewToContentParent() const;
    void MoveContent(Vector2 pos);
    Vector2 NormalizedFor(Vector2 pos) const;
    void SetNormalizedAxis(int axis, float value);

    Vector2 velocity_{0, 0};
    Vector2 dragStartPointer_{0, 0};  // viewport units
    Vector2 dragStartContent_{0, 0};
    Vector2 previousContent_{0, 0};
    Vector2 lastNormalized_{-1, -1};
    bool dragging_ = false;
    bool hasPrevious_ = false;
};

}  // namespace engine

SS_ENUM_NAMES(engine::ScrollMovement, {0, "Clamped"}, {1, "Unrestricted"})
