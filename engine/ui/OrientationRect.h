#pragma once
// A rectangle placed one way on a tall screen and another on a wide one: the
// RectTransform's own values are the tall placement, the `landscape` ones the
// wide placement. It switches before the layout pass of the frame the screen
// turns (and when it is enabled), so nothing is drawn a frame in the old place.
#include "engine/core/Fields.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class OrientationRect : public UiBehaviour {
    SS_COMPONENT(OrientationRect)
  public:
    Vector2 landscapeAnchorMin{0.5f, 0.5f};
    Vector2 landscapeAnchorMax{0.5f, 0.5f};
    Vector2 landscapePivot{0.5f, 0.5f};
    Vector2 landscapeSizeDelta{100, 100};
    Vector2 landscapeAnchoredPosition{0, 0};

    void Fields(FieldVisitor& v) override;
    // Places the rectangle for the screen as it is now.
    void Apply();
    bool landscape() const { return landscape_; }

  protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

  private:
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    Placement portrait_{};
    bool captured_ = false;
    bool landscape_ = false;
    bool applied_ = false;
};

}  // namespace engine
