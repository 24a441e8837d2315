// The shipper's arithmetic: the stars the time left earns and what they pay,
// the rounding of an order's reward and the countdown's text.
#include <gtest/gtest.h>

#include "progression/ShipperRules.h"

namespace {

// Checks the shipper's rules as plain functions that need no world or store: the share of time
// left sets the stars, the stars set money and gems, and separate functions round an order's
// reward and write the countdown.
TEST(ShipperRules, StarsFollowTheShareOfTimeLeftAndPayTenPercentEach) {
    struct Case {
        float left;
        int stars;
        int money;  // of an order worth 100
    };
    // 70 itself still earns 5 stars, while 50, 30 and 15 fall to the lower grade. 4 stars pay 100
    // + 4 * 10 = 140.
    const Case cases[] = {
        {100, 5, 150},   {70, 5, 150}, {69.9f, 4, 140}, {50.1f, 4, 140}, {50, 3, 130},
        {30.1f, 3, 130}, {30, 2, 120}, {15.1f, 2, 120}, {15, 1, 110},    {0, 1, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const ShipperReward r = shipper::RewardFor(c.left, 100, 100, {});
        EXPECT_EQ(r.stars, c.stars);
        EXPECT_EQ(r.money, c.money);
    }
}

TEST(ShipperRules, GemsAddUpOverTheMilestonesTheStarsReach) {
    const std::vector<GemMileStone> milestones = {{4, 2}, {5, 3}};
    EXPECT_EQ(shipper::GemsFor(3, milestones), 0);
    EXPECT_EQ(shipper::GemsFor(4, milestones), 2);
    EXPECT_EQ(shipper::GemsFor(5, milestones), 5);
}

TEST(ShipperRules, AnOrdersRewardRoundsHalvesToEven) {
    struct Case {
        int goods;
        float base, multiply;
        int reward;
    };
    // 2.5 goes down to 2 but 3.5 up to 4. (100 + 20) * 1.5 is 180, and 10 * 1.25 = 12.5 gives 12.
    const Case cases[] = {
        {2, 0.5f, 0, 2}, {3, 0.5f, 0, 4}, {100, 20, 0.5f, 180}, {10, 0, 0.25f, 12}, {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shipper::OrderReward(c.goods, c.base, c.multiply), c.reward) << c.goods << " + " << c.base;
}

TEST(ShipperRules, TheCountdownReadsWholeMinutesAndSeconds) {
    // Fractions of a second are dropped, and a negative time reads as zero.
    EXPECT_EQ(shipper::CountdownText(125.4f), "2m5s");
    EXPECT_EQ(shipper::CountdownText(9.9f), "0m9s");
    EXPECT_EQ(shipper::CountdownText(3600), "60m0s");
    EXPECT_EQ(shipper::CountdownText(-2), "0m0s");
}

}  // namespace
