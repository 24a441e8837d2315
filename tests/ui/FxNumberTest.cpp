// The counting label: exact arrival, short number texts, and a raw set that wins over a running count.
#include "UiTestEnv.h"
#include "engine/ui/Text.h"
#include "ui/FxNumber.h"

namespace {

// The label and its counter share one object in a world built anew for each test, and the closing
// Tick gives both a frame before a test sets a value.
class FxNumberTest : public uitest::Env {
  protected:
    void SetUp() override {
        uitest::Env::SetUp();
        NewWorld(uitest::Assets());
        engine::Object* o = world->CreateObject("Label");
        label = o->AddComponent<engine::Text>();
        fx = o->AddComponent<FxNumber>();
        Tick();
    }
    engine::Text* label = nullptr;
    FxNumber* fx = nullptr;
};

TEST_F(FxNumberTest, CountsUpToTheExactValueInTheGivenTime) {
    fx->SetValueFx(0, 1000, 0.5);
    EXPECT_EQ(label->text, "0");
    // A frame lasts a sixtieth of a second, so the half second takes 30 frames: 15 stop midway,
    // and the next 16 pass the end by one.
    Tick(15);
    EXPECT_GT(fx->Value, 0);
    EXPECT_LT(fx->Value, 1000);
    Tick(16);
    EXPECT_EQ(fx->Value, 1000);
    EXPECT_FALSE(fx->IsCounting());
    EXPECT_EQ(label->text, "1K");
}

TEST_F(FxNumberTest, CountsDownAndStopsExactlyAtTheTargetWhenAFrameOversteps) {
    fx->SetValueFx(100, 40, 0.07);  // about 14.3 per frame: the last frame passes 40
    // Four frames bring the count to about 42.9 and a fifth would land near 28.6, so the value is
    // 40 only if that step is cut short. The remaining frames show that it stays there.
    Tick(10);
    EXPECT_EQ(fx->Value, 40);
    EXPECT_EQ(label->text, "40");
}

TEST_F(FxNumberTest, ATimeOfZeroShowsTheStartAndNeverMoves) {
    fx->SetValueFx(250, 900, 0);
    Tick(30);
    EXPECT_EQ(fx->Value, 250);
    EXPECT_EQ(label->text, "250");
}

TEST_F(FxNumberTest, CountsOnRealTimeWhileTheGameIsPaused) {
    world->time().timeScale = 0;
    fx->SetValueFx(0, 2000000, 0.25);
    // The quarter second takes 15 frames of unscaled time; on scaled time the count would still be
    // at 0.
    Tick(20);
    EXPECT_EQ(label->text, "2M");
}

TEST_F(FxNumberTest, ShowsTheShortNumberTexts) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c : {Case{999, "999"}, Case{1250, "1.3K"}, Case{12345, "12.3K"}, Case{2500000, "2.5M"},
                          Case{2000000000, "2B"}}) {
        fx->SetRaw(c.value);
        EXPECT_EQ(label->text, c.text) << c.value;
    }
}

TEST_F(FxNumberTest, ARawSetStopsARunningCountSoItCannotOverwriteTheTrueValue) {
    fx->SetValueFx(0, 5000, 1);
    Tick(10);
    fx->SetRaw(120);
    // The dropped count needed 60 frames, so by now it would have reached its own end and written
    // 5K.
    Tick(90);
    EXPECT_EQ(label->text, "120");
}

}  // namespace
