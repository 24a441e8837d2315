/*
 * Turns a map's upgrade tree, funding state and cost preset into prices and counts, holding no
 * running state of its own. Slot prices go through PriceAt, which climbs from a group to the group
 * it branches off and adds up the costs on the way. The other methods read a value from the map or
 * apply a short formula, with a fallback for an index out of range.
 */
#include "progression/MapPrices.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "progression/MapController.h"

int MapPrices::CurrentMap() const {
    return map_.currentMap;
}

int MapPrices::FundingLevel() const {
    return map_.funding.currentFundingLevel;
}

int MapPrices::VariantFundingPoints(bool special) const {
    return special ? map_.funding.nonFreeVariantFundingLevel : map_.funding.freeVariantFundingLevel;
}

int MapPrices::NextMapFundingLevel() const {
    return map_.NextMapUnlocker.fundingLevelUnlock;
}

int MapPrices::GetPrice(float multiply, int group, int node) const {
    return PriceAt(multiply, group, node, 0);
}

int MapPrices::PriceAt(float multiply, int group, int node, int depth) const {
    const std::vector<locationListQueue>& groups = map_.GroupLocationUpgrade;
    // An unknown group is priced from the node alone. The depth limit also ends the climb when
    // groups name each other in a circle.
    if (group < 0 || group >= static_cast<int>(groups.size()) || depth > static_cast<int>(groups.size()))
        return static_cast<int>(
            std::trunc(static_cast<double>(calculatorData.CalculateCost(node)) * multiply));
    const locationListQueue& G = groups[static_cast<size_t>(group)];
    long long base = 0;
    // Both keys at 0 mark a root group. Otherwise the price at the branching step is added and the
    // node is shifted by it: node 2 of a group that leaves root group 1 at step 3 costs
    // CalculateCost(3) plus CalculateCost(5), each multiplied and truncated.
    if (G.keyUnlockGroup > 0 || G.keyUnlockNode > 0) {
        base = PriceAt(multiply, G.keyUnlockGroup, G.keyUnlockNode, depth + 1);
        node += G.keyUnlockNode;
    }
    const double own = std::trunc(static_cast<double>(calculatorData.CalculateCost(node)) * multiply);
    // Summed as double and clamped before the cast, so a long chain stops at INT_MAX instead of
    // overflowing.
    return static_cast<int>(std::clamp(static_cast<double>(base) + own, 0.0, static_cast<double>(INT_MAX)));
}

int MapPrices::GetPriceOfExpandingZone(int index) const {
    const std::vector<locationListQueue>& groups = map_.GroupLocationUpgrade;
    // Zone 0 and unknown zones take the price of node 6 in group 0.
    if (index <= 0 || index >= static_cast<int>(groups.size())) return GetPrice(1, 0, 6);
    const locationListQueue& G = groups[static_cast<size_t>(index)];
    return GetPrice(1, G.keyUnlockGroup, G.keyUnlockNode);
}

int MapPrices::ZoneFundingLevel(int zone) const {
    const std::vector<FundingLevelRevealLocation>& zones = map_.fundingRevealGroup;
    if (zone < 0 || zone >= static_cast<int>(zones.size())) return -1;
    return zones[static_cast<size_t>(zone)].fundingLevelUnlock;
}

int MapPrices::GetPriceOfUnlockZone() const {
    // Doubles with each map: 25000 on map 0, 50000 on map 1, 200000 on map 3.
    return static_cast<int>(std::trunc(std::pow(2.0, map_.currentMap) * 25000.0));
}

int MapPrices::GetMoneyPackCount(int money) const {
    if (baseMoneyPerPack <= 0) return 0;
    // Halves go to the even count in the default rounding mode: with 100 per pack, 250 gives 2
    // packs and 350 gives 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(money) / baseMoneyPerPack));
}

int MapPrices::GetTips(const engine::Component*) const {
    return static_cast<int>(std::nearbyint(baseTip));
}
