/*
 * Steps SmoothDampAngle frame by frame, feeding each angle and the carried velocity back in, and
 * checks the whole path as well as the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

using engine::math::SmoothDampAngle;

// A car turning towards its next node: the short way round, settling without overshoot.
TEST(SmoothDamp, AnAngleTurnsTheShortWayAndSettlesWithoutOvershooting) {
    struct Case {
        float from, to, expectedEnd;
    };
    // Ends are unwrapped: 350 to 10 climbs 20 degrees to 370, and 10 to 350 drops to -10.
    const Case cases[] = {{0, 90, 90}, {350, 10, 370}, {10, 350, -10}, {180, -90, 270}};
    for (const Case& c : cases) {
        float angle = c.from, velocity = 0;
        // The sign lets the same two checks serve turns both up and down.
        const float direction = c.expectedEnd > c.from ? 1.0f : -1.0f;
        for (int f = 0; f < 120; ++f) {
            const float next = SmoothDampAngle(angle, c.to, velocity, 0.12f, 1.0f / 60.0f);
            EXPECT_GE((next - angle) * direction, 0.0f) << "never turns back, from " << c.from;
            EXPECT_LE((next - c.expectedEnd) * direction, 1e-3f) << "never past the target, from " << c.from;
            angle = next;
        }
        EXPECT_NEAR(angle, c.expectedEnd, 0.05f) << "from " << c.from << " to " << c.to;
    }
}

}  // namespace
