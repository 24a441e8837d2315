#include "app/Screenshot.h"

#include <stb_image_write.h>

namespace app {

bool WritePng(const std::string& path, int width, int height, std::vector<uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // What blending left in the alpha channel is no part of the picture: the
    // pixels are packed to RGB in place, a quarter less to compress.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < pixels; ++i)
        for (size_t c = 0; c < 3; ++c) rgba[i * 3 + c] = rgba[i * 4 + c];
    // Pictures for tools and tests: written fast rather than small (the
    // library's default level spends most of a first-frame run compressing).
    stbi_write_png_compression_level = 2;
    if (!stbi_write_png(path.c_str(), width, height, 3, rgba.data(), width * 3)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace app
