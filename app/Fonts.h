#pragma once
// DejaVu Sans Bold at a few sizes in ImGui's atlas, and the TextMeasurer the
// UI lays text out with, so lines break where the drawn glyphs really end.
// Sizes are in points; glyphs are rasterised at points x pixel scale, so text
// stays sharp on high-DPI screens. Every character of the string tables is in
// the atlas: DejaVu's (Latin, Cyrillic, Greek, Arabic with its joined forms),
// then WenQuanYi Micro Hei's for what DejaVu lacks (Japanese, Korean, Chinese),
// only the characters the tables use, so the atlas stays small.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextMeasurer.h"

struct ImFont;

namespace app {

class FontSet final : public engine::TextMeasurer {
  public:
    // Adds the fonts to the current ImGui context's atlas and builds it; false
    // with the reason when no font file is found.
    bool Load(float pixelScale, std::string& error);
    // The texts to hold glyphs for (every language file in `folder`), read before Load.
    void UseTextsOf(const std::string& folder);

    // The atlas font that draws `points` best: the smallest at least about as
    // large, so glyphs are scaled down rather than up. The largest size holds
    // Latin-1 only; text beyond it (`text` given) gets the largest full font.
    ImFont* Pick(float points, std::string_view text = {}) const;
    bool loaded() const { return count_ > 0; }

    float Advance(std::string_view utf8, float fontSize) const override;
    float LineHeight(float fontSize) const override;
    // Where glyphs sit inside a line box of LineHeight: the top offset.
    static float GlyphTop(float fontSize);

    // The font file used (for the log).
    const std::string& path() const { return path_; }

  private:
    static constexpr int kSizes = 3;
    ImFont* fonts_[kSizes] = {};
    int fullFonts_ = 0;  // the first ones hold every range; the last may hold Latin-1 only
    float points_[kSizes] = {};
    int count_ = 0;
    float pixelScale_ = 1;
    std::string path_;
    std::string texts_;  // what the glyph ranges are built from
    // The font files, read once per load and lent to every size (the atlas may be rebuilt from them).
    std::vector<char> primaryData_, fallbackData_;
};

}  // namespace app
