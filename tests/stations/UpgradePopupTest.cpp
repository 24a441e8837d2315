// The variant popup after a paid slot: filled from the level table and the
// station's numbers, worked only through its buttons.
#include <cstdlib>

#include "UpgradeTestEnv.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDriver.h"
#include "foundation/UiRequests.h"
#include "support/TestFiles.h"
#include "ui/PopUpUpgradeLocation.h"
#include "ui/UIController.h"
#include "ui/UiGameComponents.h"

namespace {

// Clicks through the upgrade popup as a player would and checks what each choice does to the
// station, the gems and the map's funding. The fixture puts the popup prefab under a canvas, links
// it to a HUD controller and builds the station at level 0 with 10 gems in the wallet. Each test
// then calls PaySlot, which leaves the popup open, and works it with Press. Results are read from
// the popup's texts, from which objects are shown, and from the station control.
std::string ShippedUi() {
    return testfiles::ShippedAssets() + "/ui";
}

class Popup : public upgradetest::Env {
  protected:
    void SetUp() override {
        engine::RegisterUiComponents();
        RegisterUiGameComponents();
        Env::SetUp();
        engine::Object* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        world->loader().AddPrefabFolder("ui/", ShippedUi());
        engine::Object* o = world->Instantiate("ui/PopUpUpgradeLocation", &canvas->transform);
        ASSERT_TRUE(o);
        popup = o->GetComponent<PopUpUpgradeLocation>();
        ASSERT_TRUE(popup);
        // The slot asks for the popup through the board; the HUD, holding the popup, answers.
        world->CreateObject("UiRequests")->AddComponent<UiRequests>();
        engine::Object* hud = world->CreateObject("Hud");
        // The controller is added while its object is inactive and gets its popup before the
        // object goes active, so the reference is already set when activation runs.
        hud->SetActive(false);
        ui = hud->AddComponent<UIController>();
        ui->popups.popUpUpgradeLocation = popup;
        hud->SetActive(true);
        control->ApplyLevel();  // built: level 0, 3 s per dish, capacity 2
        resources->Gem = 10;
    }
    // The slot of level 1 is paid: the popup opens.
    void PaySlot() {
        // Calls the control directly, so no walking and no money are involved; the 30 frames give
        // the request half a second to reach the popup.
        control->UpdateLocation();
        Tick(30);
        ASSERT_TRUE(popup->IsOpen());
    }
    // Two frames pass after the click so its effects are in place before the caller looks. The
    // EXPECT records the reason for a failed click, but only the returned value lets the caller
    // stop its test with ASSERT_TRUE.
    bool Press(const std::string& name) {
        std::string why;
        const bool ok = engine::UiDriver::Click(*world, "Canvas/PopupUpgradeLocation/Panel/" + name, &why);
        Tick(2);
        EXPECT_TRUE(ok) << name << ": " << why;
        return ok;
    }
    std::string Read(const std::string& name) {
        return engine::UiDriver::ReadText(*world, "Canvas/PopupUpgradeLocation/Panel/" + name);
    }
    // Counts an object as hidden when any parent is inactive, too. The path must exist, because
    // the result of Find is used without a check.
    bool Shown(const char* path) { return world->Find(path)->activeInHierarchy(); }

    PopUpUpgradeLocation* popup = nullptr;
    UIController* ui = nullptr;
};

TEST_F(Popup, ShowsTheGainOfEachVariantOverTheStationsCurrentNumbers) {
    PaySlot();
    EXPECT_EQ(Read("CardFirst/Line0"), "Time: +33%");  // 3 s -> 2 s
    EXPECT_EQ(Read("CardFirst/Line1"), "Capacity: +3");
    EXPECT_EQ(Read("CardSecond/Line0"), "Time: +33%");
    // The gain is the saved share of the current time with the fraction cut off: (3 - 1) / 3 is
    // 66.67%, shown as 66 and not 67.
    EXPECT_EQ(Read("CardSpecial/Line0"), "Time: +66%");  // 3 s -> 1 s
    EXPECT_EQ(Read("CardSpecial/Line1"), "Capacity: +5");
    EXPECT_EQ(Read("SpecialGem/Price"), "30");
    EXPECT_EQ(popup->imageOfBtnGem->sprite, "gem_button_off");  // 10 gems
    EXPECT_TRUE(Shown("Canvas/PopupUpgradeLocation/Panel/CardFirst/Icon"));
    EXPECT_EQ(popup->icon[0]->sprite, "fryer_a");
    EXPECT_FALSE(Shown("Canvas/PopupUpgradeLocation/Panel/CardSpecial/Icon"));  // no icon authored
    EXPECT_TRUE(Shown("Canvas/PopupUpgradeLocation/Panel/CardFirst/Highlight"));
    EXPECT_FALSE(Shown("Canvas/PopupUpgradeLocation/Panel/CardSpecial/Highlight"));
    EXPECT_EQ(control->indexCurrentBuff, 0);  // nothing applied before the choice
}

TEST_F(Popup, APreviewShowsOneModelAndTheSecondVariantButtonAppliesIt) {
    PaySlot();
    ASSERT_TRUE(Press("CardSpecial"));
    EXPECT_TRUE(Shown("Fryer/Visual/Vip1"));
    EXPECT_FALSE(Shown("Fryer/Visual/Lv0"));
    EXPECT_TRUE(Shown("Canvas/PopupUpgradeLocation/Panel/CardSpecial/Highlight"));
    EXPECT_FALSE(Shown("Canvas/PopupUpgradeLocation/Panel/CardFirst/Highlight"));
    ASSERT_TRUE(Press("CardSecond"));
    // A new preview replaces the previous one, so the special model must be gone before the
    // ordinary one counts as shown.
    EXPECT_FALSE(Shown("Fryer/Visual/Vip1"));
    EXPECT_TRUE(Shown("Fryer/Visual/Lv1"));

    // Read after the previews and right before the choice, so the difference of 3 comes from the
    // choice alone.
    const int funding = map->funding.currentFundingAmount;
    ASSERT_TRUE(Press("ChooseSecond"));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(control->indexCurrentBuff, 1);
    // Variants count from zero: first 0, second 1, special 2.
    EXPECT_EQ(control->variantChosen, 1);
    EXPECT_EQ(map->funding.currentFundingAmount, funding + 3);
    EXPECT_EQ(Find<engine::MeshRenderer>("Fryer/Visual/Lv1")->color, engine::Color(0, 0, 1, 1));
}

TEST_F(Popup, TheSpecialVariantForGemsNeedsEnoughGems) {
    PaySlot();
    ASSERT_TRUE(Press("SpecialGem"));
    EXPECT_TRUE(popup->IsOpen());  // 10 gems of 30: nothing happens
    EXPECT_EQ(control->indexCurrentBuff, 0);
    // The refused press left the popup open, so the same popup can be tried again; 50 - 30 leaves
    // 20 gems.
    resources->Gem = 50;
    const int funding = map->funding.currentFundingAmount;
    ASSERT_TRUE(Press("SpecialGem"));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(resources->Gem, 20);
    EXPECT_EQ(control->indexCurrentBuff, 1);
    EXPECT_EQ(control->variantChosen, 2);
    // The special variant earns the 7 that the environment sets as nonFreeVariantFundingLevel,
    // against 3 for the second variant.
    EXPECT_EQ(map->funding.currentFundingAmount, funding + 7);
}

TEST_F(Popup, TheSpecialVariantForAnAdvertAndClosingWithoutAChoice) {
    PaySlot();
    ads->watch = false;
    ASSERT_TRUE(Press("SpecialAds"));
    EXPECT_TRUE(popup->IsOpen());  // not watched to the end
    ads->watch = true;
    ASSERT_TRUE(Press("SpecialAds"));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(control->variantChosen, 2);

    // A second round on the same popup object shows that it can open again after a choice.
    control->UpdateLocation();  // level 2 paid
    Tick(30);
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_TRUE(Press("Close"));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(control->indexCurrentBuff, 2);  // the paid level still came, in the first variant
    EXPECT_EQ(control->variantChosen, 0);
}

}  // namespace
