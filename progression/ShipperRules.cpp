/*
 * Stateless arithmetic for a courier's order, from the size of a line to the final pay. RewardFor
 * ties the delivery side together: the time left gives the stars, and the stars then decide both
 * money and gems.
 */
#include "progression/ShipperRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace shipper {

int DrawCount(engine::Random& random, int minOrder, int maxOrder) {
    return random.Range(minOrder, maxOrder);
}

int OrderReward(int goodsValue, float baseBonus, float multiplyBonus) {
    const float reward = (baseBonus + static_cast<float>(goodsValue)) * (multiplyBonus + 1.0f);
    // The default rounding mode rounds halves to even.
    const float rounded = std::nearbyint(reward);
    // Written as a negation so that NaN also ends up as 0.
    if (!(rounded > 0)) return 0;
    // This is the largest float below 2^31. Casting anything past the int range is undefined, so
    // the result is capped first.
    if (rounded >= 2147483520.0f) return 2147483647;
    return static_cast<int>(rounded);
}

int StarsFor(float timeLeft, float existTime) {
    if (!(existTime > 0)) return 1;
    const float ratio = timeLeft / existTime;
    // Only this bound is inclusive: of 100 seconds, 70 left earns 5 stars, but exactly 50 left
    // earns 3, not 4.
    if (ratio >= 0.7f) return 5;
    if (ratio > 0.5f) return 4;
    if (ratio > 0.3f) return 3;
    if (ratio > 0.15f) return 2;
    return 1;
}

int MoneyFor(int stars, int amountToClaim) {
    // 5 stars on an order of 200 pay 1.5 x 200 = 300.
    const float money = (static_cast<float>(stars) * 0.1f + 1.0f) * static_cast<float>(amountToClaim);
    if (!(money > 0)) return 0;
    if (money >= 2147483520.0f) return 2147483647;
    return static_cast<int>(money);
}

int GemsFor(int stars, const std::vector<GemMileStone>& milestones) {
    int gems = 0;
    // Milestones add up: with 1 gem at 3 stars and 2 gems at 5, a 5-star delivery pays 3. Negative
    // amounts count as 0.
    for (const GemMileStone& m : milestones)
        if (m.index <= stars) gems += std::max(0, m.amount);
    return gems;
}

ShipperReward RewardFor(float timeLeft, float existTime, int amountToClaim,
                        const std::vector<GemMileStone>& milestones) {
    ShipperReward r;
    r.stars = StarsFor(timeLeft, existTime);
    r.money = MoneyFor(r.stars, amountToClaim);
    r.gems = GemsFor(r.stars, milestones);
    return r;
}

std::string CountdownText(float secondsLeft) {
    // Whole minutes, not the minutes of the hour: an hour-long order reads 60m0s, not 0m0s.
    const long total = static_cast<long>(std::max(0.0f, secondsLeft));
    return std::to_string(total / 60) + "m" + std::to_string(total % 60) + "s";
}

}  // namespace shipper
