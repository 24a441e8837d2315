// The autopilot plays only through the joystick values, as a person would:
// on the small visit shop it keeps the fryer fed and the counter stocked on
// its own, so customers are served and their money reaches the balance.
#include <gtest/gtest.h>

#include "../bots/VisitShop.h"
#include "sim/Autopilot.h"

namespace {

using engine::Vector3;

class AutopilotShop : public visittest::VisitShop {};

TEST_F(AutopilotShop, ServesCustomersAndCollectsTheirMoneyAlone) {
    const int startMoney = world->context().Get<Wallet>()->GetMoney();
    Autopilot pilot(*world);
    float littered = 0, longestLittered = 0;  // seconds a table has waited for cleaning
    for (int f = 0; f < 4 * 60 * 60; ++f) {
        pilot.Update(1.0f / 60.0f);
        Tick();
        WatchOrders();
        littered = LitteredTable() ? littered + 1.0f / 60.0f : 0;
        longestLittered = std::max(longestLittered, littered);
    }
    EXPECT_GE(served, 8) << "customers in the venue: " << game->ListCustomer.size();
    EXPECT_GT(world->context().Get<Wallet>()->GetMoney() - startMoney, expectedCounter / 2)
        << "most of what the counter earned was collected";
    EXPECT_LT(longestLittered, 45.0f) << "litter is cleared while customers keep coming";
}

}  // namespace
