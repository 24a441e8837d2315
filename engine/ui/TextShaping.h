#pragma once
// What the text drawer cannot do itself for a right-to-left script: the drawer
// draws code points left to right, one glyph each. VisualOrder turns a short
// Arabic text (a word or a name, one line) into the order and the joined forms
// it is drawn in: each letter takes its isolated, initial, medial or final form
// from Unicode's presentation forms by its neighbours, and the line is reversed.
// No ligatures beyond lam-alef, no mixed-direction runs, no bidi algorithm;
// text without Arabic letters comes back as it was.
#include <string>
#include <string_view>

namespace engine {

std::string VisualOrder(std::string_view utf8);

}  // namespace engine
