// Where rectangles land on screen: anchors, pivot, stretch, nesting,
// Transform scale and rotation, canvas scaling and active flags.
#include <cmath>

#include "UiFixture.h"

using namespace uitest;

namespace {
// Anchors and pivot are fractions with y up, and so is anchoredPosition, while the expected
// rectangle has y down. A case with a vertical offset therefore flips its sign: -20 from the top
// anchor lands at y = 20.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect screen;  // expected, pixels, y down
};

// sizeDelta is added to the span between the anchors, so "stretched with insets" is 1080 - 40 =
// 1040 by 1920 - 60 = 1860. The pivot is the point of the rectangle that sits at the anchor plus
// the offset. In "bottom-right corner" the right edge is at 1080 - 5 = 1075, so x is 975, and the
// top is 1920 - 5 - 50 = 1865.
const RectCase kRectCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {10, 20, 200, 100}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-5, 5}, {975, 1865, 100, 50}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}, {20, 30, 1040, 1860}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {0, 0, 1080, 150}},
    {"stretched, pivot low-left, moved", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {10, 10}, {10, 10, 1060, 1900}},
    {"half width band", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {0, 0}, {270, 920, 540, 80}},
    {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 100}, {0, 0}, {440, 860, 100, 100}},
};

struct ScaleCase {
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 screen;
    float expected;
};

// The reference size is 1080 x 1920, so a 2160 x 1920 screen has ratios 2 and 1. Match blends them
// as powers, not as a plain average: 0.5 gives the square root of 2, and ratios 2 and 0.5 on 2160
// x 960 give exactly 1 where an average would give 1.25. Expand takes the smaller ratio, Shrink
// the larger.
const ScaleCase kScaleCases[] = {
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 1920}, 1},
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.3f, {540, 960}, 0.5f},
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {2160, 1920}, 2},
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, {2160, 1920}, 1},
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 1920}, 1.41421f},
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1},
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {2160, 1920}, 1},
    {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {2160, 1920}, 2},
    {CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, {2160, 1920}, 1.5f},
};
}  // namespace

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndStretch) {
    for (const RectCase& c : kRectCases) {
        Object* o = Widget(c.name, nullptr, c.anchorMin, c.sizeDelta, c.anchoredPosition, c.pivot);
        // Widget puts both anchors at one point, so the stretched cases need anchorMax moved
        // afterwards. This leaves sizeDelta as given, which is then read relative to the wider
        // span.
        Rect(o)->anchorMax = c.anchorMax;
        EXPECT_TRUE(RectNear(Screen(o), c.screen)) << c.name;
        o->SetActive(false);
    }
}

TEST_F(UiTest, CanvasScaleFactorMatchesWidthOrHeight) {
    for (const ScaleCase& c : kScaleCases) {
        canvas->scaleMode = c.mode;
        canvas->screenMatchMode = c.match;
        canvas->matchWidthOrHeight = c.matchWidthOrHeight;
        // Set for each row, though only the ConstantPixelSize row may use it; the other rows would
        // miss their expected value if it leaked in.
        canvas->scaleFactor = 1.5f;
        EXPECT_NEAR(canvas->ComputeScaleFactor(c.screen), c.expected, 1e-4f)
            << "screen " << c.screen.x << "x" << c.screen.y << " match " << c.matchWidthOrHeight;
    }
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 0;
    EXPECT_EQ(canvas->ComputeScaleFactor({100, 100}), 1.0f) << "a zero factor would divide by zero";
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // A screen without area, whose ratios would both be 0, also falls back to 1.
    EXPECT_EQ(canvas->ComputeScaleFactor({0, 0}), 1.0f);
}

TEST_F(UiTest, ScaledCanvasMapsCanvasUnitsToPixels) {
    canvas->matchWidthOrHeight = 0;
    // 540 / 1080 = 0.5, so each canvas unit is half a pixel.
    ui->SetScreenSize({540, 960});
    Object* box = Widget("Box", nullptr, {0.5f, 0.5f}, {200, 100});
    Object* corner = Widget("Corner", nullptr, {1, 1}, {100, 100}, {0, 0}, {1, 1});
    // The centre is at pixel (270, 480) and the box is 100 x 50 there, which gives 270 - 50 = 220
    // and 480 - 25 = 455.
    EXPECT_TRUE(RectNear(Screen(box), {220, 455, 100, 50}));
    EXPECT_TRUE(RectNear(Screen(corner), {490, 0, 50, 50}));
    EXPECT_FLOAT_EQ(canvas->scale(), 0.5f);
    EXPECT_EQ(canvas->size(), Vector2(1080, 1920)) << "the layout keeps its reference size";
    EXPECT_EQ(canvasObject->transform.localScale(), Vector3(0.5f, 0.5f, 1))
        << "the canvas Transform carries the scale, so screen points divide by it";
    // World positions of widgets are screen positions with y up.
    const Vector3 p = corner->transform.position();
    // The corner's position is that of its pivot, its top right, which is the top right of the 540
    // x 960 screen.
    EXPECT_NEAR(p.x, 540, 1e-3f);
    EXPECT_NEAR(p.y, 960, 1e-3f);
    // The input is in pixels with y down, the result in canvas units with y up: 270 / 0.5 = 540,
    // and the top edge becomes 1920.
    EXPECT_EQ(canvas->ScreenToCanvas({270, 0}), Vector2(540, 1920));
}

TEST_F(UiTest, ChildrenNestInsideScaledAndRotatedParents) {
    Object* parent = Widget("Parent", nullptr, {0.5f, 0.5f}, {400, 400});
    parent->transform.SetLocalScale({0.5f, 0.5f, 1});
    Object* child = Widget("Child", &parent->transform, {0, 1}, {100, 100}, {0, 0}, {0, 1});
    EXPECT_TRUE(RectNear(Screen(parent), {440, 860, 200, 200}));
    // The parent's scale reaches the child's size as well as its place: 100 x 0.5 = 50, from the
    // parent's scaled top-left corner.
    EXPECT_TRUE(RectNear(Screen(child), {440, 860, 50, 50}));
    EXPECT_EQ(Rect(child)->screenScale(), Vector2(0.5f, 0.5f));

    // A quarter turn counter-clockwise: the top-left corner swings to the bottom-left.
    parent->transform.SetLocalScale({1, 1, 1});
    Rect(parent)->sizeDelta = {400, 200};
    parent->transform.SetLocalEulerAngles({0, 0, 90});
    const UiRect r = Screen(parent);
    EXPECT_TRUE(RectNear(r, {440, 760, 200, 400})) << "the bounds of the turned rectangle";
    EXPECT_NEAR(Rect(parent)->screenRotation(), 90, 1e-3f);
    // Corner 0 is the top left of the unturned rectangle, 200 left of and 100 above the centre
    // (540, 960). The turn takes it to 100 left and 200 below, so (440, 1160).
    const Vector2 topLeft = Rect(parent)->screenCorners()[0];
    EXPECT_NEAR(topLeft.x, 440, 1e-3f);
    EXPECT_NEAR(topLeft.y, 1160, 1e-3f);
    // 160 above the centre, this point is inside only because of the turn; unturned, the rectangle
    // reaches just 100 up.
    EXPECT_TRUE(Rect(parent)->ContainsScreenPoint({540, 800}));
    EXPECT_FALSE(Rect(parent)->ContainsScreenPoint({400, 960})) << "inside the unturned rectangle only";
}

TEST_F(UiTest, InactiveSubtreesAreSkippedAndComeBackWhenActivated) {
    Object* popup = Widget("Popup", nullptr, {0.5f, 0.5f}, {600, 400});
    Object* label = Widget("Label", &popup->transform, {0, 0}, {100, 40}, {0, 0}, {0, 0});
    ui->UpdateLayout();
    EXPECT_TRUE(Rect(label)->visible());
    popup->SetActive(false);
    ui->UpdateLayout();
    EXPECT_FALSE(Rect(popup)->visible());
    EXPECT_FALSE(Rect(label)->visible());
    // Moved while inactive, so no pass has seen this yet. The popup's left edge becomes 540 + 100
    // - 300 = 340 and its bottom edge stays at 1160, which puts the 40-tall label at 1120.
    Rect(popup)->anchoredPosition = {100, 0};
    popup->SetActive(true);
    EXPECT_TRUE(RectNear(Screen(label), {340, 1120, 100, 40})) << "laid out where it is now";

    canvas->SetEnabled(false);
    ui->UpdateLayout();
    EXPECT_FALSE(Rect(label)->visible()) << "a disabled canvas lays out nothing";
    EXPECT_TRUE(ui->DrawList().empty());
}

TEST_F(UiTest, MovingTheTransformMovesTheRectangle) {
    Object* row = Widget("Row", nullptr, {0.5f, 0.5f}, {100, 100}, {20, 0});
    ui->UpdateLayout();
    const Vector3 at = row->transform.localPosition();
    EXPECT_EQ(at, Vector3(20, 0, 0)) << "the pass writes the pivot's place into the Transform";
    row->transform.SetLocalPosition(at + Vector3(0, 30, 0));  // what a position tween does
    ui->UpdateLayout();
    // The 30 units added to the Transform end up in anchoredPosition, in the same y-up direction,
    // so on screen the row rises from 910 to 880.
    EXPECT_EQ(Rect(row)->anchoredPosition, Vector2(20, 30));
    EXPECT_TRUE(RectNear(Rect(row)->screenRect(), {510, 880, 100, 100}));
    ui->UpdateLayout();
    EXPECT_EQ(Rect(row)->anchoredPosition, Vector2(20, 30)) << "taken back once, not every pass";
}

TEST_F(UiTest, ObjectsWithoutARectangleFillTheirParent) {
    Object* panel = Widget("Panel", nullptr, {0.5f, 0.5f}, {300, 200});
    // Created directly, not through Widget, so that it gets no RectTransform from the test.
    Object* plain = world.CreateObject("Plain", &panel->transform);
    Object* inner = Widget("Inner", &plain->transform, {1, 1}, {10, 10}, {0, 0}, {1, 1});
    EXPECT_TRUE(RectNear(Screen(plain), Screen(panel)));
    EXPECT_TRUE(RectNear(Screen(inner), {680, 860, 10, 10}));
}

TEST_F(UiTest, LayoutIsCachedForTheFrameUntilSomethingGoesAway) {
    Object* a = Panel("A", nullptr, {0.5f, 0.5f}, {100, 100});
    Frames(1);
    const size_t drawn = ui->DrawList().size();
    Rect(a)->sizeDelta = {300, 300};
    EXPECT_EQ(ui->DrawList().size(), drawn);
    // Read through Rect, because Screen would run a pass of its own and pick up the new size.
    EXPECT_TRUE(RectNear(Rect(a)->screenRect(), {490, 910, 100, 100})) << "same frame: the cached layout";
    Frames(1);
    EXPECT_TRUE(RectNear(Rect(a)->screenRect(), {390, 810, 300, 300})) << "the frame's pass saw the change";

    world.Destroy(a);
    Frames(1);
    EXPECT_TRUE(ui->DrawList().empty()) << "no draw item may point at a destroyed image";
}

TEST_F(UiTest, ReparentingKeepingTheWorldPositionKeepsTheScreenPlace) {
    // A popup borrows the top bar to keep the counters in view, then gives it back.
    Object* popup = Widget("Popup", nullptr, {0.5f, 0.5f}, {600, 600}, {0, 200});
    Object* bar = Widget("TopBar", nullptr, {0.5f, 1}, {400, 100}, {0, 0}, {0.5f, 1});
    const UiRect home = Screen(bar);
    ASSERT_TRUE(RectNear(home, {340, 0, 400, 100}));
    // With true the world position is kept, and the pass inside Screen has to find the
    // anchoredPosition that matches it under the new parent. Back under the canvas, that works out
    // at zero again.
    bar->transform.SetParent(&popup->transform, true);
    EXPECT_TRUE(RectNear(Screen(bar), home));
    bar->transform.SetParent(&canvasObject->transform, true);
    EXPECT_TRUE(RectNear(Screen(bar), home));
    EXPECT_NEAR(Rect(bar)->anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(Rect(bar)->anchoredPosition.y, 0, 1e-3f);

    // Keeping the local values instead keeps the layout's own anchoredPosition.
    Rect(bar)->anchoredPosition = {0, -10};
    // This pass writes the -10 into the Transform before the move, so the local values that are
    // kept already agree with anchoredPosition.
    ui->UpdateLayout();
    bar->transform.SetParent(&popup->transform, false);
    ui->UpdateLayout();
    EXPECT_EQ(Rect(bar)->anchoredPosition, Vector2(0, -10));
    // The popup's centre is at y = 960 - 200 = 760 and its top edge at 760 - 300 = 460, so the bar
    // starts at 470.
    EXPECT_TRUE(RectNear(Rect(bar)->screenRect(), {340, 470, 400, 100})) << "10 below the popup's top edge";
}
