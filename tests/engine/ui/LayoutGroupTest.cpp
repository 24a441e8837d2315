// Layout groups placing children, and fitters sizing to content.
#include "UiFixture.h"

using namespace uitest;

namespace {
// Builds small layout trees whose results are read through Screen. The tests change a setting and
// read again without asking for a layout pass, so each expectation describes the state after the
// latest change.
class LayoutTest : public UiTest {
  protected:
    // A container at the screen's top-left corner, so its rectangle is its screen rectangle.
    Object* Container(Vector2 size) { return Widget("List", nullptr, {0, 1}, size, {0, 0}, {0, 1}); }
    // The centred anchor shows only where no group places the item, as with the ignored child.
    Object* Item(Object* parent, const std::string& name, Vector2 size) {
        return Widget(name, &parent->transform, {0.5f, 0.5f}, size);
    }
    // Sets widths only; the tests that use it leave heights to the item itself.
    LayoutElement* Element(Object* o, float minW, float prefW) {
        auto* e = o->AddComponent<LayoutElement>();
        e->minWidth = minW;
        e->preferredWidth = prefW;
        return e;
    }
};
}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksChildrenAtTheirOwnSize) {
    Object* list = Container({300, 500});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    Object* a = Item(list, "A", {100, 50});
    Object* b = Item(list, "B", {120, 60});
    // Sits between B and C, so any room given to it would push C down from 140.
    Object* hidden = Item(list, "Hidden", {500, 500});
    Object* c = Item(list, "C", {80, 40});
    hidden->SetActive(false);
    Object* ignored = Item(list, "Ignored", {30, 30});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;

    EXPECT_TRUE(RectNear(Screen(a), {10, 20, 100, 50}));
    EXPECT_TRUE(RectNear(Screen(b), {10, 75, 120, 60}));
    EXPECT_TRUE(RectNear(Screen(c), {10, 140, 80, 40})) << "inactive children take no room";
    // Centred in 300 x 500: (300 - 30) / 2 = 135 and (500 - 30) / 2 = 235.
    EXPECT_TRUE(RectNear(Screen(ignored), {135, 235, 30, 30})) << "an ignored child keeps its own place";

    group->childAlignment = TextAnchor::MiddleCenter;
    // The block is 50 + 60 + 40 plus two gaps of 5, or 160 high. The padding leaves 460, so it
    // starts at 20 + (460 - 160) / 2 = 170, and each child is centred across the width by itself.
    EXPECT_TRUE(RectNear(Screen(a), {100, 170, 100, 50}))
        << "the block of children centred inside the padding";
    EXPECT_TRUE(RectNear(Screen(c), {110, 290, 80, 40}));
    group->reverseArrangement = true;
    EXPECT_TRUE(RectNear(Screen(c), {110, 170, 80, 40}));
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceWhenItControlsSizes) {
    Object* row = Container({400, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    Object* items[3] = {Item(row, "A", {1, 30}), Item(row, "B", {1, 30}), Item(row, "C", {1, 30})};
    Element(items[0], 20, 50);
    Element(items[1], 20, 100);
    Element(items[2], 20, 50);

    // Preferred 50 + 100 + 50 and two gaps leave 180 to share three ways.
    EXPECT_TRUE(RectNear(Screen(items[0]), {0, 0, 110, 30}));
    // Each gets 60 on top of its preferred width: 50 becomes 110 and 100 becomes 160.
    EXPECT_TRUE(RectNear(Screen(items[1]), {120, 0, 160, 30}));
    EXPECT_TRUE(RectNear(Screen(items[2]), {290, 0, 110, 30}))
        << "heights not controlled: their own, at the top";

    // Too narrow for the preferred sizes: each shrinks the same share toward its minimum.
    group->childForceExpandWidth = false;
    // 150 less two gaps leaves 130. The minimums need 60 and the preferred widths 200, so each
    // item gets (130 - 60) / 140, half of the way between: 20 + 15 = 35 and 20 + 40 = 60.
    Rect(row)->sizeDelta.x = 150;
    EXPECT_TRUE(RectNear(Screen(items[0]), {0, 0, 35, 30}));
    EXPECT_TRUE(RectNear(Screen(items[1]), {45, 0, 60, 30}));
    EXPECT_TRUE(RectNear(Screen(items[2]), {115, 0, 35, 30}));
}

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner) {
    Object* grid = Container({330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    std::vector<Object*> cells;
    // Their own size of 7 x 7 is replaced by the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Item(grid, "Cell" + std::to_string(i), {7, 7}));

    EXPECT_TRUE(RectNear(Screen(cells[0]), {0, 0, 100, 100}));
    EXPECT_TRUE(RectNear(Screen(cells[2]), {220, 0, 100, 100}));
    // Three columns need 3 x 100 + 2 x 10 = 320; a fourth would need 430.
    EXPECT_TRUE(RectNear(Screen(cells[3]), {0, 110, 100, 100})) << "three columns fit in 330";
    EXPECT_TRUE(RectNear(Screen(cells[4]), {110, 110, 100, 100}));

    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    g->startCorner = GridCorner::UpperRight;
    // The two columns take 210 and stay at the left of the grid. Starting from the right mirrors
    // the order inside that block, so the first cell is at 110 and not at 230.
    EXPECT_TRUE(RectNear(Screen(cells[0]), {110, 0, 100, 100})) << "two columns from the right";
    EXPECT_TRUE(RectNear(Screen(cells[1]), {0, 0, 100, 100}));
    EXPECT_TRUE(RectNear(Screen(cells[4]), {110, 220, 100, 100}));

    auto* fit = grid->AddComponent<ContentSizeFitter>();
    // Only the height is fitted, so the width stays 330.
    fit->verticalFit = FitMode::PreferredSize;
    EXPECT_TRUE(RectNear(Screen(grid), {0, 0, 330, 320})) << "three rows of 100 and two gaps";
}

TEST_F(LayoutTest, FitterSizesALabelToItsText) {
    Object* label = Widget("Label", nullptr, {0, 1}, {10, 10}, {0, 0}, {0, 1});
    auto* text = label->AddComponent<Text>();
    text->text = "Hello world";
    text->fontSize = 20;
    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::PreferredSize;
    // The default measurer: 0.55 x 20 per character, lines 1.2 x 20 tall.
    EXPECT_TRUE(RectNear(Screen(label), {0, 0, 121, 24}));
    text->text = "Hello\nworld, again";
    // The width follows the longest line, 12 characters x 11 = 132, and the two lines make 48.
    EXPECT_TRUE(RectNear(Screen(label), {0, 0, 132, 48}));
}

// The height of the body depends on the width it is given, so widths must be settled before
// heights. The column's 300 less padding leaves 280 for wrapping.
TEST_F(LayoutTest, FittedColumnGrowsWithWrappedTextAtTheColumnWidth) {
    Object* column = Container({300, 10});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 4;
    group->childControlWidth = group->childForceExpandWidth = true;
    group->childControlHeight = true;
    column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    // Starts with no size, so whatever height it ends up with comes from the layout.
    Object* title = Item(column, "Title", {0, 0});
    title->AddComponent<LayoutElement>()->preferredHeight = 50;
    Object* body = Item(column, "Body", {0, 0});
    auto* text = body->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "Serve every guest before the queue grows too long for the counter";

    // Asked of the measurer instead of written as a number, so the test checks the layout and not
    // the way the sentence happens to break.
    const float bodyHeight = TextMeasurer::Default().Measure(text->text, 20, 280).y;
    ASSERT_GT(bodyHeight, 24) << "the sentence must wrap at 280 for this test to mean anything";
    // The top is padding 10, title 50 and spacing 4.
    EXPECT_TRUE(RectNear(Screen(body), {10, 64, 280, bodyHeight}));
    EXPECT_TRUE(RectNear(Screen(column), {0, 0, 300, 10 + 50 + 4 + bodyHeight + 10}));
    ASSERT_GT(text->lines().size(), 1u);
    for (const TextLine& l : text->lines()) EXPECT_LE(l.width, 280.0f);
}
