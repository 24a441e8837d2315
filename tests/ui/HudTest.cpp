// The HUD built from its layout: counters, feature buttons from the stored
// funding levels, popups opened and closed by pressing their buttons, Back.
#include "UiTestEnv.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "foundation/PopUpShop.h"
#include "progression/PopupMap.h"
#include "foundation/StoreKey.h"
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
    void SetFundingLevel(int map, int level) {
        store->SetInt(StoreKey::CurrentFundingLevelMap(map), level);
    }
    bool Shown(const char* path) const {
        engine::Object* o = world->Find(path);
        return o && o->activeInHierarchy();
    }
    static constexpr const char* kRoot = "HUD/HudCanvas/";
    std::string P(const std::string& rest) const { return kRoot + rest; }
};

TEST_F(Hud, TheLayoutWiresEveryCounterAndPopup) {
    UIController* ui = Build();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(UIController::Instance, ui);
    EXPECT_NE(ui->fxNumberMoney, nullptr);
    EXPECT_NE(ui->fxNumberGem, nullptr);
    EXPECT_NE(ui->fxNumberToken, nullptr);
    EXPECT_NE(ui->fundingText, nullptr);
    EXPECT_NE(ui->myCanvas, nullptr);
    EXPECT_NE(ui->popupShipper, nullptr);
    EXPECT_NE(ui->popupGetItem, nullptr);
    EXPECT_NE(ui->ingamePopUpParent, nullptr);
    EXPECT_NE(ui->topBarParent, nullptr);
}

TEST_F(Hud, CountersShowTheShortNumberTexts) {
    UIController* ui = Build();
    ui->ChangeTextMoney(1250);
    ui->ChangeTextGem(45);
    ui->fxNumberToken->SetValueFx(0, 2500000, 0.5);
    Tick(40);
    EXPECT_EQ(UiDriver::ReadText(*world, P("TopBar/Money/Value")), "1.3K");
    EXPECT_EQ(UiDriver::ReadText(*world, P("TopBar/Gem/Value")), "45");
    EXPECT_EQ(UiDriver::ReadText(*world, P("TopBar/Token/Value")), "2.5M");
}

TEST_F(Hud, FeatureButtonsFollowTheStoredFundingLevelOfMapZero) {
    struct Row {
        int level;
        bool setting, tree, daily, shop, wheel, skin, map, left, right;
    };
    const Row rows[] = {
        {0, true, false, false, false, false, false, false, false, false},
        {1, true, true, false, false, false, false, false, true, false},
        {3, true, true, true, true, false, false, false, true, true},
        {4, true, true, true, true, true, true, false, true, true},
        {8, true, true, true, true, true, true, true, true, true},
    };
    UIController* ui = Build();
    for (const Row& r : rows) {
        SetFundingLevel(0, r.level);
        SetFundingLevel(1, 99);  // another map's level opens nothing
        ui->ReloadButton();
        Tick(3);
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(ui->buttonSetting->activeSelf(), r.setting);
        EXPECT_EQ(ui->buttonSkillTree->activeSelf(), r.tree);
        EXPECT_EQ(ui->buttonDailyTask->activeSelf(), r.daily);
        EXPECT_EQ(ui->buttonShop->activeSelf(), r.shop);
        EXPECT_EQ(ui->buttonLuckyWheel->activeSelf(), r.wheel);
        EXPECT_EQ(ui->buttonSkin->activeSelf(), r.skin);
        EXPECT_EQ(ui->buttonMap->activeSelf(), r.map);
        EXPECT_EQ(ui->layoutLeftFunction->gameObject()->activeSelf(), r.left);
        EXPECT_EQ(ui->layoutRightFunction->gameObject()->activeSelf(), r.right);
    }
}

TEST_F(Hud, AShownColumnLaysItsButtonsOutThenFreezes) {
    SetFundingLevel(0, 8);
    UIController* ui = Build();
    Tick(3);
    EXPECT_TRUE(ui->layoutLeftFunction->IsFrozen());
    // Frozen, the buttons keep their places: they do not all sit at the top.
    const auto* a = engine::RectOf(ui->buttonMap);
    const auto* b = engine::RectOf(ui->buttonSkin);
    EXPECT_GT(a->screenRect().y + 1, 0);
    EXPECT_GT(b->screenRect().y, a->screenRect().y + a->screenRect().height * 0.5f);
}

TEST_F(Hud, PressingAFeatureButtonOpensItsPopupAndItsCloseButtonClosesIt) {
    SetFundingLevel(0, 3);
    Build();
    std::string why;
    ASSERT_TRUE(UiDriver::Click(*world, P("RightFunctions/ButtonDailyTask"), &why)) << why;
    Tick(20);
    EXPECT_TRUE(Shown(P("Popups/PopupDailyTasks").c_str()));
    EXPECT_EQ(UiDriver::ReadText(*world, P("Popups/PopupDailyTasks/Panel/Title")), "Daily Tasks");
    // The popup covers the HUD: its buttons cannot be pressed through it.
    EXPECT_FALSE(UiDriver::Click(*world, P("LeftFunctions/ButtonShop"), &why));
    ASSERT_TRUE(UiDriver::Click(*world, P("Popups/PopupDailyTasks/Panel/Close"), &why)) << why;
    EXPECT_FALSE(Shown(P("Popups/PopupDailyTasks").c_str()));
    EXPECT_TRUE(UiDriver::Click(*world, P("LeftFunctions/ButtonShop"), &why)) << why;
}

TEST_F(Hud, BackClosesTheTopPopupOnlyAndIsLeftForTheAppWhenNoneIsOpen) {
    UIController* ui = Build();
    ui->popupMap->Show();
    ui->popupShop->Show();
    Tick(20);
    EXPECT_EQ(ui->TopPopup(), static_cast<BLBasePopUp*>(ui->popupShop));

    world->input().backPressed = true;
    Tick();
    EXPECT_FALSE(ui->popupShop->IsOpen());
    EXPECT_TRUE(ui->popupMap->IsOpen());
    EXPECT_FALSE(world->input().backPressed);

    world->input().backPressed = true;
    Tick();
    EXPECT_FALSE(ui->popupMap->IsOpen());

    world->input().backPressed = true;
    Tick();
    EXPECT_TRUE(world->input().backPressed);  // nothing to close: not taken
}

TEST_F(Hud, AReopenedPopupComesOnTopOfTheStack) {
    UIController* ui = Build();
    ui->popupShop->Show();
    ui->popupMap->Show();
    ui->popupShop->HideEndTask();
    ui->popupShop->Show();
    EXPECT_EQ(ui->TopPopup(), static_cast<BLBasePopUp*>(ui->popupShop));
}

TEST_F(Hud, LoadingAMapClosesEveryInGamePopup) {
    UIController* ui = Build();
    ui->popupShop->Show();
    ui->popupSetting->Show();
    Tick(2);
    EXPECT_TRUE(ui->safeAreaBottomFill->activeSelf());  // the settings cover the whole screen
    ui->TurnOffIngamePopUp();
    EXPECT_FALSE(ui->popupShop->IsOpen());
    EXPECT_FALSE(ui->popupSetting->IsOpen());
    EXPECT_FALSE(ui->safeAreaBottomFill->activeSelf());
    EXPECT_EQ(ui->TopPopup(), nullptr);
}

TEST_F(Hud, TheShipperPopupTakesTheOrdersRewardAndClearsItsClaim) {
    UIController* ui = Build();
    ui->popupShipper->MoneyClaimable = true;
    ui->InitShipperPopUp(640);
    EXPECT_EQ(ui->popupShipper->amount, 640);
    EXPECT_FALSE(ui->popupShipper->MoneyClaimable);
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
    EXPECT_NEAR(UIController::Instance->myCanvas->scale(), 0.5f, 0.01f);
}

TEST_F(Hud, WithoutALayoutABareHudStillTakesEveryCall) {
    NewWorld(uitest::Fixtures());
    UIController* ui = BuildHud(*world, nullptr);
    Tick(2);
    ASSERT_NE(ui, nullptr);
    ui->ChangeTextMoney(5);
    ui->ReloadButton();
    ui->TurnOffIngamePopUp();
    EXPECT_FALSE(ui->CloseTopPopup());
}

}  // namespace
