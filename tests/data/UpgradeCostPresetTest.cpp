/*
 * Checks UpgradeCostPreset::CalculateCost, which picks the first factor set that covers a node and
 * computes node³ * (third - node) / fourth + second * node + baseCost from that set's four
 * numbers, cut to a whole number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/UpgradeCostPreset.h"

namespace {

// The first number of a set is its exclusive cap, and -1 means no cap. Node 9 therefore uses the
// first set and node 10 the second.
UpgradeCostPreset TwoSets() {
    UpgradeCostPreset p;
    p.baseCost = 100;
    p.factorSets = {{10, 20, 50, 10}, {-1, 5, 100, 4}};
    return p;
}

TEST(UpgradePriceCurve, FirstSetWhoseCapIsAboveTheNode) {
    const UpgradeCostPreset p = TwoSets();
    struct Case {
        int node;
        int cost;
    };
    const Case cases[] = {
        {0, 100},                                        // 0 + 100
        {1, 1 * 49 / 10 + 120},                          // 4.9 + 120 = 124.9 -> 124
        {9, static_cast<int>(729.0f * 41 / 10 + 280)},   // 2988.9 + 280
        {10, static_cast<int>(1000.0f * 90 / 4 + 150)},  // node 10 falls through to the uncapped set
    };
    for (const Case& c : cases) EXPECT_EQ(p.CalculateCost(c.node), c.cost) << c.node;
    EXPECT_EQ(p.CalculateCost(1), 124);
}

TEST(UpgradePriceCurve, NoSetCoversTheNodeCostsNothing) {
    UpgradeCostPreset p;
    p.baseCost = 100;
    p.factorSets = {{3, 1, 10, 1}};
    // The cap is 3, so node 2 is the last one covered: 8 * (10 - 2) / 1 + 2 + 100 = 166.
    EXPECT_GT(p.CalculateCost(2), 0);
    EXPECT_EQ(p.CalculateCost(3), 0);
    p.factorSets.clear();
    EXPECT_EQ(p.CalculateCost(0), 0);
}

TEST(UpgradePriceCurve, NegativeCurveTruncatesTowardZero) {
    UpgradeCostPreset p;
    p.baseCost = 0;
    p.factorSets = {{-1, 0, 1, 3}};  // node 2: 8 * (1 - 2) / 3 = -2.67 -> -2
    EXPECT_EQ(p.CalculateCost(2), -2);
}

TEST(UpgradePriceCurve, ZeroDivisorIsNotAPrice) {
    UpgradeCostPreset p;
    p.baseCost = 10;
    p.factorSets = {{-1, 0, 5, 0}};
    // The base cost of 10 is not returned either; the whole result is 0.
    EXPECT_EQ(p.CalculateCost(1), 0);
}

}  // namespace

namespace {

// The sum is far outside int in both directions, about 8e9 and -6e9, and must stop at the nearest
// limit.
TEST(UpgradePriceCurve, HugeFactorsSaturateInsteadOfOverflowing) {
    UpgradeCostPreset p;
    p.baseCost = 2000000000;
    p.factorSets = {{-1, 2000000000, 0, 1}};
    EXPECT_EQ(p.CalculateCost(3), std::numeric_limits<int>::max());  // 2e9 + 3 * 2e9, not a wrapped sum
    p.factorSets = {{-1, -2000000000, 0, 1}};
    p.baseCost = -2000000000;
    EXPECT_EQ(p.CalculateCost(2), std::numeric_limits<int>::min());
}

}  // namespace
