#pragma once
// Lays n items out in centred rows (the reward roll-out popup): items away
// from the middle of a row sit lower by diffY per column.
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

struct ItemPositionCalculate {
    float diffX = 0;
    float diffY = 0;
    float rowDiffY = 0;
    bool up = false;
    int maxColumn = 3;

    void Fields(engine::FieldVisitor& v) {
        v("diffX", diffX);
        v("diffY", diffY);
        v("rowDiffY", rowDiffY);
        v("up", up);
        v("maxColumn", maxColumn);
    }

    // Local offset of item `id` (0-based) among `totalItem`.
    engine::Vector3 GetItemPosition(int id, int totalItem) const {
        const int m = maxColumn > 0 ? maxColumn : 1;
        const int r = id / m;
        const int c = id % m;
        const int inRow = r < totalItem / m ? m : totalItem % m;
        const float x = static_cast<float>(c) - static_cast<float>(inRow - 1) / 2.0f;
        const float rowY = static_cast<float>(r) * rowDiffY;
        const float y = (up ? rowY : -rowY) - diffY * (x < 0 ? -x : x);
        return engine::Vector3(x * diffX, y, 0);
    }
};
