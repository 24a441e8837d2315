#include <gtest/gtest.h>

#include <imgui.h>

#include "app/Fonts.h"

namespace {

// The real font, in an ImGui context of its own (no window needed).
class FontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        std::string error;
        ASSERT_TRUE(fonts_.Load(1.0f, error)) << error;
    }
    void TearDown() override { ImGui::DestroyContext(); }
    app::FontSet fonts_;
};

TEST_F(FontsTest, AdvancesScaleWithSizeAndMatchWhatIsDrawn) {
    const float at20 = fonts_.Advance("1.2K coins", 20);
    EXPECT_GT(at20, 40);
    EXPECT_NEAR(fonts_.Advance("1.2K coins", 40), 2 * at20, 0.01f * at20);
    // The font that draws 20-point text gives the same width as the measurer.
    ImFont* f = fonts_.Pick(20);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->CalcTextSizeA(20, 1e9f, 0, "1.2K coins").x, at20, 0.02f * at20);
    // Bold DejaVu is wider than the headless guess of 0.55 em a character for "W".
    EXPECT_GT(fonts_.Advance("WWWW", 10), 4 * 0.55f * 10);
}

TEST_F(FontsTest, PicksTheSmallestFontThatIsLargeEnough) {
    EXPECT_EQ(fonts_.Pick(12), fonts_.Pick(16));
    EXPECT_NE(fonts_.Pick(16), fonts_.Pick(30));
    EXPECT_EQ(fonts_.Pick(500), fonts_.Pick(64));  // the largest, scaled up
}

TEST_F(FontsTest, TextBeyondLatin1KeepsToFontsThatHoldIt) {
    const std::string vietnamese = "Ngon qu\xC3\xA1 \xC4\x91\xE1\xBA\xA5y";  // "Ngon quá đấy"
    ImFont* big = fonts_.Pick(64, vietnamese);
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, fonts_.Pick(64));
    EXPECT_NE(big->FindGlyphNoFallback(0x0111), nullptr);  // đ
    EXPECT_NE(big->FindGlyphNoFallback(0x1EA5), nullptr);  // ấ
}

TEST_F(FontsTest, WrapsWhereTheGlyphsEnd) {
    std::vector<engine::TextLine> lines;
    const float width = fonts_.Advance("Upgrade the fryer", 30);
    fonts_.BreakLines("Upgrade the fryer now", 30, width + 1, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, std::string("Upgrade the fryer").size());
}

}  // namespace
