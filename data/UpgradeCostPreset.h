#pragma once
// The upgrade price curve of a map: cost of the n-th upgrade node (0-based).
#include <vector>

#include "engine/core/Fields.h"

struct UpgradeFactorSet {
    int maxLevelCap = -1;  // nodes below this use the set; -1 = no cap
    int linearFactor = 0;
    int powFactorBase = 0;
    int powFactorDivide = 1;

    void Fields(engine::FieldVisitor& v) {
        v("maxLevelCap", maxLevelCap);
        v.Required("linearFactor", linearFactor);
        v.Required("powFactorBase", powFactorBase);
        v.Required("powFactorDivide", powFactorDivide).AtLeast(1);
    }
};

class UpgradeCostPreset {
  public:
    int baseCost = 0;
    std::vector<UpgradeFactorSet> factorSets;

    // n^3 * (powFactorBase - n) / powFactorDivide + (baseCost + n * linearFactor), truncated;
    // 0 when no set covers the node.
    int CalculateCost(int n) const;
    // The set that prices node n, or null.
    const UpgradeFactorSet* FactorSetFor(int n) const;

    void Fields(engine::FieldVisitor& v) {
        v.Required("baseCost", baseCost).AtLeast(0);
        v.Required("factorSets", factorSets);
    }
};
