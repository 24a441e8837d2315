#pragma once
// One input pool of a station, per accepted kind of goods; the last item is on top.
// InputTransformPlace / InputPointList: the pool anchors of every upgrade level.
#include <vector>

#include "engine/core/Fields.h"

#include "stations/Item.h"

struct LocationItemPool {
    std::vector<Item*> inputItem;
    engine::Transform* placeInput = nullptr;

    void Fields(engine::FieldVisitor& v) {
        v("inputItem", inputItem);
        v("placeInput", placeInput);
    }
};

// The pool anchors of one upgrade level, one per accepted kind, in itemInput order.
struct InputPointList {
    std::vector<engine::Transform*> transformInput;
    void Fields(engine::FieldVisitor& v) { v("transformInput", transformInput); }
};

struct InputTransformPlace {
    std::vector<InputPointList> inputPointsPerLevel;
    void Fields(engine::FieldVisitor& v) { v("inputPointsPerLevel", inputPointsPerLevel); }
};
