// One payout for every station: a plain station, a counter and a table each pay
// what they always paid. The rows near a rounding edge show why a plain station's
// markup is taken on the price and a counter's on the rate.
#include <gtest/gtest.h>

#include "stations/Payout.h"

namespace {

enum class Payer { Plain, Counter, Table };

struct PayoutCase {
    Payer payer;
    float income;
    float profitPercent;
    float bonus;  // a counter's price bonus, a table's tip bonus
    int money;
    int servings;
    int expected;
};

PayoutTerms TermsOf(const PayoutCase& c) {
    PayoutTerms t;
    t.income = c.income;
    t.profitPercent = c.profitPercent;
    t.money = c.money;
    t.markupOnPrice = c.payer == Payer::Plain;
    if (c.payer != Payer::Plain) t.bonus = c.bonus;
    if (c.payer == Payer::Table) t.servings = c.servings;
    return t;
}

TEST(Payout, EveryPayerPaysWhatItAlwaysPaid) {
    const PayoutCase cases[] = {
        {Payer::Plain, 1.0f, 0, 0, 37, 1, 37},
        {Payer::Plain, 1.5f, 20, 0, 10, 1, 18},
        {Payer::Plain, 1.1f, 10, 0, 3, 1, 3},
        {Payer::Plain, 3.75f, 190, 0, 376, 1, 4088},  // the price first: just under 4089
        {Payer::Counter, 1.5f, 10, 0.5f, 1000, 1, 2400},
        {Payer::Counter, 2.0f, 50, 0, 7, 1, 21},
        {Payer::Counter, 1.1f, 10, 0.15f, 3, 1, 4},
        {Payer::Counter, 3.75f, 190, 0, 376, 1, 4089},  // the rate first: 4089 exactly
        {Payer::Table, 1.0f, 0, 0.25f, 10, 3, 37},
        {Payer::Table, 1.0f, 0, 0, 10, 0, 0},  // nothing eaten, nothing paid
        {Payer::Table, 1.3f, 35, 0.1f, 13, 4, 98},
        {Payer::Table, 3.75f, 190, 0, 376, 1, 4089},
    };
    for (const PayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.payer) << " " << c.income << " " << c.money);
        EXPECT_EQ(PayoutAmount(TermsOf(c)), c.expected);
    }
}

}  // namespace
