/*
 * Paints a row of dots to show progress by swapping each dot's sprite, with separate pictures for
 * the first, the last and the middle dots.
 */
#include "ui/DotBarProgress.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

void DotBarProgress::Fields(engine::FieldVisitor& v) {
    v("allDots", allDots);
    v("indexZeroInactive", indexZeroInactive);
    v("indexZeroActive", indexZeroActive);
    v("indexLastInactive", indexLastInactive);
    v("indexLastActive", indexLastActive);
    v("MiddleActive", MiddleActive);
    v("MiddleInactive", MiddleInactive);
}

// With 5 dots, a progress of 3 lights dots 0 to 2; zero or less lights none.
void DotBarProgress::UpdateData(int currentProgress) {
    const int n = static_cast<int>(allDots.size());
    const int lit = std::min(n, currentProgress);
    for (int i = 0; i < n; ++i) {
        engine::Image* dot = allDots[static_cast<size_t>(i)];
        if (!dot) continue;
        const bool on = i < lit;
        // The first test wins, so a lone dot uses the indexZero pictures.
        if (i == 0)
            dot->sprite = on ? indexZeroActive : indexZeroInactive;
        else if (i == n - 1)
            dot->sprite = on ? indexLastActive : indexLastInactive;
        else
            dot->sprite = on ? MiddleActive : MiddleInactive;
    }
}
