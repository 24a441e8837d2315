#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {
// Writes top-row-first RGBA pixels as an opaque (RGB) PNG, reusing `rgba` as
// scratch; false with the reason.
bool WritePng(const std::string& path, int width, int height, std::vector<uint8_t>& rgba, std::string& error);
}  // namespace app
