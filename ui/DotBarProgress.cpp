#include "ui/DotBarProgress.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

void DotBarProgress::Fields(engine::FieldVisitor& v) {
    v("alldots", alldots);
    v("indexZeroDeact", indexZeroDeact);
    v("indexZeroActive", indexZeroActive);
    v("indexLastDeact", indexLastDeact);
    v("indexLastActive", indexLastActive);
    v("MiddleActive", MiddleActive);
    v("MiddleDeact", MiddleDeact);
}

void DotBarProgress::UpdateData(int currentProgress) {
    const int n = static_cast<int>(alldots.size());
    const int lit = std::min(n, currentProgress);
    for (int i = 0; i < n; ++i) {
        engine::Image* dot = alldots[static_cast<size_t>(i)];
        if (!dot) continue;
        const bool on = i < lit;
        if (i == 0)
            dot->sprite = on ? indexZeroActive : indexZeroDeact;
        else if (i == n - 1)
            dot->sprite = on ? indexLastActive : indexLastDeact;
        else
            dot->sprite = on ? MiddleActive : MiddleDeact;
    }
}
