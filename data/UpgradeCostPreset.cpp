#include "data/UpgradeCostPreset.h"

#include <cmath>
#include <limits>

const UpgradeFactorSet* UpgradeCostPreset::FactorSetFor(int n) const {
    for (const UpgradeFactorSet& s : factorSets)
        if (s.maxLevelCap > n || s.maxLevelCap == -1) return &s;
    return nullptr;
}

int UpgradeCostPreset::CalculateCost(int n) const {
    const UpgradeFactorSet* s = FactorSetFor(n);
    if (!s) return 0;
    const float cube = std::pow(static_cast<float>(n), 3.0f);
    // The whole-number parts are summed in double: large factors in a data file must not overflow int.
    const float curve = cube * static_cast<float>(static_cast<double>(s->powFactorBase) - n) /
                        static_cast<float>(s->powFactorDivide);
    const float cost =
        curve + static_cast<float>(static_cast<double>(baseCost) + static_cast<double>(n) * s->linearFactor);
    // A zero divisor or a runaway curve is a data fault; never hand out garbage prices.
    if (!std::isfinite(cost)) return 0;
    if (cost >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (cost <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(cost);
}
