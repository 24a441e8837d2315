// The shop popup over the real layout: it draws the day's offers and the packs
// the gems can buy, claims through its buttons, and an offer's advert whose
// popup was closed by Back pays nothing.
#include "../services/ServicesTestEnv.h"
#include "UiTestEnv.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "foundation/StoreKey.h"
#include "ui/PopUpShop.h"
#include "ui/UIController.h"

namespace {

using engine::UiDriver;

// The shop runs on the real HUD with adverts the test answers by hand: AnswerLoad, Reward and Hide
// decide when an advert is ready, pays and ends. Stored progress and gems are written before the
// managers and the HUD start. Claims then go through Press, and their results are read from the
// wallet, the shop's stage and the popup's rows.
class ShopPopup : public uitest::Env {
  protected:
    void Build() {
        NewWorld(uitest::Assets());
        ads = std::make_shared<servicestest::ScriptedAds>();
        world->services().SetAds(ads);
        store->SetInt(StoreKey::CurrentFundingLevelMap(0), 3);  // the shop's gate
        // 25 gems cover the first pack at 20 but not the second, which lets one test see both
        // button colours.
        store->SetInt(StoreKey::SavedGem, 25);
        engine::Object* base = world->CreateObject("Base");
        // Inactive until the components are all added, so none of them runs before the others
        // exist.
        base->SetActive(false);
        base->AddComponent<UiRequests>();
        wallet = base->AddComponent<Wallet>();
        base->AddComponent<AnalyticsManager>();
        base->AddComponent<AdsManager>();
        shop = base->AddComponent<ShopController>();
        base->SetActive(true);
        engine::Object* root = world->CreateObject("HUD");
        ui = BuildHud(*world, &root->transform);
        engine::UiSystem::Of(*world).SetScreenSize({540, 960});
        Tick(3);
        popup = dynamic_cast<PopUpShop*>(ui->popups.popupShop);
        ASSERT_NE(popup, nullptr) << "the layout's shop is the real popup";
    }
    void Press(engine::Object* o) {
        std::string why;
        ASSERT_TRUE(UiDriver::Click(*world, o, &why)) << why;
        // Forty ticks are two thirds of a second, so a caller finds the popup settled instead of
        // in mid-animation.
        Tick(40);  // the pop and the reveal's roll
    }
    // The check comes before gameObject(), so a missing button is passed on as a null object and
    // not dereferenced.
    void Press(engine::Button* b) { Press(b ? b->gameObject() : nullptr); }
    // A claim leaves the reveal on screen; it is dismissed here before the test goes on with the
    // shop.
    void ContinueReveal() {
        ASSERT_NE(ui->popups.popupGetItem, nullptr);
        Press(ui->popups.popupGetItem->btnContinue);
    }

    std::shared_ptr<servicestest::ScriptedAds> ads;
    UIController* ui = nullptr;
    PopUpShop* popup = nullptr;
    Wallet* wallet = nullptr;
    ShopController* shop = nullptr;
};

TEST_F(ShopPopup, ItDrawsTheOffersAndThePacksTheGemsCanBuy) {
    Build();
    ASSERT_TRUE(ui->featureButtons.buttonShop->activeInHierarchy());
    EXPECT_TRUE(ui->featureButtons.noticeShop->activeSelf()) << "the free claim waits";
    Press(ui->featureButtons.buttonShop);
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_EQ(popup->items.size(), 3u);
    ASSERT_EQ(popup->moneyItems.size(), 3u);
    EXPECT_EQ(popup->items[0]->Quantity->text, "x500");
    EXPECT_TRUE(popup->items[0]->freeOption->activeSelf());
    EXPECT_FALSE(popup->items[1]->freeOption->activeSelf());
    EXPECT_TRUE(popup->items[1]->watchAdsOption->activeSelf());
    // Packs shorten their amount, 2000 to x2K, while offers write theirs in full, as the x1000
    // further down shows.
    EXPECT_EQ(popup->moneyItems[0]->quantity->text, "x2K");
    EXPECT_EQ(popup->moneyItems[0]->price->text, "20");
    // Entry 1 of moneyBuyColour marks a pack the gems can buy, entry 0 one they cannot.
    const auto look = [&](size_t row) { return popup->moneyItems[row]->imageBuy->color; };
    EXPECT_EQ(look(0), popup->moneyBuyColour[1]) << "25 gems buy the first pack";
    EXPECT_EQ(look(1), popup->moneyBuyColour[0]);
    // 25 + 30 = 55 gems reach the second pack's price. No tick follows, so the row must recolour
    // during the gem change itself.
    wallet->ChangeGem(30, false);  // while the shop is open
    EXPECT_EQ(look(1), popup->moneyBuyColour[1]);

    const int money = wallet->GetMoney();
    Press(popup->items[0]->buttonClaim);
    // The 500 is in the wallet while the reveal is still open; its continue button pays nothing
    // more.
    EXPECT_EQ(wallet->GetMoney(), money + 500);
    EXPECT_FALSE(ui->featureButtons.noticeShop->activeSelf());
    ContinueReveal();
    EXPECT_TRUE(popup->items[0]->watchAdsOption->activeSelf()) << "the next claims take an advert";
    EXPECT_EQ(popup->items[0]->Quantity->text, "x1000");
}

TEST_F(ShopPopup, AnOffersAdvertStillPlayingWhenBackClosesTheShopPaysNothing) {
    Build();
    Press(ui->featureButtons.buttonShop);
    // The load is answered before the press, so the offer has an advert ready to show.
    ads->AnswerLoad(true);
    Press(popup->items[1]->buttonClaim);
    ASSERT_TRUE(ads->showing);
    world->input().backPressed = true;
    Tick();
    ASSERT_FALSE(popup->IsOpen());
    // The reward arrives after the shop has closed. The gems must stay at 25 and the offer at
    // stage 0, so the player can still claim it.
    ads->Reward();
    ads->Hide();
    EXPECT_EQ(wallet->GetGem(), 25);
    EXPECT_EQ(shop->Stage(1), 0);
    // The advert's end must bring the game back to normal speed even though the popup that started
    // it is gone.
    EXPECT_EQ(world->time().timeScale, 1.0f);

    // Watched with the shop open, the same offer pays.
    Press(ui->featureButtons.buttonShop);
    // The first advert has been used up, so the second claim needs a load of its own.
    ads->AnswerLoad(true);
    Press(popup->items[1]->buttonClaim);
    ads->Reward();
    ads->Hide();
    // 25 + 5 = 30: the offer pays once, for the advert that was watched with the shop open.
    EXPECT_EQ(wallet->GetGem(), 30);
    EXPECT_EQ(shop->Stage(1), 1);
}

}  // namespace
