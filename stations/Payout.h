#pragma once
// What a customer pays at a station: the price (or tip) of a serving, marked up
// by the station and the player's bonuses, times the servings, rounded down.
//
// The player's bonus numbers live in `PayoutBonuses`, which the player's stat
// manager fills and provides in the context; without one nothing is added and
// the income multiplier is 1.
#include "engine/core/Fields.h"

struct PayoutBonuses {
    float currentBonusIncome = 1;  // the income multiplier
    float currentBonusPrice = 0;   // a fraction, paid at counters
    float bonusTips = 0;           // a fraction, paid at tables
};

struct PayoutTerms {
    double income = 1;        // the player's income multiplier
    float profitPercent = 0;  // the station's own markup, in percent
    double bonus = 0;         // the price or tip bonus the station pays, a fraction
    int money = 0;            // the price or tip of one serving
    int servings = 1;         // servings paid at once (a table pays for every item eaten)
    // A plain station marks the price up before the income multiplies it; counters
    // and tables multiply the income by the whole rate first. Rounding down makes
    // the two differ now and then, and each keeps the amounts it always paid.
    bool markupOnPrice = false;
};

// The amount, rounded down.
int PayoutAmount(const PayoutTerms& terms);
