// Line breaking, truncation, best fit and where lines are drawn.
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace uitest;

namespace {
// BreakLines reports each line as a start and length within text. Copying the pieces out makes
// them easy to compare and shows which spaces and line ends were dropped.
std::vector<std::string> Lines(std::string_view text, float size, float wrap) {
    std::vector<TextLine> lines;
    TextMeasurer::Default().BreakLines(text, size, wrap, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.emplace_back(text.substr(l.begin, l.length));
    return out;
}

// A font whose "W" is twice as wide, to show wrapping asks the measurer.
class WideW : public TextMeasurer {
  public:
    float Advance(std::string_view s, float size) const override {
        float w = 0;
        // At size 10 a W is 11 wide and other characters 5.5. This walks bytes, so it suits plain
        // ASCII text only.
        for (char c : s) w += (c == 'W' ? 1.1f : 0.55f) * size;
        return w;
    }
};
}  // namespace

// "one two" is 7 x 5.5 = 38.5 and fits in 40, while the full 13 characters need 71.5.
TEST(TextMeasurerTest, BreaksAtNewlinesSpacesAndInsideLongWords) {
    using V = std::vector<std::string>;
    // 10-unit font: 5.5 per character.
    EXPECT_EQ(Lines("one two three", 10, 40), (V{"one two", "three"}));
    EXPECT_EQ(Lines("one two three", 10, 0), (V{"one two three"})) << "no width: no wrapping";
    // A newline at the end opens one more, empty line, whereas an empty text has no lines at all.
    EXPECT_EQ(Lines("a\nbb\n", 10, 0), (V{"a", "bb", ""}));
    EXPECT_EQ(Lines("line\r\nnext", 10, 0), (V{"line", "next"}));
    // Three characters take 16.5 and a fourth would make 22, so a word too long for the width is
    // cut every three.
    EXPECT_EQ(Lines("abcdefghij", 10, 20), (V{"abc", "def", "ghi", "j"}));
    EXPECT_EQ(Lines("ab abcdefgh", 10, 20), (V{"ab", "abc", "def", "gh"}));
    EXPECT_EQ(Lines("", 10, 20), V{});
    EXPECT_EQ(Lines("Xin chào bạn", 10, 50), (V{"Xin chào", "bạn"})) << "widths count characters, not bytes";

    // 8 characters x 5.5 = 44; counting the two UTF-8 bytes of the accented letter would give
    // 49.5.
    EXPECT_FLOAT_EQ(TextMeasurer::Default().Measure("Xin chào", 10, 0).x, 44.0f);
    const Vector2 m = TextMeasurer::Default().Measure("one two three", 10, 40, 1.5f);
    // The width is that of the widest line, "one two", not the wrap width of 40.
    EXPECT_FLOAT_EQ(m.x, 38.5f);
    EXPECT_FLOAT_EQ(m.y, 2 * 12 * 1.5f);

    std::vector<TextLine> lines;
    WideW().BreakLines("WW WW", 10, 30, lines);
    EXPECT_EQ(lines.size(), 2u) << "22 + 5.5 + 22 does not fit in 30 with this font";
}

TEST_F(UiTest, LabelTruncatesOrOverflowsItsRectangle) {
    Object* o = Widget("Label", nullptr, {0.5f, 0.5f}, {100, 25});
    auto* t = o->AddComponent<Text>();
    t->fontSize = 10;
    t->text = "one\ntwo\nthree\nfour";
    ui->UpdateLayout();
    ASSERT_EQ(t->lines().size(), 2u) << "two 12-unit lines fit in 25";
    EXPECT_EQ(t->LineText(1), "two");
    t->verticalOverflow = VerticalWrapMode::Overflow;
    ui->UpdateLayout();
    EXPECT_EQ(t->lines().size(), 4u);

    t->verticalOverflow = VerticalWrapMode::Truncate;
    // One line is now 1.2 x 40 = 48 tall in a rectangle of 25, so none fits in full.
    t->fontSize = 40;
    t->text = "Hi";
    ui->UpdateLayout();
    EXPECT_EQ(t->lines().size(), 1u) << "a label a little too short still shows its first line";
}

TEST_F(UiTest, BestFitShrinksTheFontUntilTheTextFits) {
    Object* o = Widget("Price", nullptr, {0.5f, 0.5f}, {120, 100});
    auto* t = o->AddComponent<Text>();
    t->text = "abcdefghij";
    t->fontSize = 40;
    // Without wrapping, the text can only fit by getting smaller, which makes the width decide the
    // size.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->bestFit = true;
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(t->renderFontSize(), 21) << "10 x 0.55 x 21 = 115.5 fits 120, 22 does not";
    t->minFontSize = 30;
    ui->UpdateLayout();
    // At 30 the text is 165 wide and runs past the 120 of its rectangle; the minimum wins over
    // fitting.
    EXPECT_FLOAT_EQ(t->renderFontSize(), 30) << "never below the minimum";
    t->bestFit = false;
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(t->renderFontSize(), 40);
}

TEST_F(UiTest, LinesArePlacedByAlignment) {
    Object* o = Widget("Label", nullptr, {0.5f, 0.5f}, {200, 100});
    auto* t = o->AddComponent<Text>();
    t->fontSize = 10;
    t->text = "abcdefghij";  // 55 wide, 12 tall
    struct Case {
        TextAnchor a;
        Vector2 screen;  // top-left of the line
    };
    // The rectangle is 200 x 100 at (440, 910). Centred, the line starts at 440 + (200 - 55) / 2 =
    // 512.5 and 910 + (100 - 12) / 2 = 954. At the lower right it starts at 640 - 55 = 585 and
    // 1010 - 12 = 998.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {440, 910}},
        {TextAnchor::MiddleCenter, {512.5f, 954}},
        {TextAnchor::LowerRight, {585, 998}},
    };
    for (const Case& c : cases) {
        t->alignment = c.a;
        ui->UpdateLayout();
        const Vector2 p = t->LineScreenPosition(0);
        EXPECT_NEAR(p.x, c.screen.x, 1e-3f) << EnumToName(c.a);
        EXPECT_NEAR(p.y, c.screen.y, 1e-3f) << EnumToName(c.a);
    }
}

TEST_F(UiTest, InstalledMeasurerDecidesTheWrapping) {
    Object* o = Widget("Label", nullptr, {0.5f, 0.5f}, {30, 100});
    auto* t = o->AddComponent<Text>();
    t->fontSize = 10;
    t->text = "WW WW";
    ui->UpdateLayout();
    EXPECT_EQ(t->lines().size(), 1u) << "27.5 fits 30 with the default measurer";
    WideW wide;
    // Text, size and rectangle stay the same, so the new measurer alone must make the next pass
    // break the lines again: 49.5 no longer fits 30.
    ui->SetTextMeasurer(&wide);
    ui->UpdateLayout();
    EXPECT_EQ(t->lines().size(), 2u);
    // The measurer is a local that goes away before the fixture's world, so the UI system must let
    // go of it here.
    ui->SetTextMeasurer(nullptr);
}
