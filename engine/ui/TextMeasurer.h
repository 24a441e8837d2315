#pragma once
// How wide a run of text is. Headless code cannot know the font, so the
// default assumes every character is 0.55 x the font size wide and a line 1.2 x
// its height; the window build installs one backed by the real font
// (UiSystem::SetTextMeasurer). Line breaking is built on Advance here, so every
// measurer wraps text the same way.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextLine {
    uint32_t begin = 0;   // byte offset into the text
    uint32_t length = 0;  // bytes, without the break
    float width = 0;      // in the units of the font size
};

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width of `utf8` drawn on one line at `fontSize`.
    virtual float Advance(std::string_view utf8, float fontSize) const;
    virtual float LineHeight(float fontSize) const;

    // Splits at '\n' and, when wrapWidth > 0, at spaces so that lines fit
    // (a word wider than a line is broken between characters). `out` is
    // cleared and keeps its capacity.
    void BreakLines(std::string_view text, float fontSize, float wrapWidth, std::vector<TextLine>& out) const;
    // Size of the text block with lines lineSpacing x LineHeight apart; no allocation.
    Vector2 Measure(std::string_view text, float fontSize, float wrapWidth, float lineSpacing = 1) const;

    static const TextMeasurer& Default();
    // Code points in a UTF-8 run.
    static int CountCodePoints(std::string_view utf8);

  private:
    struct Sink {
        virtual void Line(const TextLine& line) = 0;
    };
    void Break(std::string_view text, float fontSize, float wrapWidth, Sink& sink) const;
    void WrapParagraph(std::string_view text, uint32_t offset, float fontSize, float wrapWidth,
                       Sink& sink) const;
};

}  // namespace engine
