// Opening a popup: the out-back pop on real time, the sound once, the reward reveal.
#include "UiTestEnv.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/UiDriver.h"
#include "player/PlayerStatManager.h"
#include "ui/BLSoundManager.h"
#include "ui/PopUpPlayerStat.h"
#include "ui/UIController.h"

namespace {

// The HUD is built by BuildHud in a new world, and the tests call Show and HideEndTask straight on
// the popups it holds. Scale, rows and sounds change over frames, so a test shows or hides, ticks,
// then reads the popup's panel or the backend's start counts.
class Popup : public uitest::Env {
  protected:
    UIController* Build() {
        NewWorld(uitest::Assets());
        engine::Object* root = world->CreateObject("HUD");
        UIController* ui = BuildHud(*world, &root->transform);
        Tick(3);
        return ui;
    }
};

TEST_F(Popup, TheOpenAnimationOvershootsThenEndsAtScaleOneWhileTheGameIsPaused) {
    UIController* ui = Build();
    BLBasePopUp* popup = ui->popups.popupShop;
    // At timeScale 0 scaled time stands still, so a pop driven by it would stay at its first scale
    // and fail the checks below.
    world->time().timeScale = 0;  // an advert is on screen
    popup->Show();
    EXPECT_FLOAT_EQ(popup->popupPanel->transform.localScale().x, 0.5f);
    float peak = 0;
    // The peak is sampled after each of the 30 ticks because the overshoot is gone by the end,
    // where the scale reads 1 again.
    for (int i = 0; i < 30; ++i) {
        Tick();
        peak = std::max(peak, popup->popupPanel->transform.localScale().x);
    }
    // Worked out for a pop from 0.5 to 1: this overshoot peaks about 21% past the end, at a scale
    // near 1.11, while the common 1.70158 gives 10% and stops near 1.05.
    EXPECT_GT(peak, 1.05f);  // out-back with overshoot 2.70158 swings well past 1
    EXPECT_FLOAT_EQ(popup->popupPanel->transform.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup->popupPanel->transform.localScale().y, 1.0f);
}

TEST_F(Popup, ClosingResetsThePanelAndAHalfFinishedPopStopsGrowingIt) {
    UIController* ui = Build();
    BLBasePopUp* popup = ui->popups.popupShop;
    popup->Show();
    Tick(5);
    popup->HideEndTask();
    // These ticks give an animation left over from Show the time to move the panel off 0.5 again.
    Tick(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FLOAT_EQ(popup->popupPanel->transform.localScale().x, 0.5f);
}

TEST_F(Popup, OpeningAnOpenPopupDoesNotReplayTheSoundOrTheAnimation) {
    UIController* ui = Build();
    auto backend = std::make_shared<engine::NullAudioBackend>(world->time());
    world->SetAudio(backend);
    backend->RegisterClip(engine::AudioClip::Silence("whoosh", 0.05f));
    BLBasePopUp* popup = ui->popups.popupShop;
    popup->Show();
    Tick(30);
    EXPECT_EQ(backend->StartedCount("whoosh"), 1);
    popup->Show();
    Tick();
    EXPECT_EQ(backend->StartedCount("whoosh"), 1);
    // One tick after a restarted pop the scale would be back near 0.5, so a 1 here shows that the
    // second Show left the panel alone.
    EXPECT_FLOAT_EQ(popup->popupPanel->transform.localScale().x, 1.0f);
    popup->HideEndTask();
    popup->Show();
    Tick();
    EXPECT_EQ(backend->StartedCount("whoosh"), 2);
}

TEST_F(Popup, TheRewardRevealRollsOutOneRowPerRewardThenItsContinueButtonClosesIt) {
    UIController* ui = Build();
    PopupRewardReveal* reveal = ui->popups.popupGetItem;
    // The first and last entries share the leading 0 yet get a row each, reading 250 and 40: equal
    // kinds are not summed.
    reveal->Show({{0, 250, 0}, {1, 5, 0}, {2, 3, 0}, {0, 40, 0}});
    Tick(2);
    EXPECT_FALSE(reveal->btnContinue->activeSelf());
    Tick(90);
    ASSERT_EQ(reveal->items.size(), 4u);
    EXPECT_EQ(reveal->items[0]->quantityText->text, "250");
    EXPECT_EQ(reveal->items[3]->quantityText->text, "40");
    ASSERT_TRUE(reveal->btnContinue->activeSelf());
    std::string why;
    ASSERT_TRUE(engine::UiDriver::Click(*world, reveal->btnContinue, &why)) << why;
    EXPECT_FALSE(reveal->gameObject()->activeSelf());

    // Shown again with fewer rewards, rows are reused and the rest stay hidden.
    reveal->Show({{1, 7, 0}});
    Tick(60);
    // The row list does not shrink, so activeSelf and not the size of items tells which rows are
    // in use.
    EXPECT_EQ(reveal->items.size(), 4u);
    EXPECT_TRUE(reveal->items[0]->gameObject()->activeSelf());
    EXPECT_FALSE(reveal->items[1]->gameObject()->activeSelf());
    EXPECT_EQ(reveal->items[0]->quantityText->text, "7");
}

TEST_F(Popup, BackDoesNotCloseThePopupUnderARewardReveal) {
    UIController* ui = Build();
    ui->popups.popupShop->Show();
    ui->popups.popupGetItem->Show({{0, 10, 0}});
    world->input().backPressed = true;
    Tick();
    EXPECT_TRUE(ui->popups.popupShop->IsOpen());
}

TEST_F(Popup, PlayerStatsListEveryBonus) {
    UIController* ui = Build();
    engine::Object* o = world->CreateObject("Stats");
    auto* stats = o->AddComponent<PlayerStatManager>();
    Tick();
    stats->baseCapacity = 5;
    stats->TreeCapacityBuff = 2;
    stats->TreeSpeedBuff = 12.5f;
    stats->TreeTipsBuff = 10;
    ui->popups.popUpPlayerStat->Show();
    // The two buffs the test did not set are read from the component, so their starting values may
    // change without breaking the sum.
    EXPECT_EQ(ui->popups.popUpPlayerStat->CarryStat->text,
              std::to_string(5 + stats->buffCapacityGlobal + stats->SkinCapacityBuff + 2));
    EXPECT_EQ(ui->popups.popUpPlayerStat->TipsStat->text, "+10%");
    // A fraction is kept when there is one, and zero still carries its plus sign.
    EXPECT_EQ(PopUpPlayerStat::Percent(12.5), "+12.5%");
    EXPECT_EQ(PopUpPlayerStat::Percent(0), "+0%");
}

}  // namespace
