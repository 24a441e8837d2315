// The timed bonus offer on the shipped layout: the first vehicle is free (and
// only free), later ones cost gems or an advert; a money bag costs its amount
// in gems at 500 a gem, never fewer than 3.
#include "UiTestEnv.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"
#include "ui/PopupGetItemTimeLimit.h"
#include "ui/UIController.h"
#include "venues/TimedSpawn.h"

namespace {

// Drives the timed-offer popup on the HUD the way play does: a test spawns a pick-up from the
// pool, posts an open request naming it and an amount, ticks, then reads the labels and which
// buttons show. Purchases go through clicks, and their results are read from the wallet, the skin
// manager and the store. SetUp puts the pool, the wallet and the skins in the world before
// building the HUD. The store lasts for the whole test, so what the first offer records decides
// what the second one shows.
class TimedOffer : public uitest::Env {
  protected:
    void SetUp() override {
        uitest::Env::SetUp();
        engine::RegisterPhysicsComponents();  // the pick-ups' trigger zones
        NewWorld(uitest::Assets());
        ObjectPoolManager::Of(*world);
        wallet = world->CreateObject("Wallet")->AddComponent<Wallet>();
        engine::Object* so = world->CreateObject("Skins");
        // The object is inactive while the component is added, so skinDataAsset is set before
        // activation. Activating first would start the manager without its asset name.
        so->SetActive(false);
        skins = so->AddComponent<PlayerSkinManager>();
        skins->skinDataAsset = "Skins";
        so->SetActive(true);
        engine::Object* root = world->CreateObject("HUD");
        ui = BuildHud(*world, &root->transform);
        engine::UiSystem::Of(*world).SetScreenSize({540, 960});
        Tick(3);
        requests = world->context().Get<UiRequests>();
        offer = ui ? ui->popups.popupTimedOffer : nullptr;
        // VehiclePickUp indexes AllVehiclesStats[0] without a check of its own, so an empty list
        // has to stop the test here.
        ASSERT_TRUE(requests && offer && !skins->AllVehiclesStats.empty());
    }
    VehicleTimeLimit* VehiclePickUp() {
        engine::Object* o = ObjectPoolManager::Spawn(*world, "venues/vehiclePickUp");
        auto* v = o ? o->GetComponent<VehicleTimeLimit>() : nullptr;
        if (v) {
            // In seconds: 180 is what the popup must print as "3m".
            v->rideDuration = 180;
            v->ShowVehicle(0, skins->AllVehiclesStats[0]);
        }
        return v;
    }
    static bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }
    // A missing label reads as "?", which fails the comparison instead of dereferencing null.
    static std::string Label(const engine::Text* t) { return t ? t->text : "?"; }

    Wallet* wallet = nullptr;
    PlayerSkinManager* skins = nullptr;
    UIController* ui = nullptr;
    UiRequests* requests = nullptr;
    PopupGetItemTimeLimit* offer = nullptr;
};

TEST_F(TimedOffer, TheFirstVehicleIsOnlyFreeThenGemsOrAnAdvert) {
    VehicleTimeLimit* first = VehiclePickUp();
    ASSERT_NE(first, nullptr);
    requests->OpenPopup({PopupId::TimedOffer, first, 0});
    Tick();
    ASSERT_TRUE(offer->IsOpen());
    EXPECT_EQ(Label(offer->txtTimeDurationVehicle), "3m");
    EXPECT_EQ(Label(offer->txtTitle), "SPEED UP");
    EXPECT_TRUE(Shown(offer->buttonFreeVehicle));
    EXPECT_FALSE(Shown(offer->buttonGemVehicle));
    EXPECT_FALSE(Shown(offer->buttonGemDisableVehicle));
    EXPECT_FALSE(Shown(offer->buttonWatchAdsVehicle));

    ASSERT_TRUE(engine::UiDriver::Click(*world, offer->buttonFreeVehicle));
    Tick();
    EXPECT_EQ(world->store().GetInt(StoreKey::FirstGetFreeVehicleTimeLimit), 1);
    EXPECT_TRUE(skins->IsLending());
    EXPECT_EQ(skins->LentVehicle(), 0);
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "taken off the floor";

    VehicleTimeLimit* second = VehiclePickUp();
    requests->OpenPopup({PopupId::TimedOffer, second, 0});
    Tick();
    EXPECT_FALSE(Shown(offer->buttonFreeVehicle));
    EXPECT_TRUE(Shown(offer->buttonGemDisableVehicle)) << "no gems: the gem price shows greyed";
    EXPECT_TRUE(Shown(offer->buttonWatchAdsVehicle));
    EXPECT_EQ(Label(offer->txtGemDisable), "15");
    // Another pick-up replacing it closes its offer.
    second->Take();
    Tick();
    EXPECT_FALSE(offer->IsOpen());
}

TEST_F(TimedOffer, AMoneyBagCostsItsAmountInGemsAndNeverFewerThanThree) {
    engine::Object* o = ObjectPoolManager::Spawn(*world, "venues/moneyPickUp");
    auto* bag = o ? o->GetComponent<MoneyTimeLimit>() : nullptr;
    ASSERT_NE(bag, nullptr);
    // The price is the amount divided by 500, rounded down, with a floor of 3. So 800 gives 1 and
    // is raised to 3, 1999 gives 3, 2000 is the first to cost 4, and 6300 (12.6) costs 12.
    const std::pair<int, std::string> cases[] = {{800, "3"}, {1999, "3"}, {2000, "4"}, {6300, "12"}};
    for (const auto& [amount, gems] : cases) {
        requests->OpenPopup({PopupId::TimedOffer, bag, amount});
        Tick();
        ASSERT_TRUE(offer->IsOpen());
        EXPECT_EQ(Label(offer->txtGem), gems) << amount;
        EXPECT_FALSE(Shown(offer->buttonFreeVehicle)) << "money is never free";
        // Ends the case without a purchase. The totals checked at the end, 2 gems and 800 money,
        // hold only if none of these cases charged or paid anything.
        offer->HideEndTask();
    }
    // Five gems cover the minimum price of 3 and leave 2.
    wallet->ChangeGem(5, false);
    requests->OpenPopup({PopupId::TimedOffer, bag, 800});
    Tick();
    EXPECT_EQ(Label(offer->txtCountMoney), "800");
    ASSERT_TRUE(engine::UiDriver::Click(*world, offer->buttonGemVehicle));
    EXPECT_EQ(wallet->GetGem(), 2);
    // Checked before any tick: the stored sum must be right at the click, while the wallet's own
    // total is only checked after two seconds of frames.
    EXPECT_EQ(world->store().GetInt(StoreKey::SavedMoney), 800) << "saved before the icons land";
    Tick(120);
    EXPECT_EQ(wallet->GetMoney(), 800);
}

}  // namespace
