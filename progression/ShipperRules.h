#pragma once
// The shipper's arithmetic, apart from the courier so it can be checked alone:
// how many of a food an order asks, what an order pays, the stars the time left
// earns and the countdown text.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {
class Random;
}

// Gems paid once the delivery earns at least `index` stars.
struct GemMileStone {
    int index = 0;
    int amount = 0;
    void Fields(engine::FieldVisitor& v) {
        v("index", index);
        v("amount", amount);
    }
};

// What a completed order pays.
struct ShipperReward {
    int stars = 0;
    int money = 0;
    int gems = 0;
};

namespace shipper {

// A count in [minOrder, maxOrder): the upper bound is never asked.
int DrawCount(engine::Random& random, int minOrder, int maxOrder);
// (baseBonus + total) x (multiplyBonus + 1) in single precision, to the nearest whole number, halves to even.
int OrderReward(int goodsValue, float baseBonus, float multiplyBonus);
// 5 stars from 70 % of the time left, then 4 above 50 %, 3 above 30 %, 2 above 15 %, else 1.
int StarsFor(float timeLeft, float existTime);
// +10 % of the order's reward per star, the fraction dropped.
int MoneyFor(int stars, int amountToClaim);
int GemsFor(int stars, const std::vector<GemMileStone>& milestones);
ShipperReward RewardFor(float timeLeft, float existTime, int amountToClaim,
                        const std::vector<GemMileStone>& milestones);
// Whole minutes, "m", seconds, "s", not zero-filled: "2m5s", "0m9s".
std::string CountdownText(float secondsLeft);

}  // namespace shipper
