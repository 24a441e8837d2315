#include "engine/render/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Moves `box` by the least amount that puts it inside [lo, hi] on each axis
// (a box larger than the room is centred in it).
Vector2 ClampShift(const ScreenBox& box, Vector2 lo, Vector2 hi) {
    Vector2 d{0};
    for (int a = 0; a < 2; ++a) {
        const float size = box.max[a] - box.min[a];
        if (size >= hi[a] - lo[a])
            d[a] = (lo[a] + hi[a]) * 0.5f - (box.min[a] + box.max[a]) * 0.5f;
        else if (box.min[a] < lo[a])
            d[a] = lo[a] - box.min[a];
        else if (box.max[a] > hi[a])
            d[a] = hi[a] - box.max[a];
    }
    return d;
}

float Cost(Vector2 d) {
    // Up or down reads as "the same label, stacked"; sideways looks like it belongs elsewhere.
    return d.x * d.x * 2.0f + d.y * d.y;
}

}  // namespace

bool LabelLayout::Free(const ScreenBox& box, float gap) const {
    for (const ScreenBox& p : placed_)
        if (box.Overlaps(p, gap)) return false;
    for (const ScreenBox& b : *blocked_)
        if (box.Overlaps(b, gap)) return false;
    return true;
}

void LabelLayout::Place(std::vector<LabelSlot>& slots, const std::vector<ScreenBox>& blocked, Vector2 screen,
                        const LabelLayoutSettings& s) {
    blocked_ = &blocked;
    order_.clear();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) order_.push_back(i);
    std::stable_sort(order_.begin(), order_.end(), [&slots](int a, int b) {
        return slots[static_cast<size_t>(a)].priority < slots[static_cast<size_t>(b)].priority;
    });
    placed_.clear();
    const Vector2 lo{s.margin, s.margin}, hi{screen.x - s.margin, screen.y - s.margin};

    for (int index : order_) {
        LabelSlot& slot = slots[static_cast<size_t>(index)];
        slot.offset = Vector2(0);
        slot.shown = false;
        const ScreenBox& box = slot.box;
        const float w = box.width(), h = box.height();
        if (w <= 0 || h <= 0) continue;
        // Far off the screen: its world point is not in view, so neither is it.
        if (box.max.x < -w * s.offScreen || box.min.x > screen.x + w * s.offScreen ||
            box.max.y < -h * s.offScreen || box.min.y > screen.y + h * s.offScreen)
            continue;
        const float maxMove = s.maxMove > 0 ? s.maxMove : 3.0f * h;

        const Vector2 inside = ClampShift(box, lo, hi);
        candidates_.clear();
        candidates_.push_back(inside);
        // Beside everything it could touch: above, below, left and right of it, then
        // clamped back inside the screen. Two rounds find a spot past a pair of neighbours.
        for (int round = 0; round < 2; ++round) {
            const size_t first = round == 0 ? 0 : 1, last = candidates_.size();
            for (size_t c = first; c < last && candidates_.size() < 160; ++c) {
                const ScreenBox at = box.Moved(candidates_[c]);
                auto beside = [&](const ScreenBox& o) {
                    if (!at.Overlaps(o, s.gap)) return;
                    const Vector2 base = candidates_[c];
                    const float g = s.gap + 0.01f;  // just clear of it, whatever the rounding
                    const Vector2 moves[4] = {{base.x, base.y + (o.min.y - g - at.max.y)},
                                              {base.x, base.y + (o.max.y + g - at.min.y)},
                                              {base.x + (o.min.x - g - at.max.x), base.y},
                                              {base.x + (o.max.x + g - at.min.x), base.y}};
                    for (const Vector2& m : moves) {
                        const Vector2 d = m + ClampShift(box.Moved(m), lo, hi);
                        candidates_.push_back(d);
                    }
                };
                for (const ScreenBox& p : placed_) beside(p);
                for (const ScreenBox& b : blocked) beside(b);
            }
        }
        float best = -1;
        Vector2 bestMove{0};
        if (slot.hasLast && !Free(box.Moved(inside), s.gap)) {
            const Vector2 last = slot.lastOffset + ClampShift(box.Moved(slot.lastOffset), lo, hi);
            if (std::abs(last.x) <= maxMove * 2 && std::abs(last.y) <= maxMove &&
                Free(box.Moved(last), s.gap)) {
                best = 0;
                bestMove = last;
                candidates_.clear();
            }
        }
        for (const Vector2& d : candidates_) {
            if (std::abs(d.x) > maxMove * 2 || std::abs(d.y) > maxMove) continue;
            const float cost = Cost(d);
            if (best >= 0 && cost >= best) continue;
            if (!Free(box.Moved(d), s.gap)) continue;
            best = cost;
            bestMove = d;
        }
        if (best < 0) continue;
        slot.offset = bestMove;
        slot.shown = true;
        placed_.push_back(box.Moved(bestMove));
    }
}

}  // namespace engine
