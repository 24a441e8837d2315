/*
 * Prepares Arabic text for a drawer that places one glyph per code point from left to right. The
 * text is decoded to code points, each letter is swapped for the form its neighbours call for, the
 * whole line is reversed, and the result is encoded again. Shaping has to come before the
 * reversal, because joining is judged in reading order.
 */
#include "engine/ui/TextShaping.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// The lead byte gives the sequence length and the following bytes add six bits each: D8 B3 becomes
// (0x18 << 6) | 0x33 = U+0633. An invalid lead byte, or a sequence cut off by the end, is taken as
// a single byte.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + static_cast<size_t>(n) > s.size()) n = 1;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// The reverse of Decode for well-formed text: U+FEB3 becomes EF BA B3.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The isolated form of each letter from U+0621 to U+064A in Arabic Presentation
// Forms-B, and how many forms it has: 4 joins on both sides, 2 only to the
// letter before it (right-joining), 0 none in this block.
struct Forms {
    char32_t isolated;
    int count;
};
// Indexed by code point minus 0x0621, so the gaps need their {0, 0} entries to keep later letters
// in place. A letter's forms follow each other from the isolated one: isolated, final, initial,
// medial.
constexpr Forms kForms[] = {
    {0xFE80, 1}, {0xFE81, 2}, {0xFE83, 2}, {0xFE85, 2}, {0xFE87, 2}, {0xFE89, 4}, {0xFE8D, 2},  // 0621-0627
    {0xFE8F, 4}, {0xFE93, 2}, {0xFE95, 4}, {0xFE99, 4}, {0xFE9D, 4}, {0xFEA1, 4}, {0xFEA5, 4},  // 0628-062E
    {0xFEA9, 2}, {0xFEAB, 2}, {0xFEAD, 2}, {0xFEAF, 2}, {0xFEB1, 4}, {0xFEB5, 4}, {0xFEB9, 4},  // 062F-0635
    {0xFEBD, 4}, {0xFEC1, 4}, {0xFEC5, 4}, {0xFEC9, 4}, {0xFECD, 4}, {0, 0},      {0, 0},       // 0636-063C
    {0, 0},      {0, 0},      {0, 0},      {0, 0},      {0xFED1, 4}, {0xFED5, 4}, {0xFED9, 4},  // 063D-0643
    {0xFEDD, 4}, {0xFEE1, 4}, {0xFEE5, 4}, {0xFEE9, 4}, {0xFEED, 2}, {0xFEEF, 2}, {0xFEF1, 4},  // 0644-064A
};

// Null means the code point has no forms here: it is outside the table or in one of its gaps.
// Callers then treat it as joining nothing and leave it as it is.
const Forms* FormsOf(char32_t c) {
    if (c < 0x0621 || c > 0x064A) return nullptr;
    const Forms& f = kForms[c - 0x0621];
    return f.count > 0 ? &f : nullptr;
}
bool IsMark(char32_t c) {
    return c >= 0x064B && c <= 0x065F;
}
// Two letters connect only if the first joins forward and the second backward. A letter with two
// forms takes a join from before but ends the connection after it.
bool JoinsForward(char32_t c) {  // to the letter after it
    const Forms* f = FormsOf(c);
    return f && f->count == 4;
}
bool JoinsBackward(char32_t c) {  // to the letter before it
    const Forms* f = FormsOf(c);
    return f && f->count >= 2;
}

}  // namespace

std::string VisualOrder(std::string_view utf8) {
    std::vector<char32_t> in = Decode(utf8);
    // Returned before the reversal, so left-to-right text keeps its order and its exact bytes.
    if (std::none_of(in.begin(), in.end(), [](char32_t c) { return FormsOf(c) != nullptr; }))
        return std::string(utf8);
    // The neighbours that count for joining skip the vowel marks.
    const auto prev = [&in](size_t i) -> char32_t {
        while (i-- > 0)
            if (!IsMark(in[i])) return in[i];
        // Zero has no forms, so the start and end of the text count as not joining.
        return 0;
    };
    const auto next = [&in](size_t i) -> char32_t {
        while (++i < in.size())
            if (!IsMark(in[i])) return in[i];
        return 0;
    };
    std::vector<char32_t> shaped;
    for (size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        const Forms* f = FormsOf(c);
        if (!f) {
            shaped.push_back(c);
            continue;
        }
        const bool before = JoinsForward(prev(i)) && JoinsBackward(c);
        // Lam then alef: one glyph.
        const char32_t n = next(i);
        // The single glyph replaces both letters; base + 1 is its form joined to the letter
        // before. The inner loop keeps any marks between the two and stops on the alef, which the
        // outer loop then steps over.
        if (c == 0x0644 && (n == 0x0627 || n == 0x0622 || n == 0x0623 || n == 0x0625)) {
            const char32_t base = n == 0x0622 ? 0xFEF5 : n == 0x0623 ? 0xFEF7 : n == 0x0625 ? 0xFEF9 : 0xFEFB;
            shaped.push_back(before ? base + 1 : base);
            while (++i < in.size() && IsMark(in[i])) shaped.push_back(in[i]);
            continue;
        }
        const bool after = f->count == 4 && JoinsBackward(n);
        char32_t form = f->isolated;
        // Three U+0628 in a row become FE8F + 2 (initial), + 3 (medial) and + 1 (final). A
        // two-form letter has only the isolated and final ones.
        if (f->count == 4)
            form += before && after ? 3 : after ? 2 : before ? 1 : 0;
        else if (f->count == 2 && before)
            form += 1;
        shaped.push_back(form);
    }
    std::reverse(shaped.begin(), shaped.end());
    std::string out;
    // The presentation forms take three bytes where the plain letters take two, so some room is
    // added; the string can still grow.
    out.reserve(utf8.size() + 8);
    for (char32_t c : shaped) Encode(c, out);
    return out;
}

}  // namespace engine
