/*
 * Splits text into lines and measures them, using only Advance and LineHeight for sizes. Break
 * cuts at newlines and hands each piece to WrapParagraph when a wrap width is set; both pass
 * finished lines to a Sink. BreakLines stores those lines while Measure only keeps the widest and
 * a count, so the two agree on where lines end.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kFitSlack = 1e-3f;  // rounding in a measurer must not push a fitting word down

// Moves past one character by skipping UTF-8 continuation bytes (10xxxxxx), so a break doesn't
// split a character. It moves at least one byte, even on malformed text.
size_t NextCodePoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}
}  // namespace

// Counts the bytes that start a character: C3 A9 is two bytes but one code point.
int TextMeasurer::CountCodePoints(std::string_view utf8) {
    int n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Five characters at size 20 measure 5 x 0.55 x 20 = 55.
float TextMeasurer::Advance(std::string_view utf8, float fontSize) const {
    return static_cast<float>(CountCodePoints(utf8)) * 0.55f * fontSize;
}

float TextMeasurer::LineHeight(float fontSize) const {
    return 1.2f * fontSize;
}

// Created on the first call and then shared, so its address stays the same; Text compares that
// address to detect a new measurer.
const TextMeasurer& TextMeasurer::Default() {
    static const TextMeasurer m;
    return m;
}

void TextMeasurer::Break(std::string_view text, float fontSize, float wrapWidth, Sink& sink) const {
    // Empty text gives no lines, but a trailing newline does start another: "a\n" gives "a" and an
    // empty line.
    if (text.empty()) return;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view para = text.substr(start, end - start);
        // Windows line ends: dropping the '\r' shortens the line without shifting later offsets.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth > 0)
            WrapParagraph(para, static_cast<uint32_t>(start), fontSize, wrapWidth, sink);
        else
            sink.Line(
                {static_cast<uint32_t>(start), static_cast<uint32_t>(para.size()), Advance(para, fontSize)});
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

// Greedy: as many words as fit, measured as whole runs so a real font's
// kerning counts; a word wider than the line goes character by character.
void TextMeasurer::WrapParagraph(std::string_view para, uint32_t offset, float fontSize, float wrapWidth,
                                 Sink& sink) const {
    const size_t n = para.size();
    auto emit = [&](size_t b, size_t e, float w) {
        sink.Line({offset + static_cast<uint32_t>(b), static_cast<uint32_t>(e - b), w});
    };
    // A blank line still takes up a line of height.
    if (n == 0) return emit(0, 0, 0);
    const float limit = wrapWidth + kFitSlack;
    size_t lineBegin = 0, lineEnd = 0, i = 0;
    float lineWidth = 0;
    bool hasWord = false;
    // Each pass tries to extend the line to the end of the next word. At size 20 with 11 per
    // character and a wrap width of 60, "ab cd ef" fits "ab cd" (55) but not the whole (88), so
    // "ef" is tried again on a new line.
    while (true) {
        size_t j = para.find(' ', i);
        if (j == std::string_view::npos) j = n;
        const float w = Advance(para.substr(lineBegin, j - lineBegin), fontSize);
        if (w <= limit) {
            lineEnd = j;
            lineWidth = w;
            hasWord = true;
        } else if (hasWord) {
            emit(lineBegin, lineEnd, lineWidth);
            lineBegin = i;  // the word starts the next line; the spaces before it are dropped
            hasWord = false;
            continue;
        } else {
            // Reached only when the word starts the line, so lineBegin is the word's first byte.
            // At 11 per character and a width of 30, "abcdefgh" gives "ab", "cd" and "ef"; "gh"
            // stays open so that the next word may join it.
            size_t s = lineBegin;
            while (true) {
                // Taking one character without measuring it keeps the loop moving when the width
                // is less than a single character.
                size_t best = NextCodePoint(para, s);  // at least one character per line
                while (best < j) {
                    const size_t next = NextCodePoint(para, best);
                    if (Advance(para.substr(s, next - s), fontSize) > limit) break;
                    best = next;
                }
                if (best >= j) break;
                emit(s, best, Advance(para.substr(s, best - s), fontSize));
                s = best;
            }
            lineBegin = s;
            lineEnd = j;
            lineWidth = Advance(para.substr(s, j - s), fontSize);
            hasWord = true;
        }
        if (j >= n) break;
        i = j + 1;
    }
    // The loop leaves the last line pending, so it is sent here.
    emit(lineBegin, lineEnd, lineWidth);
}

void TextMeasurer::BreakLines(std::string_view text, float fontSize, float wrapWidth,
                              std::vector<TextLine>& out) const {
    struct Collect : Sink {
        std::vector<TextLine>* out;
        void Line(const TextLine& l) override { out->push_back(l); }
    } sink;
    sink.out = &out;
    out.clear();
    Break(text, fontSize, wrapWidth, sink);
}

Vector2 TextMeasurer::Measure(std::string_view text, float fontSize, float wrapWidth,
                              float lineSpacing) const {
    struct Extent : Sink {
        float width = 0;
        int lines = 0;
        void Line(const TextLine& l) override {
            width = std::max(width, l.width);
            ++lines;
        }
    } sink;
    Break(text, fontSize, wrapWidth, sink);
    // Three lines at size 20 with spacing 1.5 give 3 x 24 x 1.5 = 108.
    return {sink.width, static_cast<float>(sink.lines) * LineHeight(fontSize) * lineSpacing};
}

}  // namespace engine
