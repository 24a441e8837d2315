#pragma once
// Item and currency pictures drawn with ImGui primitives, so the game needs no
// image files: coin, gem, token, cash, burger, chicken, fries, drink, icecream,
// star, heart, lock, unlock, upgrade, speed, capacity, tips, ad (a rewarded
// advert), check, close, plus, arrow and the plain shapes circle, ring and pill. `tint` multiplies every
// colour (white keeps them as drawn).
#include <string_view>

#include <imgui.h>

namespace app {

// Draws the icon centred at `centre`, fitting a square of side `size`; false
// (nothing drawn) when no icon has that name.
bool DrawIcon(ImDrawList* dl, std::string_view name, ImVec2 centre, float size, ImVec4 tint = {1, 1, 1, 1});
bool HasIcon(std::string_view name);

}  // namespace app
