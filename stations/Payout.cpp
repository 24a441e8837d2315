/*
 * Rounds down once, after multiplying by the servings: 5 money at 10 percent for 3 servings pays
 * 16.
 */
#include "stations/Payout.h"

#include <cmath>

int PayoutAmount(const PayoutTerms& t) {
    const double rate = 1.0 + t.profitPercent / 100.0 + t.bonus;
    const double amount =
        t.markupOnPrice ? t.income * (rate * t.money) * t.servings : t.income * rate * t.money * t.servings;
    return static_cast<int>(std::floor(amount));
}
