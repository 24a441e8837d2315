// The HUD built from its layout: counters, feature buttons from the stored
// funding levels and the features that are built, popups opened and closed by
// pressing their buttons, Back.
#include "UiTestEnv.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "foundation/StoreKey.h"
#include "ui/PopupMap.h"
#include "ui/UIController.h"

namespace {

using engine::UiDriver;

class Hud : public uitest::Env {
  protected:
    UIController* Build() {
        NewWorld(uitest::Assets());
        engine::Object* root = world->CreateObject("HUD");
        UIController* ui = BuildHud(*world, &root->transform);
        engine::UiSystem::Of(*world).SetScreenSize({540, 960});
        Tick(3);  // wake, start, and let the button columns freeze
        return ui;
    }
    void SetFundingLevel(int map, int level) { store->SetInt(StoreKey::CurrentFundingLevelMap(map), level); }
    bool Shown(const char* path) const {
        engine::Object* o = world->Find(path);
        return o && o->activeInHierarchy();
    }
    // A built feature's popup joining the HUD's stack, closed.
    BLBasePopUp* AddPopup(UIController& ui, const char* name, bool fullScreen) {
        engine::Object* o = world->CreateObject(name);
        o->transform.SetParent(ui.popups.ingamePopUpParent, false);
        o->SetActive(false);
        auto* popup = o->AddComponent<BLBasePopUp>();
        popup->fullScreen = fullScreen;
        return popup;
    }
    static constexpr const char* kRoot = "HUD/HudCanvas/";
    std::string P(const std::string& rest) const { return kRoot + rest; }
};

TEST_F(Hud, TheLayoutWiresEveryCounterAndPopup) {
    UIController* ui = Build();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(world->context().Get<UIController>(), ui);
    EXPECT_NE(ui->topBar.fxNumberMoney, nullptr);
    EXPECT_NE(ui->topBar.fxNumberGem, nullptr);
    EXPECT_NE(ui->topBar.fxNumberToken, nullptr);
    EXPECT_NE(ui->topBar.fundingText, nullptr);
    EXPECT_NE(ui->myCanvas, nullptr);
    EXPECT_NE(ui->popups.popupShipper, nullptr);
    EXPECT_NE(ui->popups.popupGetItem, nullptr);
    EXPECT_NE(ui->popups.ingamePopUpParent, nullptr);
    EXPECT_NE(ui->topBar.barParent, nullptr);
}

TEST_F(Hud, CountersShowTheShortNumberTexts) {
    UIController* ui = Build();
    ui->topBar.ChangeTextMoney(1250);
    ui->topBar.ChangeTextGem(45);
    ui->topBar.fxNumberToken->SetValueFx(0, 2500000, 0.5);
    Tick(40);
    EXPECT_EQ(UiDriver::ReadText(*world, P("TopBar/Money/Value")), "1.3K");
    EXPECT_EQ(UiDriver::ReadText(*world, P("TopBar/Gem/Value")), "45");
    EXPECT_EQ(UiDriver::ReadText(*world, P("TopBar/Token/Value")), "2.5M");
}

TEST_F(Hud, FeatureButtonsFollowTheStoredFundingLevelOfMapZeroAndShowOnlyBuiltFeatures) {
    // Every feature is built. The settings open from the start, the skill tree at level 1 of
    // map 0 (and the left column with it), the shop and the daily tasks at 3 (and the right
    // column with them), the lucky wheel and the skins at 4, the world map at 9.
    struct Row {
        int level;
        bool setting, tree, daily, shop, wheel, skin, map, left, right;
    };
    const Row rows[] = {
        {0, true, false, false, false, false, false, false, false, false},
        {1, true, true, false, false, false, false, false, true, false},
        {3, true, true, true, true, false, false, false, true, true},
        {4, true, true, true, true, true, true, false, true, true},
        {8, true, true, true, true, true, true, false, true, true},
        {9, true, true, true, true, true, true, true, true, true},
    };
    UIController* ui = Build();
    for (const Row& r : rows) {
        SetFundingLevel(0, r.level);
        SetFundingLevel(1, 99);  // another map's level opens nothing
        ui->ReloadButton();
        Tick(3);
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(ui->featureButtons.buttonSetting->activeSelf(), r.setting);
        EXPECT_EQ(ui->featureButtons.buttonSkillTree->activeSelf(), r.tree);
        EXPECT_EQ(ui->featureButtons.buttonDailyTask->activeSelf(), r.daily);
        EXPECT_EQ(ui->featureButtons.buttonShop->activeSelf(), r.shop);
        EXPECT_EQ(ui->featureButtons.buttonLuckyWheel->activeSelf(), r.wheel);
        EXPECT_EQ(ui->featureButtons.buttonSkin->activeSelf(), r.skin);
        EXPECT_EQ(ui->featureButtons.buttonMap->activeSelf(), r.map);
        EXPECT_EQ(ui->featureButtons.layoutLeftFunction->gameObject()->activeSelf(), r.left);
        EXPECT_EQ(ui->featureButtons.layoutRightFunction->gameObject()->activeSelf(), r.right);
    }
}

TEST_F(Hud, AShownColumnLaysItsButtonsOutThenFreezes) {
    SetFundingLevel(0, 9);
    UIController* ui = Build();
    ui->popups.popupSkillTree = AddPopup(*ui, "PopupSkillTree", false);
    ui->ReloadButton();
    Tick(3);
    EXPECT_TRUE(ui->featureButtons.layoutLeftFunction->IsFrozen());
    // Frozen, the buttons keep their places: they do not all sit at the top.
    const auto* a = engine::RectOf(ui->featureButtons.buttonMap);
    const auto* b = engine::RectOf(ui->featureButtons.buttonSkillTree);
    EXPECT_GT(a->screenRect().y + 1, 0);
    EXPECT_GT(std::abs(b->screenRect().y - a->screenRect().y), a->screenRect().height * 0.5f);
}

TEST_F(Hud, PressingAFeatureButtonOpensItsPopupAndItsCloseButtonClosesIt) {
    SetFundingLevel(0, 9);
    UIController* ui = Build();
    ASSERT_NE(ui->popups.popupMap, nullptr);
    const std::string map = ui->popups.popupMap->transform().Path();
    std::string why;
    ASSERT_TRUE(UiDriver::Click(*world, P("LeftFunctions/ButtonMap"), &why)) << why;
    Tick(20);
    EXPECT_TRUE(Shown(map.c_str()));
    // The popup covers the HUD: its buttons cannot be pressed through it.
    EXPECT_FALSE(UiDriver::Click(*world, P("LeftFunctions/ButtonMap"), &why));
    ASSERT_TRUE(UiDriver::Click(*world, map + "/Panel/Close", &why)) << why;
    EXPECT_FALSE(Shown(map.c_str()));
    EXPECT_TRUE(UiDriver::Click(*world, P("LeftFunctions/ButtonMap"), &why)) << why;
}

TEST_F(Hud, AFeatureButtonAppearsOnceItsPopupIsBuiltAndOpensIt) {
    SetFundingLevel(0, 9);
    UIController* ui = Build();
    // Every feature's popup is built by now: take one away to see its button go, then give it
    // a bare popup (the real one needs the skin manager this HUD has none of).
    ASSERT_NE(ui->popups.popupSkin, nullptr);
    ui->popups.popupSkin = nullptr;
    ui->ReloadButton();
    Tick(3);
    ASSERT_FALSE(ui->featureButtons.buttonSkin->activeSelf()) << "no skins popup";
    BLBasePopUp* skins = AddPopup(*ui, "BareSkinPopup", false);
    ui->popups.popupSkin = skins;
    ui->ReloadButton();
    Tick(3);
    EXPECT_TRUE(ui->featureButtons.buttonSkin->activeSelf());
    std::string why;
    ASSERT_TRUE(UiDriver::Click(*world, P("LeftFunctions/ButtonSkin"), &why)) << why;
    EXPECT_TRUE(skins->IsOpen());
    // Built but gated: below its funding level the button stays hidden.
    BLBasePopUp* wheel = AddPopup(*ui, "PopupLuckyWheel", false);
    ui->popups.popupLuckyWheel = wheel;
    SetFundingLevel(0, 0);
    ui->ReloadButton();
    EXPECT_FALSE(ui->featureButtons.buttonLuckyWheel->activeSelf());
    SetFundingLevel(0, 9);
    ui->ReloadButton();
    EXPECT_TRUE(ui->featureButtons.buttonLuckyWheel->activeSelf());
    EXPECT_TRUE(ui->featureButtons.layoutRightFunction->gameObject()->activeSelf());
}

TEST_F(Hud, BackClosesTheTopPopupOnlyAndIsLeftForTheAppWhenNoneIsOpen) {
    UIController* ui = Build();
    ui->popups.popupMap->Show();
    ui->popups.popupShop->Show();
    Tick(20);
    EXPECT_EQ(ui->popups.TopPopup(), static_cast<BLBasePopUp*>(ui->popups.popupShop));

    world->input().backPressed = true;
    Tick();
    EXPECT_FALSE(ui->popups.popupShop->IsOpen());
    EXPECT_TRUE(ui->popups.popupMap->IsOpen());
    EXPECT_FALSE(world->input().backPressed);

    world->input().backPressed = true;
    Tick();
    EXPECT_FALSE(ui->popups.popupMap->IsOpen());

    world->input().backPressed = true;
    Tick();
    EXPECT_TRUE(world->input().backPressed);  // nothing to close: not taken
}

TEST_F(Hud, AReopenedPopupComesOnTopOfTheStack) {
    UIController* ui = Build();
    ui->popups.popupShop->Show();
    ui->popups.popupMap->Show();
    ui->popups.popupShop->HideEndTask();
    ui->popups.popupShop->Show();
    EXPECT_EQ(ui->popups.TopPopup(), static_cast<BLBasePopUp*>(ui->popups.popupShop));
}

TEST_F(Hud, LoadingAMapClosesEveryInGamePopup) {
    UIController* ui = Build();
    BLBasePopUp* cover = AddPopup(*ui, "FullScreenPopup", true);
    ui->popups.popupShop->Show();
    cover->Show();
    Tick(2);
    EXPECT_TRUE(ui->safeAreaBottomFill->activeSelf());  // the cover takes the whole screen
    ui->TurnOffIngamePopUp();
    EXPECT_FALSE(ui->popups.popupShop->IsOpen());
    EXPECT_FALSE(cover->IsOpen());
    EXPECT_FALSE(ui->safeAreaBottomFill->activeSelf());
    EXPECT_EQ(ui->popups.TopPopup(), nullptr);
}

TEST_F(Hud, TheShipperPopupTakesTheOrdersRewardAndClearsItsClaim) {
    UIController* ui = Build();
    ui->popups.popupShipper->MoneyClaimable = true;
    ui->popups.InitShipperPopUp(640);
    EXPECT_EQ(ui->popups.popupShipper->AmountToClaim, 640);
    EXPECT_FALSE(ui->popups.popupShipper->MoneyClaimable);
}

TEST_F(Hud, TextsAreReadableOnAPortraitPhoneWindow) {
    Build();
    engine::UiSystem& ui = engine::UiSystem::Of(*world);
    ui.UpdateLayout();
    // 540 px wide: the 1080-unit layout is drawn at half size; body text of 40
    // units or more is then at least 20 px.
    for (const char* path : {"TopBar/Money/Value", "FundingBar/Text", "LeftFunctions/ButtonShop/Label"}) {
        engine::Text* t = UiDriver::FindText(*world, P(path));
        ASSERT_NE(t, nullptr) << path;
        EXPECT_GE(t->fontSize, 40) << path;
    }
    EXPECT_NEAR(world->context().Get<UIController>()->myCanvas->scale(), 0.5f, 0.01f);
}

TEST_F(Hud, WithoutALayoutABareHudStillTakesEveryCall) {
    NewWorld(uitest::Fixtures());
    UIController* ui = BuildHud(*world, nullptr);
    Tick(2);
    ASSERT_NE(ui, nullptr);
    ui->topBar.ChangeTextMoney(5);
    ui->ReloadButton();
    ui->TurnOffIngamePopUp();
    EXPECT_FALSE(ui->popups.CloseTopPopup());
}

}  // namespace
