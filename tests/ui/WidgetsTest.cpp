// The small widgets: the button bounce, the progress bar, the dot bar, the scroll grid.
#include "UiTestEnv.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "ui/BLButton.h"
#include "ui/DotBarProgress.h"
#include "ui/FillBarWithTextIncrement.h"
#include "ui/SmallWidgets.h"

namespace {

// Exercises each small widget alone under a bare canvas, without the HUD. Tests set a widget's
// fields by hand, tick at 1/60 s and compare scales, widths, labels or positions with worked
// values. The Bar fixture adds a fill bar with a known full width on top of the same canvas.
class Widgets : public uitest::Env {
  protected:
    void SetUp() override {
        uitest::Env::SetUp();
        NewWorld(uitest::Assets());
        canvas = world->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::Object* canvas = nullptr;
};

TEST_F(Widgets, AButtonGrowsShrinksAndRestsAfterAClickEvenWhilePaused) {
    engine::Object* o = world->CreateObject("Button", &canvas->transform);
    o->AddComponent<engine::Image>();
    auto* b = o->AddComponent<BLButton>();
    int clicks = 0;
    b->onClick.AddListener([&clicks] { ++clicks; });
    Tick();
    // With game time stopped, the bounce can only finish if it runs on unscaled time. Buttons in
    // menus that pause the game depend on this.
    world->time().timeScale = 0;
    ASSERT_TRUE(engine::UiDriver::Click(*world, o));
    EXPECT_EQ(clicks, 1);
    // The starting values lie outside the scales the bounce reaches, so the first frame replaces
    // both.
    float peak = 0, low = 2;
    for (int i = 0; i < 40; ++i) {
        Tick();
        peak = std::max(peak, o->transform.localScale().x);
        low = std::min(low, o->transform.localScale().x);
    }
    // The tolerance is there because the scale is sampled once a frame and may miss the exact top.
    EXPECT_NEAR(peak, 1.15f, 0.02f);
    EXPECT_LT(low, 0.99f);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 1.0f);
}

TEST_F(Widgets, ALargeButtonSettlesBackToItsOwnSize) {
    engine::Object* o = world->CreateObject("Button", &canvas->transform);
    // Set before the button is added, so 2 is the size it has to come back to. A bounce that ended
    // at a fixed scale of 1 would shrink it.
    o->transform.SetLocalScale({2, 2, 2});
    o->AddComponent<engine::Image>();
    o->AddComponent<BLButton>();
    Tick();
    ASSERT_TRUE(engine::UiDriver::Click(*world, o));
    Tick(60);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 2.0f);
    EXPECT_FALSE(engine::Tween::IsTweening(&o->transform));
}

class Bar : public Widgets {
  protected:
    void SetUp() override {
        Widgets::SetUp();
        engine::Object* o = world->CreateObject("Bar", &canvas->transform);
        bar = o->AddComponent<FillBarWithTextIncrement>();
        engine::Object* fill = world->CreateObject("Fill", &o->transform);
        bar->fillBarImage = fill->AddComponent<engine::RectTransform>();
        bar->normText = world->CreateObject("Text", &o->transform)->AddComponent<engine::Text>();
        // The width of a full bar. The widths expected below are value / maximum * 600.
        bar->totalSizeX = 600;
        Tick();
    }
    float Width() const { return bar->fillBarImage->sizeDelta.x; }
    FillBarWithTextIncrement* bar = nullptr;
};

TEST_F(Bar, AnimatesToTheTargetAndRunsItsCallbackOnce) {
    int arrived = 0;
    bar->SetFX(0, 1500, 3000, 0.5f, [&arrived] { ++arrived; });
    // Read before any tick: SetFX has to write the starting label itself, or the bar would show
    // old text for a frame.
    EXPECT_EQ(bar->normText->text, "0/3K");
    // One second is twice the animation's length, so a callback that repeated after arrival would
    // be counted. The fill ends at 1500 / 3000 of 600, which is 300.
    Tick(60);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(bar->GetCurrentValue(), 1500);
    EXPECT_EQ(bar->normText->text, "1.5K/3K");
    EXPECT_FLOAT_EQ(Width(), 300);
}

// A count begun without a callback replaces one that had one: the old
// callback must not fire when the new count arrives.
TEST_F(Bar, ALaterCountWithoutACallbackDropsTheEarlierOne) {
    int arrived = 0;
    bar->SetFX(0, 100, 200, 0.5f, [&arrived] { ++arrived; });
    // Five frames are about 0.08 s of the 0.5 s count, so it is still running when the next one
    // replaces it.
    Tick(5);
    bar->SetFX(50, 80, 200, 0.2f);
    Tick(60);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(bar->GetCurrentValue(), 80);
}

TEST_F(Bar, AValuePastTheMaximumDrawsAFullBarAndTheTrueLabel) {
    // 180 / 120 would draw 900 wide. The width is held at 600 while the label keeps the real
    // numbers.
    bar->SetFX(0, 180, 120, 0.1f);
    Tick(20);
    EXPECT_FLOAT_EQ(Width(), 600);
    EXPECT_EQ(bar->normText->text, "180/120");
}

TEST_F(Bar, AnAnimationOfZeroTimeShowsItsStartAndNeverCallsBack) {
    int arrived = 0;
    // With a duration of 0 the bar stays at the start value, 40 of 100 or 240 wide, and never
    // moves to 90. A caller that relies on the callback must pass a duration above zero.
    bar->SetFX(40, 90, 100, 0, [&arrived] { ++arrived; });
    Tick(30);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(bar->normText->text, "40/100");
    EXPECT_FLOAT_EQ(Width(), 240);
}

TEST_F(Bar, ARawSetShowsPlainIntegers) {
    bar->SetRaw(1250, 4000);
    // SetRaw doesn't shorten thousands, unlike SetFX, which writes 3000 as "3K".
    EXPECT_EQ(bar->normText->text, "1250/4000");
    EXPECT_FLOAT_EQ(Width(), 600 * 1250.0f / 4000);
}

TEST_F(Widgets, DotsLightUpToTheProgressWithTheirEndPictures) {
    auto* dots = world->CreateObject("Dots", &canvas->transform)->AddComponent<DotBarProgress>();
    for (int i = 0; i < 4; ++i)
        dots->allDots.push_back(world->CreateObject("D", &canvas->transform)->AddComponent<engine::Image>());
    // The first and last dots have their own pairs of pictures, and those between share the middle
    // pair.
    dots->indexZeroActive = "z1";
    dots->indexZeroInactive = "z0";
    dots->MiddleActive = "m1";
    dots->MiddleInactive = "m0";
    dots->indexLastActive = "l1";
    dots->indexLastInactive = "l0";
    struct Case {
        int progress;
        const char* sprites[4];
    };
    // Progress counts lit dots from the left: 2 lights dots 0 and 1. A progress of 9 is beyond the
    // four dots and simply lights them all.
    for (const Case& c : {Case{0, {"z0", "m0", "m0", "l0"}}, Case{2, {"z1", "m1", "m0", "l0"}},
                          Case{9, {"z1", "m1", "m1", "l1"}}}) {
        dots->UpdateData(c.progress);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dots->allDots[i]->sprite, c.sprites[i]) << c.progress << " " << i;
    }
}

TEST_F(Widgets, AScrollGridPlacesItemsInColumnsAndSizesItsContent) {
    auto* grid = world->CreateObject("Grid", &canvas->transform)->AddComponent<ScrollViewArranger>();
    grid->floatX = {-200, 0, 200};
    grid->initY = -100;
    grid->deltaRow = 250;
    grid->DeltaHeightOfEachRow = 260;
    Tick();
    // Items fill row by row, with column i % 3 and row i / 3. Item 4 is in column 1 of row 1, at x
    // 0 and y -100 - 250 = -350. Item 6 starts row 2, at y -100 - 2 * 250 = -600.
    const auto places = grid->initScrollViewItem(7);
    ASSERT_EQ(places.size(), 7u);
    EXPECT_EQ(places[4], engine::Vector3(0, -350, 0));
    EXPECT_EQ(places[6], engine::Vector3(-200, -600, 0));
    // The size is read only after a layout pass. Seven items need three rows, and the content
    // height uses 260 a row, not the 250 between items.
    engine::UiSystem::Of(*world).UpdateLayout();
    EXPECT_FLOAT_EQ(engine::RectOf(grid->gameObject())->size().y, 260 * 3);
}

TEST_F(Widgets, APulseStopsAtScaleOneWhenSwitchedOff) {
    engine::Object* o = world->CreateObject("Pulse", &canvas->transform);
    auto* pulse = o->AddComponent<ScaleInOut>();
    pulse->speed = 2;
    Tick(10);
    EXPECT_NE(o->transform.localScale().x, 1.0f);
    // Switching off must bring the scale back to 1, not freeze it at whatever point the pulse had
    // reached.
    pulse->SetStatus(false);
    Tick(10);
    EXPECT_FLOAT_EQ(o->transform.localScale().x, 1.0f);
}

}  // namespace
