#pragma once
// Picks how the UI canvas scales: tall phones keep the reference width,
// wider screens keep its height, so the HUD never spills off either edge.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

class CustomCanvas : public engine::Component {
    SS_COMPONENT(CustomCanvas)
  public:
    engine::Canvas* canvas = nullptr;  // the one on this object when not set

    void Fields(engine::FieldVisitor& v) override { v("canvas", canvas); }
    // 1 (match height) when width / height > 0.58, else 0 (match width).
    static float MatchFor(engine::Vector2 screen);

  protected:
    void Start() override;
};
