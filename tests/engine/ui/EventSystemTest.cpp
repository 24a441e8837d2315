// Which widget a press reaches, clicks against drags, and buttons.
#include "UiFixture.h"

using namespace uitest;

namespace {
// Records what reached it.
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler {
    SS_COMPONENT(Probe)
  public:
    // Counted separately so that a press without a click can still be matched with its release.
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// Two overlapping panels shared by the tests below. In screen pixels back covers x 240 to 840 and
// y 660 to 1260, and front covers x 590 to 890 and y 810 to 1110. Tests that need a free spot
// place their widgets outside these ranges, often 500 below the centre.
class HitTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The order of these two calls matters: front becomes the later sibling and so lies on
        // top.
        back = Panel("Back", nullptr, {0.5f, 0.5f}, {600, 600});
        front = Panel("Front", nullptr, {0.5f, 0.5f}, {300, 300}, {200, 0});
    }
    Object* back = nullptr;
    Object* front = nullptr;
    const Vector2 overlap{640, 960};  // inside both
};
}  // namespace

TEST_F(HitTest, TopMostTakesThePressAndWhatCannotTakeItLetsItThrough) {
    EXPECT_EQ(events().Raycast(overlap), front) << "the later sibling draws on top";
    EXPECT_EQ(events().Raycast({300, 960}), back);
    EXPECT_EQ(events().Raycast({100, 100}), nullptr);

    // Each row switches front out of hit testing in one way and then restores it, so the rows can
    // share the same panels without affecting each other.
    struct Case {
        const char* what;
        Function<void(Object*)> apply, undo;
    };
    Case cases[] = {
        {"inactive", [](Object* o) { o->SetActive(false); }, [](Object* o) { o->SetActive(true); }},
        {"not a raycast target", [](Object* o) { o->GetComponent<Image>()->raycastTarget = false; },
         [](Object* o) { o->GetComponent<Image>()->raycastTarget = true; }},
        {"image disabled", [](Object* o) { o->GetComponent<Image>()->SetEnabled(false); },
         [](Object* o) { o->GetComponent<Image>()->SetEnabled(true); }},
        {"group blocks no raycasts",
         [](Object* o) { o->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](Object* o) { o->world()->Destroy(o->GetComponent<CanvasGroup>()); }},
    };
    for (Case& c : cases) {
        c.apply(front);
        // The change has to go through a layout pass before the raycast is asked about it.
        ui->UpdateLayout();
        EXPECT_EQ(events().Raycast(overlap), back) << c.what;
        c.undo(front);
        // A full frame rather than just a layout pass, since one of the undo steps destroys a
        // component.
        Frames(1);
        EXPECT_EQ(events().Raycast(overlap), front) << "after undoing: " << c.what;
    }

    front->transform.SetAsFirstSibling();
    ui->UpdateLayout();
    EXPECT_EQ(events().Raycast(overlap), back) << "sibling order is draw order";
}

TEST_F(HitTest, TransparentImagesStillBlockAndChildrenBubbleToTheirButton) {
    front->GetComponent<Image>()->color.a = 0;
    ui->UpdateLayout();
    EXPECT_EQ(events().Raycast(overlap), front) << "an invisible panel still shields what is under it";

    Button* button = MakeButton("Ok", &front->transform, {0.5f, 0.5f}, {200, 100});
    // The label is as large as the button and covers it completely, so a press can reach the
    // button only by way of its child.
    Object* label = Widget("Label", &button->transform(), {0.5f, 0.5f}, {200, 100});
    label->AddComponent<Text>()->text = "OK";
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    const Vector2 c = Center(label);
    EXPECT_EQ(events().Raycast(c), label) << "the label is on top";
    EXPECT_TRUE(events().PointerDown(1, c));
    EXPECT_TRUE(button->isPressed()) << "the press bubbled up to the button";
    EXPECT_TRUE(events().PointerUp(1, c));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    canvas->sortingOrder = 5;
    Object* overlayRoot = world.CreateObject("Overlay");
    overlayRoot->AddComponent<Canvas>()->sortingOrder = 0;
    // Large enough to cover both panels, so canvas order alone decides which widget is hit at the
    // overlap.
    Object* cover = Panel("Cover", &overlayRoot->transform, {0.5f, 0.5f}, {1000, 1000});
    ui->UpdateLayout();
    EXPECT_EQ(events().Raycast(overlap), front);
    const auto& items = ui->DrawList();
    // Asserted rather than expected, because front() on an empty list would be undefined. The
    // three items are cover, back and front.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.front().rect->gameObject(), cover) << "drawn first, under the HUD";
    EXPECT_LT(RectOf(cover)->drawOrder(), RectOf(front)->drawOrder());

    // Now above the HUD's 5, which reverses the result without recreating or moving anything.
    overlayRoot->GetComponent<Canvas>()->sortingOrder = 10;
    ui->UpdateLayout();
    EXPECT_EQ(events().Raycast(overlap), cover);
}

TEST_F(HitTest, MaskClipsHitsAndDrawing) {
    Object* view = Widget("View", nullptr, {0.5f, 0.5f}, {200, 200});
    view->AddComponent<RectMask>();
    // Tall reaches from y 460 to 1460, but the view shows only 860 to 1060. The probe at y 1200 is
    // thus inside Tall's own rectangle and outside the mask, and falls through to back.
    Object* tall = Panel("Tall", &view->transform, {0.5f, 0.5f}, {200, 1000});
    ui->UpdateLayout();
    EXPECT_EQ(events().Raycast({540, 960}), tall);
    EXPECT_EQ(events().Raycast({540, 1200}), back) << "the part outside the viewport cannot be hit";
    // Centred at y 1760, wholly outside the view, so it is dropped from the draw list. Tall is
    // partly visible and stays in it with a clip rectangle.
    Object* farBelow = Panel("FarBelow", &view->transform, {0.5f, 0.5f}, {50, 50}, {0, -800});
    ui->UpdateLayout();
    for (const UiDrawItem& it : ui->DrawList()) EXPECT_NE(it.rect->gameObject(), farBelow) << "clipped away";
    for (const UiDrawItem& it : ui->DrawList())
        if (it.rect->gameObject() == tall) {
            EXPECT_TRUE(it.clipped);
            EXPECT_TRUE(RectNear(it.clip, {440, 860, 200, 200}));
        }
}

// Covers both conditions for a click: the release must be on the pressed widget, and the pointer
// must not have travelled past the drag threshold at any time in between.
TEST_F(HitTest, ClickNeedsDownAndUpOnTheSameWidgetWithoutADrag) {
    auto* probe = front->AddComponent<Probe>();
    const Vector2 c = Center(front);
    struct Case {
        const char* what;
        Vector2 down, move, up;
        int clicks;
    };
    // The wobble is about 7.8 pixels long and still clicks, while 20 pixels does not. Releasing at
    // 20 below the centre is still on front, so distance alone rules that row out. Moving 40 away
    // and back shows that returning to the start does not undo a drag.
    const Case cases[] = {
        {"tap", c, c, c, 1},
        {"a wobble under the threshold", c, c + Vector2(6, 5), c + Vector2(6, 5), 1},
        {"moved away and back", c, c + Vector2(40, 0), c, 0},
        {"released elsewhere", c, c, {100, 100}, 0},
        {"released beyond the threshold without a move event", c, c, c + Vector2(0, 20), 0},
        {"pressed elsewhere, released here", {300, 960}, {300, 960}, c, 0},
    };
    for (const Case& k : cases) {
        // Only clicks is reset; downs and ups run on through all the rows for the check after the
        // loop.
        probe->clicks = 0;
        events().PointerDown(3, k.down);
        events().PointerMove(3, k.move);
        events().PointerUp(3, k.up);
        EXPECT_EQ(probe->clicks, k.clicks) << k.what;
    }
    // The row released at (100, 100) counts too: the release has to go to the widget that took the
    // press, not to whatever lies under the pointer at the end.
    EXPECT_EQ(probe->downs, probe->ups) << "every press taken is released";
}

// The return values tell the caller whether the UI owns the gesture. That is settled at the press
// and kept until the release, wherever the pointer goes.
TEST_F(HitTest, PressesOnNoWidgetAreLeftToTheGame) {
    EXPECT_FALSE(events().PointerDown(0, {100, 100})) << "the joystick may start";
    // Being down and being taken are separate: the pointer is tracked even when no widget wanted
    // it.
    EXPECT_TRUE(events().IsPointerDown(0));
    EXPECT_FALSE(events().IsPressTaken(0));
    EXPECT_FALSE(events().PointerUp(0, {540, 960})) << "ending over a widget does not make it a UI press";
    // front has no button on it, yet a plain panel is enough to take the press from the game.
    EXPECT_TRUE(events().PointerDown(1, overlap));
    EXPECT_TRUE(events().IsPressTaken(1));
    EXPECT_TRUE(events().PointerUp(1, overlap));
    EXPECT_FALSE(events().IsPointerDown(1));
}

TEST_F(HitTest, EachFingerPressesItsOwnButton) {
    // Anchored to the bottom corners of the screen, clear of both panels and of each other.
    Button* left = MakeButton("Left", nullptr, {0, 0}, {200, 200}, {150, 150});
    Button* right = MakeButton("Right", nullptr, {1, 0}, {200, 200}, {-150, 150});
    int l = 0, r = 0;
    left->onClick.AddListener([&l] { ++l; });
    right->onClick.AddListener([&r] { ++r; });
    const Vector2 lc = Center(left->gameObject()), rc = Center(right->gameObject());
    events().PointerDown(11, lc);
    events().PointerDown(12, rc);
    EXPECT_TRUE(left->isPressed() && right->isPressed());
    // Lifted in the opposite order to the presses, so a release matched by order instead of by
    // pointer id would let go of the wrong button.
    events().PointerUp(12, rc);
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(left->isPressed()) << "the other finger still holds its button";
    events().PointerUp(11, lc);
    EXPECT_EQ(l, 1);

    events().PointerDown(11, lc);
    // Releases the button without a click, and the late release that follows finds nothing left to
    // click.
    events().CancelAll();
    EXPECT_FALSE(left->isPressed());
    events().PointerUp(11, lc);
    EXPECT_EQ(l, 1) << "a cancelled press never clicks";
}

TEST_F(HitTest, WidgetDestroyedWhilePressedIsForgotten) {
    Button* b = MakeButton("Doomed", nullptr, {0.5f, 0.5f}, {100, 100}, {0, -500});
    const Vector2 c = Center(b->gameObject());
    events().PointerDown(2, c);
    world.Destroy(b->gameObject());
    // Lets the destruction complete while pointer 2 is still down, so the following events meet a
    // press whose widget is gone.
    Frames(1);
    events().PointerMove(2, c + Vector2(50, 0));  // must not touch the freed button
    // Still reported as the UI's, so the game does not receive the tail of a gesture whose start
    // it never saw.
    EXPECT_TRUE(events().PointerUp(2, c)) << "the press had been taken";
    EXPECT_EQ(events().Raycast(c), nullptr);
}

// ------------------------------------------------------------------ buttons

TEST_F(HitTest, ButtonListenersAreAddedAndRemovedById) {
    Button* b = MakeButton("Buy", nullptr, {0.5f, 0.5f}, {100, 100}, {0, -500});
    std::vector<int> calls;
    const int first = b->onClick.AddListener([&calls] { calls.push_back(1); });
    // Captured by reference because the id is known only after AddListener returns, while the
    // listener needs it when it runs.
    int selfRemoving = 0;
    // Changes the listener list from inside a call. The press under way must survive the removal
    // of the running listener and must not run the one just added, hence 1, 2 and no 3.
    selfRemoving = b->onClick.AddListener([&calls, b, &selfRemoving] {
        calls.push_back(2);
        b->onClick.RemoveListener(selfRemoving);
        b->onClick.AddListener([&calls] { calls.push_back(3); });  // runs from the next click
    });
    EXPECT_TRUE(b->Press());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(b->onClick.RemoveListener(first));
    // The second removal with the same id reports that nothing was found.
    EXPECT_FALSE(b->onClick.RemoveListener(first));
    calls.clear();
    EXPECT_TRUE(UiDriver::Click(world, "HUD/Buy"));
    // Listener 1 was removed by id and 2 removed itself, which leaves the one added during the
    // first press.
    EXPECT_EQ(calls, (std::vector<int>{3}));
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.listenerCount(), 0);
}

TEST_F(HitTest, ButtonThatIsNotInteractableTakesThePressButDoesNothing) {
    Button* b = MakeButton("Build", nullptr, {0.5f, 0.5f}, {100, 100}, {0, -500});
    int clicks = 0;
    b->onClick.AddListener([&clicks] { ++clicks; });
    // Switches off the real press, the direct Press call and the driver's click alike; each is
    // tried below and none may reach the listener.
    b->interactable = false;
    const Vector2 c = Center(b->gameObject());
    EXPECT_TRUE(events().PointerDown(4, c)) << "a greyed button still shields the game";
    EXPECT_FALSE(b->isPressed());
    events().PointerUp(4, c);
    EXPECT_FALSE(b->Press());
    std::string why;
    EXPECT_FALSE(UiDriver::Click(world, "HUD/Build", &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    EXPECT_EQ(clicks, 0);

    // Switched back on first, so that the group added next is the only thing disabling the button.
    b->interactable = true;
    b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(b->Press()) << "a canvas group above switches it off too";
    ui->UpdateLayout();
    for (const UiDrawItem& it : ui->DrawList())
        if (it.graphic == b->GetComponent<Image>()) {
            EXPECT_EQ(it.color, b->disabledColor);
        }
}

TEST_F(HitTest, PressEffectShowsInTheDrawListAndRectangles) {
    Button* b = MakeButton("Play", nullptr, {0.5f, 0.5f}, {200, 100}, {0, -500});
    // Runs a layout pass before reading, so the colour reflects the button's state at the time of
    // the call. An image absent from the list gives a default colour.
    auto colorOf = [&]() {
        ui->UpdateLayout();
        for (const UiDrawItem& it : ui->DrawList())
            if (it.graphic == b->GetComponent<Image>()) return it.color;
        return Color{};
    };
    const Vector2 c = Center(b->gameObject());
    events().PointerDown(5, c);
    EXPECT_EQ(colorOf(), b->pressedColor);
    events().PointerUp(5, c);
    EXPECT_EQ(colorOf(), b->normalColor);

    b->transition = SelectableTransition::Scale;
    b->pressedScale = 0.5f;
    // At rest the button is at (440, 1410) and measures 200 x 100. Halving it about its centre
    // (540, 1460) moves the corner to (490, 1435).
    events().PointerDown(5, c);
    EXPECT_TRUE(RectNear(Screen(b->gameObject()), {490, 1435, 100, 50}))
        << "drawn at half size about its pivot";
    events().PointerUp(5, c);
    EXPECT_TRUE(RectNear(Screen(b->gameObject()), {440, 1410, 200, 100}));
}

TEST_F(HitTest, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
    Object* view = Panel("View", nullptr, {0.5f, 0.5f}, {400, 400});
    view->AddComponent<RectMask>();
    // Anchor and pivot are both at the top, so an anchored y of 0 shows the start of the list. At
    // 1000 tall in a view of 400 it has 600 to scroll, and the drag below stays well short of the
    // end.
    Object* content = Widget("Content", &view->transform, {0.5f, 1}, {400, 1000}, {0, 0}, {0.5f, 1});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = RectOf(content);
    Button* item = MakeButton("Item", &content->transform, {0.5f, 1}, {300, 100}, {0, -60});
    int clicks = 0;
    item->onClick.AddListener([&clicks] { ++clicks; });
    Frames(1);
    const Vector2 c = Center(item->gameObject());
    events().PointerDown(6, c);
    EXPECT_TRUE(item->isPressed());
    // 30 pixels is past the drag threshold, so the gesture passes from the button to the list in
    // this one event.
    events().PointerMove(6, c + Vector2(0, -30));
    EXPECT_TRUE(scroll->dragging());
    EXPECT_FALSE(item->isPressed()) << "the list took the gesture; the button lets go";
    events().PointerMove(6, c + Vector2(0, -100));
    events().PointerUp(6, c + Vector2(0, -100));
    EXPECT_EQ(clicks, 0);
    // Screen y runs down and anchored y runs up, so a finger moving by -100 gives +100. The full
    // distance from the press counts, including the part that started the drag.
    EXPECT_NEAR(RectOf(content)->anchoredPosition.y, 100, 1e-3f) << "content follows the finger up";
}

TEST_F(HitTest, CanvasGroupsFadeAndSwitchOffWholeSubtrees) {
    auto* outer = front->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Object* inner = Panel("Inner", &front->transform, {0.5f, 0.5f}, {100, 100});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    inner->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    // Lays out first and returns a copy, so the result does not depend on a draw list that the
    // next call may rebuild.
    auto drawn = [&](Object* o) {
        ui->UpdateLayout();
        for (const UiDrawItem& it : ui->DrawList())
            if (it.rect->gameObject() == o) return it;
        return UiDrawItem{};
    };
    EXPECT_FLOAT_EQ(drawn(front).alpha, 0.5f);
    EXPECT_FLOAT_EQ(drawn(inner).alpha, 0.25f) << "alphas multiply down the tree";
    // The image's own 0.8 times the combined group alpha of 0.25.
    EXPECT_FLOAT_EQ(drawn(inner).color.a, 0.2f);

    outer->blocksRaycasts = false;
    ui->UpdateLayout();
    // The centre of inner is (740, 960), which also lies over back.
    EXPECT_EQ(events().Raycast(Center(inner)), back) << "the whole subtree lets presses through";
    innerGroup->ignoreParentGroups = true;
    // This call also runs the layout pass that the raycast on the next line needs.
    EXPECT_FLOAT_EQ(drawn(inner).alpha, 0.5f);
    EXPECT_EQ(events().Raycast(Center(inner)), inner) << "a group that ignores its parents decides alone";
}
