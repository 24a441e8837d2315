// A map's parts are found through the session's context while the map is
// loaded, and only while it is: the compass, the wallet and the stations find
// them there and must not reach a map that has gone.
#include "ProgressionTestEnv.h"

namespace {

class MapParts : public progressiontest::Env {};

TEST_F(MapParts, AreFoundWhileTheMapIsLoadedAndGoneWithIt) {
    NewWorld(progressiontest::Fixtures());
    MapController* mc = Controller([](MapController&) {});
    engine::Context& c = world->context();
    EXPECT_EQ(c.Get<MapController>(), mc);
    EXPECT_EQ(c.Get<MapEconomy>(), &mc->prices);
    EXPECT_EQ(c.Get<MapPrices>(), &mc->prices);
    EXPECT_EQ(c.Get<UpgradeOffers>(), &mc->offers);
    EXPECT_EQ(c.Get<FundingProgress>(), &mc->funding);
    EXPECT_EQ(c.Get<MapNotices>(), &mc->notices);

    world->Destroy(mc->gameObject());
    Tick();
    EXPECT_EQ(c.Get<MapController>(), nullptr);
    EXPECT_EQ(c.Get<MapEconomy>(), nullptr);
    EXPECT_EQ(c.Get<MapPrices>(), nullptr);
    EXPECT_EQ(c.Get<UpgradeOffers>(), nullptr);
    EXPECT_EQ(c.Get<FundingProgress>(), nullptr);
    EXPECT_EQ(c.Get<MapNotices>(), nullptr);
}

TEST_F(MapParts, AMapWakingBesideAnotherLeavesTheFirstMapsPartsInPlace) {
    NewWorld(progressiontest::Fixtures());
    MapController* first = Controller([](MapController&) {});
    MapController* second = Controller([](MapController& m) { m.currentMap = 1; });
    ASSERT_NE(first, second);
    EXPECT_EQ(world->context().Get<MapEconomy>(), &first->prices);
    EXPECT_EQ(world->context().Get<FundingProgress>(), &first->funding);
    EXPECT_EQ(second->prices.CurrentMap(), 1);
}

}  // namespace
