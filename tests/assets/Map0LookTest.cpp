// What map 0 shows without a word: with the shipped base-scene settings the
// counter raises a wanted-goods marker over each empty tray whose goods a
// kitchen can make, with that good's icon.
#include "AssetsTestEnv.h"
#include "engine/render/WorldLabel.h"
#include "stations/CashierStation.h"
#include "stations/NotifyItemPool.h"

namespace {

class Map0Look : public assetstest::Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        world->context().Get<Wallet>()->notifyItemPoolTemplate =
            LoadBaseSceneSettings(*world).notifyItemPoolTemplate;
        ASSERT_EQ(LoadMap("Map0"), "");
        Tick(10);
        counter = Find<CashierStation>("Counter");
        ASSERT_NE(counter, nullptr);
    }
    CashierStation* counter = nullptr;
};

TEST_F(Map0Look, TheCounterShowsWhichGoodsItWants) {
    ASSERT_FALSE(counter->itemInput.empty());
    ASSERT_EQ(counter->itemInput[0], EItemId::FriedChicken);
    ASSERT_GE(counter->wantedGoods.markers.size(), 1u) << "the base scene names a marker prefab that spawns";
    NotifyItemPool* chicken = counter->wantedGoods.markers[0];
    ASSERT_NE(chicken, nullptr);
    EXPECT_TRUE(chicken->gameObject()->activeInHierarchy()) << "the fryer is open and the tray is empty";
    ASSERT_NE(chicken->sprite, nullptr);
    EXPECT_EQ(chicken->sprite->icon, "chicken");
    // The fries machine is closed: nobody could bring fries, so nothing asks for them.
    if (counter->wantedGoods.markers.size() > 1 && counter->wantedGoods.markers[1]) {
        EXPECT_FALSE(counter->wantedGoods.markers[1]->gameObject()->activeInHierarchy());
    }
}

}  // namespace
