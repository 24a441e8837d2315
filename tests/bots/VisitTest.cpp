// A whole customer visit on one small fast-food map (VisitShop.h).
#include "VisitShop.h"

namespace {

using visittest::VisitShop;
using Visit = VisitShop;
using engine::Vector3;

TEST_F(Visit, CustomersPayEatTipAndLeaveWhileThePlayerRunsTheShop) {
    const int startMoney = world->context().Get<Wallet>()->GetMoney();
    // Run the shop until six customers have paid.
    for (int f = 0; f < 240 * 60 && served < 6; ++f) Frame(PlayerGoal());
    ASSERT_GE(served, 6) << "customers in the venue: " << game->ListCustomer.size();
    EXPECT_GT(queueChecks, 0) << "a queue formed";
    EXPECT_LT(worstGap, 0.05f) << "guests stand SpacingBot apart";
    CloseShopAndCheck(startMoney);
}

// Customers keep cycling through the shop for a simulated hour; afterwards
// nothing is left out of the pool and the money still adds up to the unit.
TEST_F(Visit, AnHourOfCustomersLeavesNothingOutOfThePool) {
    const int startMoney = world->context().Get<Wallet>()->GetMoney();
    SetMagnet(false);  // the piles keep the whole hour's earnings until closing time
    for (int f = 0; f < 3600 * 60; ++f) Frame(PlayerGoal());
    EXPECT_GE(served, 30) << "customers kept coming for the whole hour";
    CloseShopAndCheck(startMoney);
}

// The same seed and the same stick give the same shop, frame for frame.
TEST_F(Visit, SameSeedSameWorld) {
    auto run = [&] {
        for (int f = 0; f < 60 * 60; ++f) Frame(PlayerGoal());
        const Vector3 p = player->transform().position();
        Vector3 guests(0, 0, 0);
        for (CustomerController* c : game->ListCustomer) guests += c->transform().position();
        return std::vector<double>{p.x,
                                   p.z,
                                   guests.x,
                                   guests.z,
                                   double(game->ListCustomer.size()),
                                   double(served),
                                   double(expectedCounter),
                                   double(PileMoney("Counter/Pile")),
                                   double(PileMoney("Table0/Pile") + PileMoney("Table1/Pile")),
                                   double(fryer->currentOutput.size())};
    };
    const std::vector<double> first = run();
    ASSERT_GT(first[5], 0) << "somebody was served";
    Build();
    EXPECT_EQ(run(), first);
}

}  // namespace
