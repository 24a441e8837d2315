#pragma once
// Keeps world labels readable on screen: inside the screen, clear of each
// other and of what the HUD draws. Labels are placed one by one in priority
// order; each stays where its world point puts it when that spot is free, and
// otherwise moves the shortest way (beside whatever it hit) to a free spot,
// or is left out when none is near. Screen pixels, y down. Knows nothing of
// what a label says; the caller measures the boxes.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScreenBox {
    Vector2 min{0}, max{0};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Overlaps(const ScreenBox& o, float gap) const {
        return min.x < o.max.x + gap && o.min.x < max.x + gap && min.y < o.max.y + gap &&
               o.min.y < max.y + gap;
    }
    ScreenBox Moved(Vector2 d) const { return {min + d, max + d}; }
};

struct LabelSlot {
    ScreenBox box;     // where its world point puts it
    int priority = 0;  // lower is placed first and so keeps its spot
    // Where it was moved last frame: kept while that spot stays free and its own is
    // not, so labels do not hop from side to side as things move.
    Vector2 lastOffset{0};
    bool hasLast = false;
    // Results.
    Vector2 offset{0};  // how far it was moved
    bool shown = true;
};

struct LabelLayoutSettings {
    float gap = 2;           // pixels kept between two boxes
    float margin = 4;        // pixels kept from the screen's edges
    float maxMove = 0;       // farthest a label may move; 0: three times its own height
    float offScreen = 0.5f;  // a label more than this share of its size off the screen is left out
};

// Places `slots` (their box and priority in, offset and shown out) on a screen of
// `screen` pixels, clear of `blocked`. Equal priorities keep the order given. The
// scratch vectors are kept, so a steady frame does not allocate.
class LabelLayout {
  public:
    void Place(std::vector<LabelSlot>& slots, const std::vector<ScreenBox>& blocked, Vector2 screen,
               const LabelLayoutSettings& settings = {});

  private:
    bool Free(const ScreenBox& box, float gap) const;
    std::vector<int> order_;
    std::vector<ScreenBox> placed_;
    std::vector<Vector2> candidates_;
    const std::vector<ScreenBox>* blocked_ = nullptr;
};

}  // namespace engine
