// Toggles, sliders and scroll views.
#include <cmath>

#include "UiFixture.h"

using namespace uitest;

namespace {
// Builds toggles for the tests below. Their order matters: graphic and group are set after
// AddComponent, so a grouped toggle has to be re-enabled before the group counts it.
class WidgetTest : public UiTest {
  protected:
    Toggle* MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group = nullptr) {
        Object* o = Panel(name, nullptr, {0.5f, 0.5f}, {100, 100}, pos);
        auto* t = o->AddComponent<Toggle>();
        Object* check = Panel("Check", &o->transform, {0.5f, 0.5f}, {60, 60});
        t->graphic = check->GetComponent<Image>();
        t->group = group;
        if (group) {  // joining happens on enable; re-enable to join the group set after adding
            t->SetEnabled(false);
            t->SetEnabled(true);
        }
        return t;
    }
    // Lays the UI out first so the draw list is current, then returns the alpha of the first item
    // drawn for g. The result -1 means nothing was drawn for g, which keeps it apart from 0, a
    // check that is drawn but transparent.
    float DrawnAlpha(const Graphic* g) {
        ui->UpdateLayout();
        for (const UiDrawItem& it : ui->DrawList())
            if (it.graphic == g) return it.color.a;
        return -1;
    }
};
}  // namespace

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckOnlyWhileOn) {
    Toggle* t = MakeToggle("Sound", {0, 0});
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
    EXPECT_EQ(DrawnAlpha(t->graphic), 0.0f);
    EXPECT_TRUE(UiDriver::Click(world, "HUD/Sound/Check")) << "a click on the check mark reaches the toggle";
    EXPECT_TRUE(t->isOn);
    EXPECT_EQ(DrawnAlpha(t->graphic), 1.0f);
    EXPECT_TRUE(UiDriver::Click(world, "HUD/Sound"));
    EXPECT_FALSE(t->isOn);
    // Neither of these two calls may add to heard: the toggle is already off, so SetIsOn(false)
    // changes nothing, and SetIsOnWithoutNotify changes the state silently. That leaves the two
    // clicks, true and then false.
    t->SetIsOn(false);
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}))
        << "only real changes from clicks or SetIsOn are heard";
}

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
    Object* groupObject = Widget("Tabs", nullptr, {0.5f, 0.5f}, {10, 10});
    auto* group = groupObject->AddComponent<ToggleGroup>();
    // The toggles are 100 wide and stand 200 apart, so each click below can hit one of them and no
    // other.
    Toggle* a = MakeToggle("A", {-200, 0}, group);
    Toggle* b = MakeToggle("B", {0, 0}, group);
    Toggle* c = MakeToggle("C", {200, 0}, group);
    Frames(1);  // the group's Start switches the first one on
    EXPECT_TRUE(a->isOn);
    EXPECT_EQ(group->ActiveToggle(), a);
    int aHeard = 0;
    // Attached after the group's Start has switched A on, so the count covers just the switch-off
    // caused by clicking C.
    a->onValueChanged.AddListener([&aHeard](bool) { ++aHeard; });

    UiDriver::Click(world, "HUD/C");
    EXPECT_TRUE(c->isOn);
    EXPECT_FALSE(a->isOn);
    EXPECT_FALSE(b->isOn);
    EXPECT_EQ(aHeard, 1) << "the one switched off hears of it";
    UiDriver::Click(world, "HUD/C");
    EXPECT_TRUE(c->isOn) << "the only one on cannot be clicked off";

    // With this flag set the group may be left empty, so the same click that was refused a moment
    // ago now turns C off.
    group->allowSwitchOff = true;
    UiDriver::Click(world, "HUD/C");
    EXPECT_FALSE(group->AnyTogglesOn());

    c->gameObject()->SetActive(false);
    EXPECT_EQ(group->toggles().size(), 2u) << "an inactive toggle leaves its group";
}

TEST_F(WidgetTest, SliderClampsRoundsAndDrivesItsFillAndHandle) {
    Object* o = Panel("Volume", nullptr, {0.5f, 0.5f}, {400, 40});
    auto* s = o->AddComponent<Slider>();
    // Both rects start with zero anchors, and the fill with zero size. The slider places them from
    // its value, as the screen rects further down show.
    Object* fill = Widget("Fill", &o->transform, {0, 0}, {0, 0});
    Object* handle = Widget("Handle", &o->transform, {0, 0}, {20, 0});
    handle->AddComponent<Image>();
    s->fillRect = RectOf(fill);
    s->handleRect = RectOf(handle);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });

    // One row of the table: the range and rounding mode to apply, the value to set and the value
    // to read back.
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // 3.6 with whole numbers rounds to 4, and 12 in 0..10 clamps to 10. A reversed range 5..1
    // still works: setting 0 gives 1, the lower of the two ends. NAN gives the minimum, 0, instead
    // of being stored.
    const Case cases[] = {
        {0, 1, false, -1, 0},  {0, 1, false, 2, 1}, {0, 1, false, 0.25f, 0.25f}, {0, 10, true, 3.6f, 4},
        {0, 10, true, 12, 10}, {5, 1, false, 0, 1}, {0, 1, false, NAN, 0},
    };
    for (const Case& c : cases) {
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->Value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    }
    // The listener also heard the table's changes, so the list is emptied here. The slider stands
    // at 0 after the NAN row, which makes the first 0.5 a real change; the second 0.5 is silent
    // and 7 is heard as the clamped 1.0.
    heard.clear();
    s->minValue = 0;
    s->maxValue = 1;
    s->wholeNumbers = false;
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    s->SetValue(7);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f})) << "heard once per real change";

    s->SetValue(0.25f);
    // The track is 400 wide and spans x 340 to 740. At 0.25 the fill is 0.25 * 400 = 100 wide, and
    // the 20 wide handle is centred on x 440, so it starts at 430.
    EXPECT_TRUE(RectNear(Screen(fill), {340, 940, 100, 40}));
    EXPECT_TRUE(RectNear(Screen(handle), {430, 940, 20, 40}));

    // Pressing three quarters along the track sets the value there.
    events().PointerDown(1, {640, 960});
    // (640 - 340) / 400 = 0.75. The handle stood at 430 to 450, so this press lands on the bare
    // track and not on the handle.
    EXPECT_FLOAT_EQ(s->Value(), 0.75f);
    events().PointerMove(1, {740, 960});
    EXPECT_FLOAT_EQ(s->Value(), 1.0f) << "dragging past the end clamps";
    events().PointerUp(1, {740, 960});
    s->direction = SliderDirection::RightToLeft;
    s->SetValue(0.25f);
    // The same 0.25 is now measured from the right edge: 740 - 100 = 640.
    EXPECT_TRUE(RectNear(Screen(fill), {640, 940, 100, 40})) << "the fill grows from the right";
}

namespace {
// A 400 high viewport over 1000 high content, so the content can travel 1000 - 400 = 600. The
// tests read that travel through Y().
class ScrollTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        view = Panel("View", nullptr, {0.5f, 0.5f}, {400, 400});  // screen y 760 .. 1160
        view->AddComponent<RectMask>();
        // Anchor and pivot both sit at the top centre, so anchoredPosition.y is 0 when the tops
        // meet and grows as the content moves up.
        content = Widget("Content", &view->transform, {0.5f, 1}, {400, 1000}, {0, 0}, {0.5f, 1});
        scroll = view->AddComponent<ScrollView>();
        scroll->content = RectOf(content);
        // One frame runs before each test body, after the content has been assigned.
        Frames(1);
    }
    float Y() const { return RectOf(content)->anchoredPosition.y; }
    Object* view = nullptr;
    Object* content = nullptr;
    ScrollView* scroll = nullptr;
};
}  // namespace

TEST_F(ScrollTest, DragMovesContentAndClampsToTheEnds) {
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f) << "starts at the top";
    // Pointer y grows downwards here, so a falling y is a finger moving up, and the content
    // follows it with a rising Y().
    UiDriver::Drag(world, {540, 1100}, {540, 800});  // finger up by 300
    EXPECT_NEAR(Y(), 300, 1e-3f);
    Frames(1);
    // Half of the 600 travel is used: 1 - 300 / 600 = 0.5, where 1 is the top and 0 the bottom.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);

    // This drag asks for 380 more, 300 + 380 = 680, and is held at 600.
    UiDriver::Drag(world, {540, 1150}, {540, 770});
    EXPECT_NEAR(Y(), 600, 1e-3f) << "stops with the content's bottom at the viewport's bottom";
    UiDriver::Drag(world, {540, 770}, {540, 1150});
    // The second drag is needed to reach the top: one drag of 380 from 600 would leave the content
    // at 220.
    UiDriver::Drag(world, {540, 770}, {540, 1150});
    EXPECT_NEAR(Y(), 0, 1e-3f) << "and with its top at the top";

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 600, 1e-3f);
    // 300 is less than the viewport's 400, so nothing is left to scroll and the earlier offset of
    // 600 must not survive.
    RectOf(content)->sizeDelta.y = 300;  // fewer items than fit
    Frames(2);
    EXPECT_NEAR(Y(), 0, 1e-3f) << "short content returns to the top";
}

TEST_F(ScrollTest, ReleasedFlingCoastsThenStopsInsideTheBounds) {
    EventSystem& ev = events();
    ev.PointerDown(1, {540, 1100});
    // Four moves of 30 with a frame after each give the content a steady speed by the time it is
    // released. The release point, 980, equals the last move, so letting go adds no jump.
    for (int i = 1; i <= 4; ++i) {
        ev.PointerMove(1, {540, 1100 - 30.0f * static_cast<float>(i)});
        Frames(1);
    }
    ev.PointerUp(1, {540, 980});
    const float released = Y();
    EXPECT_GT(scroll->velocity().y, 0) << "moving up when let go";
    Frames(1);
    const float coasted = Y();
    EXPECT_GT(coasted, released) << "keeps going for a moment";
    float previous = coasted;
    // Each frame is compared with the one before, so an overshoot that springs back would fail
    // even if the final position were right. The 600 frames are an upper bound on the time needed
    // to come to rest.
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        EXPECT_LE(Y(), 600.0f + 1e-3f);
        EXPECT_GE(Y(), previous - 1e-3f) << "never turns back";
        previous = Y();
    }
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0)) << "comes to rest";

    // With inertia off the position on release is final, so the comparison after five frames is
    // exact and has no tolerance.
    scroll->inertia = false;
    UiDriver::Drag(world, {540, 800}, {540, 1100});
    const float rest = Y();
    Frames(5);
    EXPECT_EQ(Y(), rest) << "no coasting without inertia";
}
